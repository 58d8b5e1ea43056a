#include "app/repaint_pacer.h"

#include <QCoreApplication>
#include <QEvent>

namespace brantolo::app {

RepaintPacer::RepaintPacer(std::function<void()> show, std::function<QList<QWidget*>()> widgets, Clock clock,
                           QObject* parent)
    : QObject(parent), show_(std::move(show)), widgets_(std::move(widgets)), clock_(std::move(clock)) {
    if (!clock_) {
        clock_ = [] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now().time_since_epoch());
        };
    }
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &RepaintPacer::onTimer);
}

RepaintPacer::~RepaintPacer() {
    release();
}

void RepaintPacer::changed() {
    if (!pacing_) hold();
    const std::chrono::milliseconds now = clock_();
    if (lastPaint_ && now - *lastPaint_ < kPeriod) {
        pending_ = true;
        if (!timer_.isActive()) timer_.start(kPeriod - (now - *lastPaint_));
        return;
    }
    paintNow();
}

void RepaintPacer::finish() {
    if (!pacing_) return;
    pending_ = false;
    lastPaint_ = clock_();
    if (show_) show_();
    // The widgets paint again as soon as the window's events are handled.
    release();
}

void RepaintPacer::hold() {
    pacing_ = true;
    if (!widgets_) return;
    for (QWidget* widget : widgets_()) {
        if (!widget || !widget->updatesEnabled()) continue;
        widget->setUpdatesEnabled(false);
        held_.append(widget);
    }
}

void RepaintPacer::release() {
    timer_.stop();
    for (const QPointer<QWidget>& widget : std::as_const(held_))
        if (widget) widget->setUpdatesEnabled(true);
    held_.clear();
    pacing_ = false;
    pending_ = false;
}

void RepaintPacer::paintNow() {
    pending_ = false;
    lastPaint_ = clock_();
    if (show_) show_();
    // Turned on again, the widgets mark themselves for painting; their windows paint everything
    // marked at once, and the widgets wait again until the next period.
    QList<QWidget*> windows;
    for (const QPointer<QWidget>& widget : std::as_const(held_)) {
        if (!widget) continue;
        widget->setUpdatesEnabled(true);
        if (!windows.contains(widget->window())) windows.append(widget->window());
    }
    for (QWidget* window : std::as_const(windows)) {
        QEvent request(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(window, &request);
    }
    for (const QPointer<QWidget>& widget : std::as_const(held_))
        if (widget) widget->setUpdatesEnabled(false);
    // Without further changes, the pacing ends one period after this paint.
    timer_.start(kPeriod);
}

void RepaintPacer::onTimer() {
    // The clock decides, not the timer alone: a timer may fire a little early.
    const std::chrono::milliseconds since = lastPaint_ ? clock_() - *lastPaint_ : kPeriod;
    if (since < kPeriod) {
        timer_.start(kPeriod - since);
        return;
    }
    if (pending_)
        paintNow();
    else
        release();
}

}  // namespace brantolo::app
