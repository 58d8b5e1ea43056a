// Import costs against the in-process stand-in service: how close a division import at 20 ms per
// request comes to the sum of its latencies, what one team costs the program beyond its download,
// a 100-division import beside a plain Python script doing the same, and how long the window goes
// without handling its events while a division import runs.
#include "import_rig.h"
#include "measures.h"
#include "window_driver.h"

#include "app/main_window.h"
#include "collect/division_import.h"
#include "collect/login_workflow.h"
#include "collect/team_import.h"
#include "grid/fixed_lists.h"
#include "grid/grid.h"
#include "service/chattrick.h"
#include "service/cls_ht_comm.h"
#include "service/http_session.h"
#include "standin_data.h"
#include "standin_server.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace brantolo {
namespace {

using namespace grid;
using namespace service;
using namespace collect;
using app::frmMain;

using bench::Clock;
using bench::ImportRig;
using bench::secondsSince;

// Import of 20 divisions (180 requests) at 20 ms per request. The program's share of the wall
// time is what exceeds requests × latency.
void BM_ImportAtLatency(benchmark::State& state) {
    constexpr int kLatencyMs = 20;
    const int divisions = static_cast<int>(state.range(0));
    standin::StandinServer server(standin::StandinOptions{.latencyMs = kLatencyMs});
    if (server.start(0) <= 0) return state.SkipWithError("the stand-in did not start");
    ImportRig rig(server);
    if (!rig.login()) return state.SkipWithError("login refused");

    const auto work = bench::ImportWork::ofDivisions(1, divisions);
    // What the import needs: each division's league details and each team's players, no more.
    const long needed = divisions + work.teams;
    long requests = 0;
    double wall = 0;
    int rows = 0;
    for (auto _ : state) {
        rig.clear();
        const long before = server.requestCount();
        const auto start = Clock::now();
        const ImportTally tally = rig.importDivisions(1, divisions);
        const double seconds = secondsSince(start);
        state.SetIterationTime(seconds);
        wall += seconds;
        const long sent = server.requestCount() - before;
        requests += sent;
        rows = rig.players().count();
        if (const std::string problem = bench::shortfall(tally, rows, work); !problem.empty())
            return state.SkipWithError(problem.c_str());
        // Requests wasted or sent twice would make the ratio below look better.
        if (sent != needed)
            return state.SkipWithError(
                (std::to_string(sent) + " requests sent, the import needs " + std::to_string(needed))
                    .c_str());
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["rows"] = rows;
    state.counters["requests"] = static_cast<double>(requests) / iterations;
    state.counters["latency_ms"] = kLatencyMs;
    state.counters["wall_s"] = wall / iterations;
    state.counters["wall_over_latency"] =
        wall / (static_cast<double>(needed) * iterations * kLatencyMs / 1000.0);
}
BENCHMARK(BM_ImportAtLatency)->Arg(20)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// The program's own cost per team on loopback, download excluded: reading the players answer
// into an element table, building the 21 cells of every player, and appending them to the grid.
void BM_TeamParseAndRows(benchmark::State& state) {
    standin::StandinServer server;
    if (server.start(0) <= 0) return state.SkipWithError("the stand-in did not start");
    ImportRig rig(server);
    if (!rig.login()) return state.SkipWithError("login refused");

    std::vector<std::pair<QString, QString>> answers;  // team name, players answer
    for (int division = 1; division <= 10; ++division)
        for (const standin::Team& team : standin::TeamsOfDivision(division))
            answers.emplace_back(ConvertTeamName(QString::fromStdString(team.teamName)),
                                 rig.comm().GetPlayers(team.id));
    const NumberSettings numbers = NumberSettings::pointDecimal();
    const int expectedRows = bench::playersOfDivisions(1, 10);

    // Where the time goes: the XML reading, the cell texts, the grid insertion.
    double parse = 0;
    double cells = 0;
    double append = 0;
    int rows = 0;
    for (auto _ : state) {
        rig.clear();
        double iteration = 0;
        for (const auto& [name, answer] : answers) {
            const auto start = Clock::now();
            const ElementTable table =
                service::GetRecordElements(answer, QStringLiteral("HattrickData"), PlayerElementNames());
            const auto parsed = Clock::now();
            PlayerRows built = BuildPlayerRows(table, name, rig.specialties(), numbers);
            const auto made = Clock::now();
            rig.players().appendRows(built.rows, built.keys);
            const auto appended = Clock::now();
            parse += std::chrono::duration<double>(parsed - start).count();
            cells += std::chrono::duration<double>(made - parsed).count();
            append += std::chrono::duration<double>(appended - made).count();
            iteration += std::chrono::duration<double>(appended - start).count();
        }
        state.SetIterationTime(iteration);
        rows = rig.players().count();
        if (rows != expectedRows)
            return state.SkipWithError("the teams gave another number of rows than the stand-in holds");
    }
    const double busy = parse + cells + append;
    const double teams = static_cast<double>(answers.size()) * static_cast<double>(state.iterations());
    state.counters["teams"] = static_cast<double>(answers.size());
    state.counters["rows"] = rows;
    state.counters["us_per_team"] = busy / teams * 1e6;
    state.counters["parse_us_per_team"] = parse / teams * 1e6;
    state.counters["cells_us_per_team"] = cells / teams * 1e6;
    state.counters["append_us_per_team"] = append / teams * 1e6;
    state.counters["us_per_row"] =
        busy / (static_cast<double>(rows) * static_cast<double>(state.iterations())) * 1e6;
}
BENCHMARK(BM_TeamParseAndRows)->UseManualTime()->Unit(benchmark::kMillisecond);

// One bare players download on loopback, for comparison with the cost above.
void BM_TeamDownloadLoopback(benchmark::State& state) {
    standin::StandinServer server;
    if (server.start(0) <= 0) return state.SkipWithError("the stand-in did not start");
    ImportRig rig(server);
    if (!rig.login()) return state.SkipWithError("login refused");
    const std::vector<standin::Team> teams = standin::TeamsOfDivision(1);
    std::size_t next = 0;
    const auto start = Clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(rig.comm().GetPlayers(teams[next++ % teams.size()].id));
    state.counters["us_per_request"] = secondsSince(start) / static_cast<double>(state.iterations()) * 1e6;
}
BENCHMARK(BM_TeamDownloadLoopback)->Unit(benchmark::kMicrosecond);

QString baselineScript() {
    const QString fromEnvironment = qEnvironmentVariable("BRANTOLO_BASELINE_SCRIPT");
    if (!fromEnvironment.isEmpty()) return fromEnvironment;
    return QString::fromStdString(
        (std::filesystem::path(__FILE__).parent_path() / "baseline_import.py").string());
}

// The Python baseline's seconds and rows for divisions 1..divisions with `inFlight` workers; a
// negative time when it failed.
std::pair<double, int> runBaseline(const standin::StandinServer& server, int divisions, int inFlight) {
    QProcess script;
    script.start(QStringLiteral("python3"),
                 {baselineScript(), QString::fromStdString(server.baseAddress()), QStringLiteral("1"),
                  QString::number(divisions), QStringLiteral("--in-flight"), QString::number(inFlight)});
    if (!script.waitForFinished(300000) || script.exitStatus() != QProcess::NormalExit ||
        script.exitCode() != 0)
        return {-1.0, 0};
    const QStringList lines = QString::fromUtf8(script.readAllStandardOutput()).split(QLatin1Char('\n'));
    bool ok = false;
    const double seconds = lines.value(0).toDouble(&ok);
    return {ok ? seconds : -1.0, lines.value(1).toInt()};
}

// 100 divisions on loopback, login included, ours and the Python baseline against the same server
// in the same run: both with the window's default number of downloads in flight (the baseline
// with as many worker threads, each over a kept-alive connection of its own), and both one
// download at a time. Every import must give the stand-in's own number of rows.
void BM_ImportBesidePython(benchmark::State& state) {
    const int divisions = static_cast<int>(state.range(0));
    constexpr int kInFlight = ServiceSettings::kDefaultParallelRequests;
    standin::StandinServer server;
    if (server.start(0) <= 0) return state.SkipWithError("the stand-in did not start");
    const auto work = bench::ImportWork::ofDivisions(1, divisions);
    const int expectedRows = work.rows;

    double ours = 0;
    double oursOneAtATime = 0;
    double python = 0;
    double pythonOneAtATime = 0;
    for (auto _ : state) {
        for (const int inFlight : {1, kInFlight}) {
            const auto start = Clock::now();
            ImportRig rig(server);
            if (!rig.login()) return state.SkipWithError("login refused");
            const ImportTally tally = rig.importDivisions(1, divisions, inFlight);
            const double seconds = secondsSince(start);
            if (const std::string problem = bench::shortfall(tally, rig.players().count(), work);
                !problem.empty())
                return state.SkipWithError(problem.c_str());
            (inFlight == 1 ? oursOneAtATime : ours) += seconds;
            if (inFlight != 1) state.SetIterationTime(seconds);
        }
        for (const int inFlight : {1, kInFlight}) {
            const auto [seconds, rows] = runBaseline(server, divisions, inFlight);
            if (seconds < 0) return state.SkipWithError("the Python baseline failed");
            if (rows != expectedRows)
                return state.SkipWithError(
                    "the Python baseline gave another number of rows than the stand-in holds");
            (inFlight == 1 ? pythonOneAtATime : python) += seconds;
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["divisions"] = divisions;
    state.counters["rows"] = expectedRows;
    state.counters["in_flight"] = kInFlight;
    state.counters["ours_s"] = ours / n;
    state.counters["python_s"] = python / n;
    state.counters["python_over_ours"] = python / ours;
    state.counters["ours_one_at_a_time_s"] = oursOneAtATime / n;
    state.counters["python_one_at_a_time_s"] = pythonOneAtATime / n;
    state.counters["python_over_ours_one_at_a_time"] = pythonOneAtATime / oursOneAtATime;
}
BENCHMARK(BM_ImportBesidePython)->Arg(100)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

// The window during a division import at 20 ms per request: the longest stretch in which it
// handled no events, against the time of one team's download. A zero-interval timer fires on
// every pass through the pending events.
void BM_WindowEventGaps(benchmark::State& state) {
    constexpr int kLatencyMs = 20;
    const int divisions = static_cast<int>(state.range(0));
    standin::StandinServer server(standin::StandinOptions{.latencyMs = kLatencyMs});
    if (server.start(0) <= 0) return state.SkipWithError("the stand-in did not start");
    QTemporaryDir dir;
    if (!bench::useService(dir, QString::fromStdString(server.baseAddress())))
        return state.SkipWithError("cannot write the settings");
    const int expectedRows = bench::playersOfDivisions(1, divisions);
    const int teams = divisions * standin::kTeamsPerDivision;

    double longestGap = 0;
    double longestTeamGap = 0;  // leaving out the stretch that begins each division
    double download = 0;
    int passes = 0;
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench::FreshScan scan;
        frmMain window;
        window.show();
        QCoreApplication::processEvents();
        if (!bench::logIn(window)) return state.SkipWithError("login refused");
        bench::control<QLineEdit>(window, "txtDivisionID")->setText(QStringLiteral("1-%1").arg(divisions));
        std::vector<Clock::time_point> seen;
        QTimer pass;
        pass.setInterval(0);
        QObject::connect(&pass, &QTimer::timeout, [&seen] { seen.push_back(Clock::now()); });
        pass.start();
        state.ResumeTiming();

        seen.push_back(Clock::now());  // the pass that delivered the click
        bench::control<QPushButton>(window, "cmdExecute")->click();
        seen.push_back(Clock::now());  // the window's loop runs again

        state.PauseTiming();
        pass.stop();
        passes = static_cast<int>(seen.size()) - 2;
        for (std::size_t i = 1; i < seen.size(); ++i) {
            const double gap = std::chrono::duration<double>(seen[i] - seen[i - 1]).count();
            longestGap = std::max(longestGap, gap);
            // With one pass per team, gap i ends the first team of a division when i % 8 == 1: that
            // stretch holds the league details download as well as the team's.
            const bool divisionStart = passes == divisions * standin::kTeamsPerDivision &&
                                       i % standin::kTeamsPerDivision == 1 && i < seen.size() - 1;
            if (!divisionStart) longestTeamGap = std::max(longestTeamGap, gap);
        }
        rows = bench::gridOf(window, "lvwPlayers").count();
        // A refused login or a failed download would give short gaps and no rows: not a figure.
        if (rows != expectedRows) return state.SkipWithError("the import gave another number of rows");
        if (passes < teams) return state.SkipWithError("fewer event passes than teams");
        // One team's download through a client like the window's, the median of a few.
        ImportRig rig(server);
        if (!rig.login()) return state.SkipWithError("login refused");
        std::vector<double> downloads;
        for (const standin::Team& team : standin::TeamsOfDivision(1)) {
            const auto start = Clock::now();
            benchmark::DoNotOptimize(rig.comm().GetPlayers(team.id));
            downloads.push_back(secondsSince(start));
        }
        std::nth_element(downloads.begin(), downloads.begin() + downloads.size() / 2, downloads.end());
        download = downloads[downloads.size() / 2];
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
    state.counters["passes"] = passes;
    state.counters["longest_gap_ms"] = longestGap * 1e3;
    state.counters["download_ms"] = download * 1e3;
    state.counters["gap_over_download"] = longestGap / download;
    state.counters["longest_team_gap_ms"] = longestTeamGap * 1e3;
}
BENCHMARK(BM_WindowEventGaps)->Arg(2)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brantolo
