// A whole league level through the real window: divisions 1-100 (three times) and then 1-1000 imported from
// the in-process stand-in on loopback, each into a fresh window shown offscreen. Reports the wall time, the
// window thread's CPU time per team at both sizes (the stand-in serves from threads of its own, so the window
// thread's time is the program's) and the peak memory per row.
#include "app/main_window.h"
#include "common/window_control.h"
#include "import_rig.h"
#include "measures.h"
#include "standin_data.h"
#include "standin_server.h"
#include "window_driver.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace brantolo {
namespace {

using test::control;

using bench::Clock;
using bench::resetPeakRss;
using bench::statusKilobytes;
using bench::threadCpuSeconds;

struct Import {
    bool ok = false;
    QString problem;
    int teams = 0;
    int rows = 0;
    double wallSeconds = 0;
    double cpuSeconds = 0;
    double peakBytesPerRow = 0;
};

// Logs in through the window's controls and imports divisions 1..divisions with its button, as a
// user does; the import counts from the click until the window is idle again.
Import importThroughWindow(int divisions, const bench::ImportWork& work) {
    Import result;
    app::frmMain window;
    window.show();
    QCoreApplication::processEvents();
    auto* username = control<QLineEdit>(window, "txtUsername");
    auto* password = control<QLineEdit>(window, "txtReadOnlyPassword");
    auto* login = control<QPushButton>(window, "cmdLogin");
    auto* ids = control<QLineEdit>(window, "txtDivisionID");
    auto* execute = control<QPushButton>(window, "cmdExecute");
    auto* progress = control<QProgressBar>(window, "pgbProgress");
    username->setText(QString::fromLatin1(standin::kDemoUser));
    password->setText(QString::fromLatin1(standin::kDemoPassword));
    login->click();
    auto idle = [&] { return execute->isEnabled() && progress->isHidden(); };
    const auto loginDeadline = Clock::now() + std::chrono::seconds(30);
    while (!idle() && Clock::now() < loginDeadline)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    if (!idle()) {
        result.problem = QStringLiteral("the login was refused");
        return result;
    }
    ids->setText(QStringLiteral("1-%1").arg(divisions));
    QCoreApplication::processEvents();

#ifdef __GLIBC__
    malloc_trim(0);
#endif
    const long before = statusKilobytes("VmRSS");
    resetPeakRss();
    const double cpuBefore = threadCpuSeconds();
    const auto start = Clock::now();
    execute->click();
    // Whether the click returns at the end of the import or at its start, it has ended when the
    // button is back (the window turns it off for the whole import). The bar stays when the
    // import added no player: the row count below tells that apart.
    auto ended = [&] { return execute->isEnabled(); };
    const auto deadline = start + std::chrono::minutes(10);
    while (!ended() && Clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    result.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    result.cpuSeconds = threadCpuSeconds() - cpuBefore;
    const long peak = statusKilobytes("VmHWM");
    result.teams = window.teamsGrid().count();
    result.rows = window.playersGrid().count();
    result.peakBytesPerRow = result.rows > 0 ? (peak - before) * 1024.0 / result.rows : 0.0;
    if (!ended())
        result.problem = QStringLiteral("the import did not end");
    else if (result.teams != work.teams)
        result.problem = QStringLiteral("%1 teams imported of %2").arg(result.teams).arg(work.teams);
    else if (result.rows != work.rows || work.rows <= 0)
        // Failed squads leave their teams listed and add no players: 0 bytes per row, nothing measured.
        result.problem = QStringLiteral("%1 player rows imported of %2").arg(result.rows).arg(work.rows);
    result.ok = result.problem.isEmpty();
    return result;
}

void BM_WindowImportLeagueLevel(benchmark::State& state) {
    standin::StandinServer server;
    if (server.start(0) <= 0) return state.SkipWithError("the stand-in did not start");
    QTemporaryDir dir;
    if (!bench::useService(dir, QString::fromStdString(server.baseAddress())))
        return state.SkipWithError("cannot write the settings");

    const auto smallWork = bench::ImportWork::ofDivisions(1, 100);
    const auto largeWork = bench::ImportWork::ofDivisions(1, 1000);
    Import small;
    Import large;
    for (auto _ : state) {
        // The short import is the one a busy machine disturbs most: its middle run of three.
        std::vector<Import> smalls;
        for (int run = 0; run < 3; ++run) {
            smalls.push_back(importThroughWindow(100, smallWork));
            if (!smalls.back().ok) return state.SkipWithError(smalls.back().problem.toStdString().c_str());
        }
        std::sort(smalls.begin(), smalls.end(),
                  [](const Import& a, const Import& b) { return a.cpuSeconds < b.cpuSeconds; });
        small = smalls[1];
        large = importThroughWindow(1000, largeWork);
        if (!large.ok) return state.SkipWithError(large.problem.toStdString().c_str());
        state.SetIterationTime(large.wallSeconds);
    }
    qunsetenv("BRANTOLO_CONFIG");
    const double smallPerTeam = small.cpuSeconds / small.teams;
    const double largePerTeam = large.cpuSeconds / large.teams;
    state.counters["rows"] = large.rows;
    state.counters["teams"] = large.teams;
    state.counters["wall_s_100_divisions"] = small.wallSeconds;
    state.counters["wall_s_1000_divisions"] = large.wallSeconds;
    state.counters["cpu_ms_per_team_100_divisions"] = smallPerTeam * 1e3;
    state.counters["cpu_ms_per_team_1000_divisions"] = largePerTeam * 1e3;
    state.counters["cpu_per_team_1000_over_100"] = largePerTeam / smallPerTeam;
    state.counters["peak_rss_bytes_per_row"] = large.peakBytesPerRow;
}
BENCHMARK(BM_WindowImportLeagueLevel)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace brantolo
