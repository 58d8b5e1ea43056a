/*
 * Runs the calling thread's Qt events in single passes, with or without waiting, and repeats the
 * waiting pass until a caller's condition ends it.
 */
#include "base/event_wait.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace brantolo {

void HandlePendingEvents() {
    QCoreApplication::processEvents();
}

void AwaitEvents() {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

bool WaitUntil(const std::function<bool()>& ready, const std::function<bool()>& stopped) {
    for (;;) {
        if (ready()) return true;
        if (stopped && stopped()) return false;
        AwaitEvents();
    }
}

}  // namespace brantolo
