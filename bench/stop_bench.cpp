// Stop during a whole country's import through the real window: divisions 1-14 677 of the
// stand-in on loopback, 4 downloads in flight, the add button (then reading "Stop") clicked once
// a fifth of the country's teams are in. Reports the time from the click to the window being
// back (the import ended, its buttons given back), the requests the stand-in received after the
// click and after the end, and the longest stretch without an event pass over the whole run.
// Refuses its figures when the stop did not happen in the middle of the import, or the window
// did not say what was left and offer Continue.
#include "app/main_window.h"
#include "common/window_control.h"
#include "measures.h"
#include "standin_data.h"
#include "standin_server.h"
#include "window_driver.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>

namespace brantolo {
namespace {

using bench::Clock;
using test::control;

constexpr int kCountryDivisions = 14677;
constexpr int kCountryTeams = kCountryDivisions * standin::kTeamsPerDivision;
constexpr int kStopAtTeams = kCountryTeams / 5;

struct StopRun {
    QString problem;
    double stopToBackMs = 0;
    long requestsAfterStop = 0;
    long requestsAfterEnd = 0;
    double longestGapMs = 0;
    int teams = 0;
};

StopRun stopDuringCountry(const standin::StandinServer& server) {
    StopRun run;
    app::frmMain window;
    window.show();
    QCoreApplication::processEvents();
    if (!bench::logIn(window)) {
        run.problem = QStringLiteral("the login was refused");
        return run;
    }
    auto* execute = control<QPushButton>(window, "cmdExecute");
    auto* teamlist = control<QPushButton>(window, "cmdTeamlist");
    control<QLineEdit>(window, "txtDivisionID")->setText(QStringLiteral("1-%1").arg(kCountryDivisions));
    QCoreApplication::processEvents();

    // Every pass through the pending events: a zero-interval timer fires on each.
    Clock::time_point last = Clock::now();
    Clock::duration longest{};
    QTimer pass;
    pass.setInterval(0);
    QObject::connect(&pass, &QTimer::timeout, [&] {
        const Clock::time_point now = Clock::now();
        longest = std::max(longest, now - last);
        last = now;
    });
    std::optional<Clock::time_point> stoppedAt;
    long requestsAtStop = 0;
    QTimer stop;
    stop.setInterval(1);
    QObject::connect(&stop, &QTimer::timeout, [&] {
        if (window.teamsGrid().count() < kStopAtTeams || execute->text() != QStringLiteral("Stop")) return;
        stop.stop();
        requestsAtStop = server.requestCount();
        stoppedAt = Clock::now();
        execute->click();
    });
    pass.start();
    stop.start();
    last = Clock::now();
    execute->click();  // returns when the import has ended
    const Clock::time_point back = Clock::now();
    const long requestsAtEnd = server.requestCount();
    pass.stop();
    stop.stop();
    // Anything sent late would reach the stand-in within this.
    const Clock::time_point settle = Clock::now() + std::chrono::milliseconds(500);
    while (Clock::now() < settle) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);

    run.teams = window.teamsGrid().count();
    run.longestGapMs = std::chrono::duration<double, std::milli>(longest).count();
    run.requestsAfterStop = server.requestCount() - requestsAtStop;
    run.requestsAfterEnd = server.requestCount() - requestsAtEnd;
    const QString line = control<QLabel>(window, "statusPanel")->text();
    if (!stoppedAt)
        run.problem = QStringLiteral("the import ended before the stop (%1 teams)").arg(run.teams);
    else if (!teamlist->isEnabled() || execute->text() == QStringLiteral("Stop"))
        run.problem = QStringLiteral("the window did not give its buttons back");
    else if (!line.startsWith(QStringLiteral("Stopped: ")))
        run.problem = QStringLiteral("the line did not say what was left: ") + line;
    else if (!control<QPushButton>(window, "cmdContinue")->isVisible())
        run.problem = QStringLiteral("no Continue after the stop");
    else if (run.teams < kStopAtTeams || run.teams >= kCountryTeams)
        run.problem = QStringLiteral("%1 teams imported, not a part of the country").arg(run.teams);
    if (stoppedAt) run.stopToBackMs = std::chrono::duration<double, std::milli>(back - *stoppedAt).count();
    return run;
}

void BM_StopDuringCountryImport(benchmark::State& state) {
    // In this process, so that it counts the requests it receives.
    standin::StandinServer server;
    if (server.start(0) <= 0) return state.SkipWithError("the stand-in service did not start");
    QTemporaryDir dir;
    if (!bench::useService(dir, QString::fromStdString(server.baseAddress()),
                           QStringLiteral("max_parallel_requests=4\n")))
        return state.SkipWithError("cannot write the settings");
    StopRun run;
    for (auto _ : state) {
        run = stopDuringCountry(server);
        if (!run.problem.isEmpty()) {
            qunsetenv("BRANTOLO_CONFIG");
            return state.SkipWithError(run.problem.toStdString().c_str());
        }
        state.SetIterationTime(run.stopToBackMs / 1e3);
    }
    qunsetenv("BRANTOLO_CONFIG");
    state.counters["teams"] = run.teams;
    state.counters["stop_to_back_ms"] = run.stopToBackMs;
    state.counters["requests_after_stop"] = double(run.requestsAfterStop);
    state.counters["requests_after_end"] = double(run.requestsAfterEnd);
    state.counters["longest_gap_ms"] = run.longestGapMs;
}
BENCHMARK(BM_StopDuringCountryImport)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brantolo
