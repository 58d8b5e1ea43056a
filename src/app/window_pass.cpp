#include "app/window_pass.h"

#include <QMetaObject>

#include <utility>

namespace brantolo::app {

WindowPass::WindowPass(QObject* context, std::function<void(const std::atomic<bool>& stop)> work,
                       std::function<void()> ended) {
    // The context outlives the thread (its owner joins it before it goes); a queued call still
    // pending when the context goes is dropped with it.
    thread_ = std::thread([this, context, work = std::move(work), ended = std::move(ended)]() mutable {
        work(stop_);
        QMetaObject::invokeMethod(context, std::move(ended), Qt::QueuedConnection);
    });
}

WindowPass::~WindowPass() {
    askStop();
    join();
}

void WindowPass::join() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace brantolo::app
