// The kept scan at a whole country's size: all 14 677 divisions of the stand-in's biggest league
// (117 416 teams, about 2.8 million players) imported through the real window on loopback, 4 in
// flight, once keeping the scan and once without; then a window started on the kept scan until
// its grids hold every row again, and once more with a kept layout that sorts, until every row is
// back and sorted. Reports the import's wall and the program's CPU per team (every thread, the
// keeper's writing to the end included) with the scan kept over those without, the CPU the
// window's own thread spent per team in both, the longest stretch without an event pass during
// the kept import (its last stretch, the end of the import, included) and during the starts (from
// the window's show on), the starts' time until every row is back, the time from before the
// window is made until its first event pass (in a process that made windows before: Qt's one-time
// set-up of fonts and styles is not in it), the file's bytes per row and the import's peak memory
// per row. Every figure is refused when the rows did not all come in, or did not all come back,
// or did not come back sorted.
#include "app/main_window.h"
#include "common/window_control.h"
#include "import_rig.h"
#include "measures.h"
#include "store/scan_file.h"
#include "window_driver.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace brantolo {
namespace {

using bench::Clock;
using bench::PassWatch;
using test::control;

constexpr int kCountryDivisions = 14677;

struct Import {
    QString problem;
    int teams = 0;
    int rows = 0;
    double wallSeconds = 0;
    double cpuSeconds = 0;        // the program's, every thread
    double windowCpuSeconds = 0;  // the window's own thread
    double longestGapSeconds = 0;
    double peakBytesPerRow = 0;
};

service::FilePlaces placesKeepingIn(const QString& folder) {
    service::FilePlaces places = service::StandardFilePlaces();
    places.dataFolder = folder;
    return places;
}

// The whole country through the window's controls, as a user imports it; the scan kept in
// `folder` (none when empty). The window is closed at the end, which writes what was handed.
Import importCountry(const QString& folder, const bench::ImportWork& work) {
    Import result;
    {
        app::frmMain window(placesKeepingIn(folder));
        window.show();
        QCoreApplication::processEvents();
        if (!bench::logIn(window)) {
            result.problem = QStringLiteral("the login was refused");
            return result;
        }
        auto* teamlist = control<QPushButton>(window, "cmdTeamlist");
        control<QLineEdit>(window, "txtDivisionID")->setText(QStringLiteral("1-%1").arg(kCountryDivisions));
        QCoreApplication::processEvents();
#ifdef __GLIBC__
        malloc_trim(0);
#endif
        const long before = bench::statusKilobytes("VmRSS");
        bench::resetPeakRss();
        PassWatch passes;
        const double cpuBefore = bench::processCpuSeconds();
        const double windowCpuBefore = bench::threadCpuSeconds();
        const auto start = Clock::now();
        passes.start();
        control<QPushButton>(window, "cmdExecute")->click();
        const auto deadline = start + std::chrono::minutes(10);
        while (!teamlist->isEnabled() && Clock::now() < deadline)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        result.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        // The import ends inside the click's own event passes: the stretch that ended it (its
        // last rows sorted, numbered and handed on) is seen at the next pass.
        passes.seeTheLastStretch();
        result.longestGapSeconds = passes.stop();
        // The keeper's writing counts to its end: the CPU is read once every row handed is written.
        window.keptScanFlush();
        result.cpuSeconds = bench::processCpuSeconds() - cpuBefore;
        result.windowCpuSeconds = bench::threadCpuSeconds() - windowCpuBefore;
        const long peak = bench::statusKilobytes("VmHWM");
        result.teams = window.teamsGrid().count();
        result.rows = window.playersGrid().count();
        result.peakBytesPerRow = result.rows > 0 ? (peak - before) * 1024.0 / result.rows : 0.0;
        if (!teamlist->isEnabled())
            result.problem = QStringLiteral("the import did not end");
        else if (result.teams != work.teams)
            result.problem = QStringLiteral("%1 teams imported of %2").arg(result.teams).arg(work.teams);
        else if (result.rows != work.rows || work.rows <= 0)
            result.problem = QStringLiteral("%1 player rows imported of %2").arg(result.rows).arg(work.rows);
    }
    return result;
}

struct Start {
    QString problem;
    double backSeconds = 0;
    double firstAnswerSeconds = 0;
    double longestGapSeconds = 0;
};

// The column the sorting start's kept layout sorts by (TSI), descending.
constexpr int kSortColumn = 6;

// Whether the player grid's rows stand in the descending code-unit order of the sort column.
bool sortedDescending(grid::Grid& players) {
    for (int r = 1; r < players.count(); ++r)
        if (QStringView(players.cell(r - 1, kSortColumn)).compare(players.cell(r, kSortColumn)) < 0)
            return false;
    return true;
}

// A window started on the kept scan: from its making until its grids hold every row again (and,
// with a kept layout that sorts, until they are sorted). The window's stretches without an event
// pass count from its show on (the first stretch is the show until the first pass, its first
// paint included); the time from before the window is made until that first pass stands beside
// them. With `sortNext` the window then sorts its rows and closes, which keeps a layout that sorts
// in `stateFolder` for the next start.
Start startOnKeptScan(const QString& folder, const QString& stateFolder, const Import& imported, bool sorting,
                      bool sortNext) {
    Start result;
    service::FilePlaces places = placesKeepingIn(folder);
    places.stateFolder = stateFolder;
    PassWatch passes;
    const auto start = Clock::now();
    app::frmMain window(places);
    window.show();
    passes.start();
    const auto deadline = start + std::chrono::minutes(2);
    while ((window.keptScanRestoring() || window.sortingPlayers()) && Clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    result.backSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    // The stretch that ended the start (the rows put in order, the window opened to them) counts.
    passes.seeTheLastStretch();
    result.longestGapSeconds = passes.stop();
    if (const auto first = passes.firstPass())
        result.firstAnswerSeconds = std::chrono::duration<double>(*first - start).count();
    grid::Grid& players = window.playersGrid();
    if (!passes.firstPass())
        result.problem = QStringLiteral("the window handled no event while the rows came back");
    else if (window.keptScanRestoring() || window.sortingPlayers())
        result.problem = QStringLiteral("the kept scan did not come back");
    else if (players.count() != imported.rows || window.teamsGrid().count() != imported.teams)
        result.problem = QStringLiteral("%1 player rows and %2 teams came back of %3 and %4")
                             .arg(players.count())
                             .arg(window.teamsGrid().count())
                             .arg(imported.rows)
                             .arg(imported.teams);
    else if (sorting && !(players.isSorted() && players.sortKey() == kSortColumn &&
                          players.sortOrder() == grid::Grid::Descending && sortedDescending(players)))
        result.problem = QStringLiteral("the rows did not come back sorted as the kept layout sorts");
    if (sortNext && result.problem.isEmpty()) {
        players.setSortState(kSortColumn, grid::Grid::Descending, true);
        window.close();
    }
    return result;
}

void BM_ScanCountry(benchmark::State& state) {
    bench::StandinProcess standin;
    QTemporaryDir dir;
    if (const char* problem = bench::serveTheNextWindow(standin, dir)) return state.SkipWithError(problem);
    const auto work = bench::ImportWork::ofDivisions(1, kCountryDivisions);

    Import plain, kept;
    Start back, sortedBack;
    double fileBytes = 0;
    for (auto _ : state) {
        QTemporaryDir data;
        plain = importCountry(QString(), work);
        if (!plain.problem.isEmpty()) return state.SkipWithError(plain.problem.toStdString().c_str());
        kept = importCountry(data.path(), work);
        if (!kept.problem.isEmpty()) return state.SkipWithError(kept.problem.toStdString().c_str());
        const QString file = store::ScanFile::pathIn(data.path());
        fileBytes = double(QFileInfo(file).size() + QFileInfo(file + QStringLiteral("-wal")).size());
        QTemporaryDir layout;
        back = startOnKeptScan(data.path(), layout.path(), kept, false, true);
        if (!back.problem.isEmpty()) return state.SkipWithError(back.problem.toStdString().c_str());
        sortedBack = startOnKeptScan(data.path(), layout.path(), kept, true, false);
        if (!sortedBack.problem.isEmpty())
            return state.SkipWithError(
                ("the start with a layout that sorts: " + sortedBack.problem.toStdString()).c_str());
        state.SetIterationTime(kept.wallSeconds);
    }
    qunsetenv("BRANTOLO_CONFIG");
    state.counters["rows"] = kept.rows;
    state.counters["teams"] = kept.teams;
    state.counters["wall_s_plain"] = plain.wallSeconds;
    state.counters["wall_s_kept"] = kept.wallSeconds;
    state.counters["kept_wall_over_plain"] = kept.wallSeconds / plain.wallSeconds;
    state.counters["cpu_ms_per_team_plain"] = plain.cpuSeconds / plain.teams * 1e3;
    state.counters["cpu_ms_per_team_kept"] = kept.cpuSeconds / kept.teams * 1e3;
    state.counters["kept_cpu_over_plain"] = kept.cpuSeconds / plain.cpuSeconds;
    state.counters["window_cpu_ms_per_team_plain"] = plain.windowCpuSeconds / plain.teams * 1e3;
    state.counters["window_cpu_ms_per_team_kept"] = kept.windowCpuSeconds / kept.teams * 1e3;
    state.counters["kept_window_cpu_over_plain"] = kept.windowCpuSeconds / plain.windowCpuSeconds;
    state.counters["kept_longest_gap_ms"] = kept.longestGapSeconds * 1e3;
    state.counters["plain_longest_gap_ms"] = plain.longestGapSeconds * 1e3;
    state.counters["kept_peak_rss_bytes_per_row"] = kept.peakBytesPerRow;
    state.counters["file_bytes_per_row"] = fileBytes / kept.rows;
    state.counters["start_back_s"] = back.backSeconds;
    state.counters["start_first_answer_ms"] = back.firstAnswerSeconds * 1e3;
    state.counters["start_longest_gap_ms"] = back.longestGapSeconds * 1e3;
    state.counters["sorted_start_back_s"] = sortedBack.backSeconds;
    state.counters["sorted_start_longest_gap_ms"] = sortedBack.longestGapSeconds * 1e3;
}
BENCHMARK(BM_ScanCountry)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace brantolo
