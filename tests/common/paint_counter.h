// Counts the paint events a widget receives, for the tests and benchmarks that check how often
// the window draws.
#pragma once

#include <QEvent>
#include <QObject>

namespace brantolo::test {

class PaintCounter final : public QObject {
public:
    PaintCounter() = default;
    // Counts the paints of `watched` from now on.
    explicit PaintCounter(QObject* watched) { watched->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace brantolo::test
