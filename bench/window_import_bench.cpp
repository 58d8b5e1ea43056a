// A whole country through the real window: divisions 1-100 (three times) and then all 14 677
// divisions of an 11-level league (117 416 teams, about 2.8 million players) imported from the
// stand-in service on loopback, 4 downloads in flight, each into a fresh window shown offscreen.
// The stand-in runs as a process of its own, so that the process's CPU time is the program's:
// the window's thread and the workers that read the answers. Reports the wall time, the CPU per
// team at both sizes, the longest stretch in which the window handled no events, and the peak
// memory per row.
#include "app/main_window.h"
#include "common/window_control.h"
#include "import_rig.h"
#include "measures.h"
#include "standin_data.h"
#include "window_driver.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace brantolo {
namespace {

using test::control;

using bench::Clock;
using bench::processCpuSeconds;
using bench::resetPeakRss;
using bench::statusKilobytes;

// All levels of the stand-in's biggest league: 1 + 4 + 16 + ... + 4096 divisions.
constexpr int kCountryDivisions = 14677;
constexpr int kFirstDivisions = 100;

struct Import {
    bool ok = false;
    QString problem;
    int teams = 0;
    int rows = 0;
    double wallSeconds = 0;
    double cpuSeconds = 0;
    double longestGapSeconds = 0;
    double peakBytesPerRow = 0;
};

// Logs in through the window's controls and imports divisions 1..divisions with its button, as a
// user does; the import counts from the click until the window is idle again. A timer due every
// 5 ms tells how long the window went without handling events: it fires late by that much.
Import importThroughWindow(int divisions, const bench::ImportWork& work) {
    Import result;
    bench::FreshScan scan;
    const std::vector<bench::SampledPlayer> sampled = bench::samplePlayers(1, divisions);
    app::frmMain window;
    window.show();
    QCoreApplication::processEvents();
    auto* ids = control<QLineEdit>(window, "txtDivisionID");
    auto* execute = control<QPushButton>(window, "cmdExecute");
    if (!bench::logIn(window)) {
        result.problem = QStringLiteral("the login was refused");
        return result;
    }
    // The window turns the team-list button off for the whole import (the add button is its
    // Stop meanwhile). The bar stays when the import added no player: the row count below tells
    // that apart.
    auto* teamlist = control<QPushButton>(window, "cmdTeamlist");
    auto ended = [&] { return teamlist->isEnabled(); };
    ids->setText(QStringLiteral("1-%1").arg(divisions));
    QCoreApplication::processEvents();

#ifdef __GLIBC__
    malloc_trim(0);
#endif
    const long before = statusKilobytes("VmRSS");
    resetPeakRss();
    bench::PassWatch pass;
    const double cpuBefore = processCpuSeconds();
    const auto start = Clock::now();
    pass.start();
    execute->click();
    // Whether the click returns at the end of the import or at its start, it has ended when the
    // button is back.
    const auto deadline = start + std::chrono::minutes(10);
    while (!ended() && Clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    result.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    result.cpuSeconds = processCpuSeconds() - cpuBefore;
    // The stretch that ends the import (its rows numbered, its line told) counts too.
    pass.seeTheLastStretch();
    result.longestGapSeconds = pass.stop();
    const long peak = statusKilobytes("VmHWM");
    result.teams = window.teamsGrid().count();
    result.rows = window.playersGrid().count();
    result.peakBytesPerRow = result.rows > 0 ? (peak - before) * 1024.0 / result.rows : 0.0;
    if (!ended())
        result.problem = QStringLiteral("the import did not end");
    else if (result.teams != work.teams)
        result.problem = QStringLiteral("%1 teams imported of %2").arg(result.teams).arg(work.teams);
    else if (result.rows != work.rows || work.rows <= 0)
        // Failed squads leave their teams listed and add no players: nothing measured.
        result.problem = QStringLiteral("%1 player rows imported of %2").arg(result.rows).arg(work.rows);
    else if (const std::string cells = bench::cellShortfall(window.playersGrid(), sampled); !cells.empty())
        result.problem = QString::fromStdString(cells);
    result.ok = result.problem.isEmpty();
    return result;
}

void BM_WindowImportCountry(benchmark::State& state) {
    bench::StandinProcess standin;
    QTemporaryDir dir;
    if (const char* problem = bench::serveTheNextWindow(standin, dir)) return state.SkipWithError(problem);
    const auto smallWork = bench::ImportWork::ofDivisions(1, kFirstDivisions);
    const auto largeWork = bench::ImportWork::ofDivisions(1, kCountryDivisions);

    Import small;
    Import large;
    for (auto _ : state) {
        // The short import is the one a busy machine disturbs most: its middle run of three.
        std::vector<Import> smalls;
        for (int run = 0; run < 3; ++run) {
            smalls.push_back(importThroughWindow(kFirstDivisions, smallWork));
            if (!smalls.back().ok) return state.SkipWithError(smalls.back().problem.toStdString().c_str());
        }
        std::sort(smalls.begin(), smalls.end(),
                  [](const Import& a, const Import& b) { return a.cpuSeconds < b.cpuSeconds; });
        small = smalls[1];
        large = importThroughWindow(kCountryDivisions, largeWork);
        if (!large.ok) return state.SkipWithError(large.problem.toStdString().c_str());
        state.SetIterationTime(large.wallSeconds);
    }
    qunsetenv("BRANTOLO_CONFIG");
    const double smallPerTeam = small.cpuSeconds / small.teams;
    const double largePerTeam = large.cpuSeconds / large.teams;
    state.counters["rows"] = large.rows;
    state.counters["teams"] = large.teams;
    state.counters["wall_s_100_divisions"] = small.wallSeconds;
    state.counters["wall_s_country"] = large.wallSeconds;
    state.counters["cpu_ms_per_team_100_divisions"] = smallPerTeam * 1e3;
    state.counters["cpu_ms_per_team_country"] = largePerTeam * 1e3;
    state.counters["cpu_per_team_country_over_100"] = largePerTeam / smallPerTeam;
    state.counters["longest_gap_ms"] = std::max(small.longestGapSeconds, large.longestGapSeconds) * 1e3;
    state.counters["peak_rss_bytes_per_row"] = large.peakBytesPerRow;
}
BENCHMARK(BM_WindowImportCountry)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace brantolo
