// Waiting on the thread's event loop. This is the one place the program lets the events of its
// thread run: while an answer it started is on its way (the thread goes on painting and taking
// input, and a close can end the wait), and in the short passes long work on the window's thread
// makes so that the window keeps answering.
#pragma once

#include <functional>

namespace brantolo {

// Handles the events pending on the calling thread and returns at once.
void HandlePendingEvents();

// Handles the calling thread's events, first waiting for one when none is pending.
void AwaitEvents();

// Lets the calling thread's events run (AwaitEvents) until ready() holds, and returns true; or
// until stopped() holds first, and returns false. Both are asked before every pass, ready first;
// an empty stopped never stops. What makes ready() hold must come from an event (an answer, a
// timer, a click): nothing else wakes the wait.
bool WaitUntil(const std::function<bool()>& ready, const std::function<bool()>& stopped);

}  // namespace brantolo
