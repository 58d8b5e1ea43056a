// Driving the real window from a benchmark as a user does: its controls found by object name, its
// settings pointed at a stand-in service, the login and a check-box click.
#pragma once

#include "app/grid_view.h"
#include "app/main_window.h"
#include "common/window_control.h"
#include "grid/grid.h"
#include "import_rig.h"
#include "measures.h"
#include "standin_data.h"
#include "standin_server.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace brantolo::bench {

// A first start for the window made while this lives: the scan it keeps goes into a fresh
// folder, so that no window finds the scan of the window before it.
class FreshScan final {
public:
    FreshScan() : old_(qgetenv("XDG_DATA_HOME")) { qputenv("XDG_DATA_HOME", folder_.path().toLocal8Bit()); }
    ~FreshScan() { qputenv("XDG_DATA_HOME", old_); }
    FreshScan(const FreshScan&) = delete;
    FreshScan& operator=(const FreshScan&) = delete;
    QString folder() const { return folder_.path(); }

private:
    QTemporaryDir folder_;
    QByteArray old_;
};

// A control of the window by object name (throws when there is none, which ends the program).
using test::control;

inline grid::Grid& gridOf(QWidget& window, const char* view) {
    return *control<app::GridView>(window, view)->grid();
}

// Writes settings naming the service at `base` into `dir`, with `extraLines` of the [service]
// group after them, and has the next window read them.
inline bool useService(const QTemporaryDir& dir, const QString& base, const QString& extraLines = QString()) {
    const QString ini = dir.filePath(QStringLiteral("brantolo.ini"));
    QFile file(ini);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(QStringLiteral("[service]\nbase_address=%1\napplication_id=%2\napplication_key=%3\n")
                   .arg(base, QString::fromLatin1(standin::kApplicationId),
                        QString::fromLatin1(standin::kApplicationKey))
                   .toUtf8());
    file.write(extraLines.toUtf8());
    file.close();
    qputenv("BRANTOLO_CONFIG", ini.toLocal8Bit());
    return true;
}

// The demo user's login through the login frame; true when the add controls came on.
inline bool logIn(app::frmMain& window) {
    control<QLineEdit>(window, "txtUsername")->setText(QString::fromLatin1(standin::kDemoUser));
    control<QLineEdit>(window, "txtReadOnlyPassword")->setText(QString::fromLatin1(standin::kDemoPassword));
    control<QPushButton>(window, "cmdLogin")->click();
    QCoreApplication::processEvents();
    return control<QPushButton>(window, "cmdExecute")->isEnabled();
}

// A user's click on the check box of one row of a list view.
inline void clickCheckBox(QAbstractItemView& view, const QModelIndex& index) {
    view.scrollTo(index);
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.rect = view.visualRect(index);
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect box = view.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &view);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, box.center());
}

// The stand-in service as a process of its own (beside the benchmark program), so that its
// memory and threads are not the benchmark's.
class StandinProcess {
public:
    StandinProcess() = default;
    ~StandinProcess() {
        process_.kill();
        process_.waitForFinished(5000);
    }
    StandinProcess(const StandinProcess&) = delete;
    StandinProcess& operator=(const StandinProcess&) = delete;

    // Starts it on a port it chooses; returns its base address, empty when it did not start.
    QString start() {
        process_.start(QCoreApplication::applicationDirPath() + QStringLiteral("/brantolo-standin"),
                       {QStringLiteral("--port"), QStringLiteral("0")});
        QDeadlineTimer deadline(10000);
        QByteArray out;
        while (!deadline.hasExpired() && process_.state() != QProcess::NotRunning) {
            process_.waitForReadyRead(100);
            out += process_.readAllStandardOutput();
            const qsizetype at = out.indexOf("listening on ");
            const qsizetype end = at < 0 ? -1 : out.indexOf('\n', at);
            if (end > at) return QString::fromUtf8(out.mid(at + 13, end - at - 13)).trimmed();
        }
        return {};
    }

private:
    QProcess process_;
};

// Starts the stand-in and writes settings in `dir` naming it, with four downloads in flight, for
// the next window; nullptr, or what could not be done.
inline const char* serveTheNextWindow(StandinProcess& standin, const QTemporaryDir& dir) {
    const QString base = standin.start();
    if (base.isEmpty()) return "the stand-in service did not start";
    if (!useService(dir, base, QStringLiteral("max_parallel_requests=4\n")))
        return "cannot write the settings";
    return nullptr;
}

// How late a timer due every 5 ms fires: the longest stretch the thread handled no events.
class PassWatch final {
public:
    PassWatch() {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const Clock::time_point now = Clock::now();
            const double gap = std::chrono::duration<double>(now - last_).count();
            if (!first_) first_ = now;
            longest_ = std::max(longest_, gap);
            last_ = now;
            ++passes_;
        });
    }
    void start() {
        last_ = Clock::now();
        timer_.start();
    }
    double stop() {
        timer_.stop();
        return longest_;
    }
    // The longest stretch so far, in seconds.
    double longest() const { return longest_; }
    // When the timer first fired: the first event pass after start().
    std::optional<Clock::time_point> firstPass() const { return first_; }
    // The stretch running now counts too: waits for the next pass (a second at most).
    void seeTheLastStretch() {
        const long before = passes_;
        const auto deadline = Clock::now() + std::chrono::seconds(1);
        while (passes_ == before && Clock::now() < deadline)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }

private:
    QTimer timer_;
    Clock::time_point last_;
    std::optional<Clock::time_point> first_;
    long passes_ = 0;
    double longest_ = 0;
};

}  // namespace brantolo::bench
