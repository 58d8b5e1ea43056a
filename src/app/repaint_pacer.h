// RepaintPacer: paints what an import changes at the pace the eye needs rather than once per team.
// While changes come in, the paced widgets (the lists, the progress bar) and the counts above the
// lists are brought up to date and painted at most once a period, about 30 times a second, and
// once more when the changes end; a change waits at most one period to be shown.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

namespace brantolo::app {

class RepaintPacer final : public QObject {
    Q_OBJECT

public:
    using Clock = std::function<std::chrono::milliseconds()>;  // monotonic
    static constexpr std::chrono::milliseconds kPeriod{33};

    // `show` brings the texts the user reads up to date (it runs just before each paint);
    // `widgets` names the widgets whose painting waits between two paints, asked each time the
    // pacing starts. The clock is the steady clock unless a test gives its own.
    RepaintPacer(std::function<void()> show, std::function<QList<QWidget*>()> widgets, Clock clock = {},
                 QObject* parent = nullptr);
    ~RepaintPacer() override;
    Q_DISABLE_COPY_MOVE(RepaintPacer)

    // Something shown changed: shown at once when a period has passed since the last paint,
    // else at the end of that period.
    void changed();
    // The changes have ended: shows them and lets the widgets paint freely again.
    void finish();

    bool isPacing() const { return pacing_; }

private:
    void hold();
    void release();
    void paintNow();
    void onTimer();

    std::function<void()> show_;
    std::function<QList<QWidget*>()> widgets_;
    Clock clock_;
    QTimer timer_;
    QList<QPointer<QWidget>> held_;  // the widgets whose updates this pacer turned off
    std::optional<std::chrono::milliseconds> lastPaint_;
    bool pacing_ = false;
    bool pending_ = false;  // a change not shown yet
};

}  // namespace brantolo::app
