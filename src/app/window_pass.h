// WindowPass: a long pass over the grids run off the window's thread. The work runs on a thread
// of its own while the window keeps answering; its end is handed to the window's thread through
// the event loop. While one runs, frmMain keeps the controls that would change the grids off,
// and the views hold their column widths.
#pragma once

#include <QObject>

#include <atomic>
#include <functional>
#include <thread>

namespace brantolo::app {

class WindowPass final {
public:
    // `work` runs on a thread of its own and is told the stop flag; `ended` then runs on
    // `context`'s thread, from its event loop. The pass must go before `context` does.
    WindowPass(QObject* context, std::function<void(const std::atomic<bool>& stop)> work,
               std::function<void()> ended);
    // Asks the work to stop and waits for it.
    ~WindowPass();
    WindowPass(const WindowPass&) = delete;
    WindowPass& operator=(const WindowPass&) = delete;

    void askStop() { stop_.store(true); }
    bool stopAsked() const { return stop_.load(); }
    // Waits for the work (it has ended when `ended` is called).
    void join();

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Lets go of `held` on a thread of its own: the memory of millions of rows costs the system tens
// of milliseconds to take back, which the window's thread does not wait for.
template <typename T>
void LetGoElsewhere(T held) {
    std::thread([held = std::move(held)]() mutable { T gone = std::move(held); }).detach();
}

}  // namespace brantolo::app
