// The kept scan at a whole country's size: all 14 677 divisions of the stand-in's biggest league
// (117 416 teams, about 2.8 million players) imported through the real window on loopback, 4 in
// flight, once keeping the scan and once without; then a window started on the kept scan until
// its grids hold every row again. Reports the import's wall with the scan kept over the wall
// without, the longest stretch without an event pass during the kept import (its last stretch, the
// end of the import, included) and during the start (from the window's show on), the start's time
// until every row is back, the time from before the window is made until its first event pass (in
// a process that made windows before: Qt's one-time set-up of fonts and styles is not in it), the
// file's bytes per row and the import's peak memory per row. Every figure is refused when the rows
// did not all come in, or did not all come back.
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

// A window started on the kept scan: from its making until its grids hold every row again. The
// window's stretches without an event pass count from its show on (the first stretch is the show
// until the first pass, its first paint included); the time from before the window is made until
// that first pass stands beside them.
Start startOnKeptScan(const QString& folder, const Import& imported) {
    Start result;
    PassWatch passes;
    const auto start = Clock::now();
    app::frmMain window(placesKeepingIn(folder));
    window.show();
    passes.start();
    const auto deadline = start + std::chrono::minutes(2);
    while (window.keptScanRestoring() && Clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    result.backSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    result.longestGapSeconds = passes.stop();
    if (const auto first = passes.firstPass())
        result.firstAnswerSeconds = std::chrono::duration<double>(*first - start).count();
    if (!passes.firstPass())
        result.problem = QStringLiteral("the window handled no event while the rows came back");
    else if (window.keptScanRestoring())
        result.problem = QStringLiteral("the kept scan did not come back");
    else if (window.playersGrid().count() != imported.rows || window.teamsGrid().count() != imported.teams)
        result.problem = QStringLiteral("%1 player rows and %2 teams came back of %3 and %4")
                             .arg(window.playersGrid().count())
                             .arg(window.teamsGrid().count())
                             .arg(imported.rows)
                             .arg(imported.teams);
    return result;
}

void BM_ScanCountry(benchmark::State& state) {
    bench::StandinProcess standin;
    QTemporaryDir dir;
    if (const char* problem = bench::serveTheNextWindow(standin, dir)) return state.SkipWithError(problem);
    const auto work = bench::ImportWork::ofDivisions(1, kCountryDivisions);

    Import plain, kept;
    Start back;
    double fileBytes = 0;
    for (auto _ : state) {
        QTemporaryDir data;
        plain = importCountry(QString(), work);
        if (!plain.problem.isEmpty()) return state.SkipWithError(plain.problem.toStdString().c_str());
        kept = importCountry(data.path(), work);
        if (!kept.problem.isEmpty()) return state.SkipWithError(kept.problem.toStdString().c_str());
        const QString file = store::ScanFile::pathIn(data.path());
        fileBytes = double(QFileInfo(file).size() + QFileInfo(file + QStringLiteral("-wal")).size());
        back = startOnKeptScan(data.path(), kept);
        if (!back.problem.isEmpty()) return state.SkipWithError(back.problem.toStdString().c_str());
        state.SetIterationTime(kept.wallSeconds);
    }
    qunsetenv("BRANTOLO_CONFIG");
    state.counters["rows"] = kept.rows;
    state.counters["teams"] = kept.teams;
    state.counters["wall_s_plain"] = plain.wallSeconds;
    state.counters["wall_s_kept"] = kept.wallSeconds;
    state.counters["kept_wall_over_plain"] = kept.wallSeconds / plain.wallSeconds;
    state.counters["kept_longest_gap_ms"] = kept.longestGapSeconds * 1e3;
    state.counters["kept_peak_rss_bytes_per_row"] = kept.peakBytesPerRow;
    state.counters["file_bytes_per_row"] = fileBytes / kept.rows;
    state.counters["start_back_s"] = back.backSeconds;
    state.counters["start_first_answer_ms"] = back.firstAnswerSeconds * 1e3;
    state.counters["start_longest_gap_ms"] = back.longestGapSeconds * 1e3;
}
BENCHMARK(BM_ScanCountry)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace brantolo
