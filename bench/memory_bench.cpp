// The memory a player row takes in the real window, its rows added by a division import from the
// stand-in service (a process of its own, so that only the window's memory is counted), and the
// memory Delete all gives back. A program of its own: no other benchmark has used the heap before.
#include "import_rig.h"
#include "measures.h"
#include "window_driver.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>

namespace brantolo {
namespace {

using app::frmMain;
using bench::resetPeakRss;
using bench::statusKilobytes;
using grid::Grid;

// Divisions 1..range(0) through the window's own Add division button, 4 downloads in flight. The growth is
// the RSS after the import less the RSS of the logged-in window before it; the peak is the highest RSS during
// it.
void BM_MemoryPerImportedRow(benchmark::State& state) {
    const int divisions = static_cast<int>(state.range(0));
    const int expected = bench::playersOfDivisions(1, divisions);
    const std::vector<bench::SampledPlayer> sampled = bench::samplePlayers(1, divisions);
    bench::StandinProcess standin;
    QTemporaryDir dir;
    if (const char* problem = bench::serveTheNextWindow(standin, dir)) return state.SkipWithError(problem);

    double grownPerRow = 0;
    double peakPerRow = 0;
    double afterClearRatio = 0;
    double clearGap = 0;
    int rows = 0;
    for (auto _ : state) {
        bench::FreshScan scan;
        frmMain window;
        window.show();
        QCoreApplication::processEvents();
        if (!bench::logIn(window)) return state.SkipWithError("login refused");
        bench::control<QLineEdit>(window, "txtDivisionID")->setText(QStringLiteral("1-%1").arg(divisions));
        Grid& players = bench::gridOf(window, "lvwPlayers");
        malloc_trim(0);
        const long before = statusKilobytes("VmRSS");
        resetPeakRss();

        bench::control<QPushButton>(window, "cmdExecute")->click();
        QCoreApplication::processEvents();
        rows = players.count();
        const long filled = statusKilobytes("VmRSS");
        const long peak = statusKilobytes("VmHWM");
        if (rows != expected) return state.SkipWithError("the import gave another number of rows");
        if (const std::string problem = bench::cellShortfall(players, sampled); !problem.empty())
            return state.SkipWithError(problem.c_str());

        auto* deleteAll = bench::control<QPushButton>(window, "cmdDeleteAll");
        if (!deleteAll->isEnabled()) return state.SkipWithError("Delete all is off after the import");
        // The longest stretch without an event pass from the click on: a timer every 5 ms tells.
        bench::PassWatch pass;
        pass.start();
        deleteAll->click();
        // A few passes more, so that a stretch after the click counts too.
        const QDeadlineTimer settled(100);
        while (!settled.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        clearGap = pass.stop();
        if (players.count() != 0) return state.SkipWithError("Delete all left rows");
        // The rows are given back on a thread of their own; the RSS is read once they are.
        const QDeadlineTimer released(30'000);
        while (window.releasingRows() && !released.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        if (window.releasingRows()) return state.SkipWithError("the rows were not given back");
        const long cleared = statusKilobytes("VmRSS");

        grownPerRow = (filled - before) * 1024.0 / rows;
        peakPerRow = (peak - before) * 1024.0 / rows;
        afterClearRatio = double(cleared) / double(before);
    }
    state.counters["divisions"] = divisions;
    state.counters["rows"] = rows;
    state.counters["bytes_per_row"] = grownPerRow;              // final RSS growth / rows
    state.counters["peak_bytes_per_row"] = peakPerRow;          // peak RSS growth / rows
    state.counters["rss_after_clear_ratio"] = afterClearRatio;  // RSS after Delete all / before the import
    state.counters["clear_longest_gap_ms"] =
        clearGap * 1e3;  // Delete all: the longest stretch without events
}
// A whole country: the 14 677 divisions of an 11-level league, about 2.8 million rows.
BENCHMARK(BM_MemoryPerImportedRow)->Arg(14677)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brantolo
