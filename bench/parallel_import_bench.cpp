// Imports with several downloads in flight, against the in-process stand-in service: the wall time
// of 20 divisions at 20 and 100 ms per request with 4 and with 1 in flight, against requests ×
// latency; the program's own CPU time per team through the pipeline beside one synchronous
// download after another; the longest stretch the window goes without an event pass; and an
// import from a service whose answers fail now and then, beside a clean one.
#include "app/main_window.h"
#include "collect/division_import.h"
#include "collect/login_workflow.h"
#include "collect/team_import.h"
#include "common/window_control.h"
#include "grid/fixed_lists.h"
#include "grid/grid.h"
#include "import_rig.h"
#include "measures.h"
#include "service/chattrick.h"
#include "service/cls_ht_comm.h"
#include "service/http_session.h"
#include "service/transfer_engine.h"
#include "standin_data.h"
#include "standin_server.h"
#include "window_driver.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace brantolo {
namespace {

using bench::Clock;
using bench::ImportRig;
using bench::secondsSince;
using bench::threadCpuSeconds;
using namespace app;
using namespace collect;
using namespace grid;
using namespace service;
using test::control;

// 20 divisions (180 requests) at a latency, with 1 or 4 in flight. With 1 the wall time may
// exceed requests × latency by the program's share; with 4 it should be about a quarter of it.
void BM_PipelineImport(benchmark::State& state) {
    const int divisions = int(state.range(0));
    const int latencyMs = int(state.range(1));
    const int parallel = int(state.range(2));
    standin::StandinServer server(standin::StandinOptions{.latencyMs = latencyMs});
    if (server.start(0) <= 0) return state.SkipWithError("the stand-in did not start");
    ImportRig rig(server);
    if (!rig.login()) return state.SkipWithError("login refused");

    const auto work = bench::ImportWork::ofDivisions(1, divisions);
    // What the import needs: each division's league details and each team's players, no more.
    const long needed = divisions + work.teams;
    long requests = 0;
    double wall = 0;
    for (auto _ : state) {
        const long before = server.requestCount();
        const auto start = Clock::now();
        rig.clear();
        const ImportTally tally = rig.importDivisions(1, divisions, parallel);
        const double seconds = secondsSince(start);
        state.SetIterationTime(seconds);
        wall += seconds;
        const long sent = server.requestCount() - before;
        requests += sent;
        if (const std::string problem = bench::shortfall(tally, rig.players().count(), work);
            !problem.empty())
            return state.SkipWithError(problem.c_str());
        // Requests wasted or sent twice would make the ratio below look better.
        if (sent != needed)
            return state.SkipWithError(
                (std::to_string(sent) + " requests sent, the import needs " + std::to_string(needed))
                    .c_str());
    }
    const double ratio = wall / (double(needed * state.iterations()) * latencyMs / 1000.0);
    state.counters["rows"] = rig.players().count();
    state.counters["requests"] = double(requests) / double(state.iterations());
    state.counters["wall_s"] = wall / double(state.iterations());
    state.counters[parallel == 1 ? "wall_over_latency" : "parallel_wall_over_latency"] = ratio;
}
BENCHMARK(BM_PipelineImport)
    ->ArgNames({"divisions", "latency_ms", "in_flight"})
    ->Args({20, 20, 4})
    ->Args({20, 20, 1})
    ->Args({20, 100, 4})
    ->Args({20, 100, 1})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The program's own CPU time per team on loopback (the stand-in's threads left out): 20
// divisions through the pipeline with 1 and with 4 in flight, beside one synchronous download
// after another in the same run.
void BM_PipelineCpuPerTeam(benchmark::State& state) {
    constexpr int kDivisions = 20;
    const int parallel = int(state.range(0));
    standin::StandinServer server;
    if (server.start(0) <= 0) return state.SkipWithError("the stand-in did not start");
    ImportRig rig(server);
    if (!rig.login()) return state.SkipWithError("login refused");

    // Both imports must do the whole work: two imports adding nothing would cost the same.
    const auto work = bench::ImportWork::ofDivisions(1, kDivisions);
    double ours = 0;
    double oneByOne = 0;
    int teams = 0;
    for (auto _ : state) {
        double start = threadCpuSeconds();
        rig.clear();
        const ImportTally tally = rig.importDivisions(1, kDivisions, parallel);
        const double iteration = threadCpuSeconds() - start;
        if (const std::string problem = bench::shortfall(tally, rig.players().count(), work);
            !problem.empty())
            return state.SkipWithError(("through the pipeline: " + problem).c_str());
        ours += iteration;
        teams += tally.teamsAdded;
        start = threadCpuSeconds();
        rig.clear();
        const ImportTally before = rig.importOneByOne(1, kDivisions);
        oneByOne += threadCpuSeconds() - start;
        if (const std::string problem = bench::shortfall(before, rig.players().count(), work);
            !problem.empty())
            return state.SkipWithError(("one after another: " + problem).c_str());
        state.SetIterationTime(iteration);
    }
    state.counters["teams"] = double(teams) / double(state.iterations());
    state.counters["cpu_us_per_team"] = ours / teams * 1e6;
    state.counters["one_by_one_cpu_us_per_team"] = oneByOne / teams * 1e6;
    state.counters["cpu_per_team_over_one_by_one"] = ours / oneByOne;
}
BENCHMARK(BM_PipelineCpuPerTeam)
    ->ArgName("in_flight")
    ->Arg(1)
    ->Arg(4)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The window during a range import with 4 in flight: the longest stretch in which it handled no
// events. A zero-interval timer fires on every pass through the pending events.
void BM_PipelineWindowGaps(benchmark::State& state) {
    const int divisions = int(state.range(0));
    const int latencyMs = int(state.range(1));
    standin::StandinServer server(standin::StandinOptions{.latencyMs = latencyMs});
    if (server.start(0) <= 0) return state.SkipWithError("the stand-in did not start");
    QTemporaryDir dir;
    if (!bench::useService(dir, QString::fromStdString(server.baseAddress()),
                           QStringLiteral("max_parallel_requests=4\n")))
        return state.SkipWithError("cannot write the settings");
    const int expectedRows = bench::playersOfDivisions(1, divisions);

    double longestGap = 0;
    int passes = 0;
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench::FreshScan scan;
        frmMain window;
        window.show();
        QCoreApplication::processEvents();
        if (!bench::logIn(window)) return state.SkipWithError("login refused");
        control<QLineEdit>(window, "txtDivisionID")->setText(QStringLiteral("1-%1").arg(divisions));
        std::vector<Clock::time_point> seen;
        QTimer pass;
        pass.setInterval(0);
        QObject::connect(&pass, &QTimer::timeout, [&seen] { seen.push_back(Clock::now()); });
        pass.start();
        state.ResumeTiming();

        seen.push_back(Clock::now());  // the pass that delivered the click
        control<QPushButton>(window, "cmdExecute")->click();
        seen.push_back(Clock::now());  // the window's loop runs again

        state.PauseTiming();
        pass.stop();
        passes = int(seen.size()) - 2;
        for (std::size_t i = 1; i < seen.size(); ++i)
            longestGap = std::max(longestGap, std::chrono::duration<double>(seen[i] - seen[i - 1]).count());
        rows = window.playersGrid().count();
        state.ResumeTiming();
        // A refused login or a failed import would give short gaps that mean nothing.
        if (rows != expectedRows) return state.SkipWithError("the import gave another number of rows");
        if (passes < window.teamsGrid().count()) return state.SkipWithError("fewer event passes than teams");
    }
    qunsetenv("BRANTOLO_CONFIG");
    state.counters["rows"] = rows;
    state.counters["passes"] = passes;
    state.counters["pipeline_longest_gap_ms"] = longestGap * 1e3;
}
BENCHMARK(BM_PipelineWindowGaps)
    ->ArgNames({"divisions", "latency_ms"})
    ->Args({5, 20})
    ->Args({5, 100})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

// Why two grids differ (keys, order, every cell), empty when they are the same.
std::string difference(const Grid& clean, const Grid& other, const char* what) {
    if (clean.count() != other.count())
        return std::string(what) + ": " + std::to_string(other.count()) + " rows against " +
               std::to_string(clean.count());
    for (int r = 0; r < clean.count(); ++r) {
        if (clean.key(r) != other.key(r))
            return std::string(what) + ": another key at row " + std::to_string(r);
        for (int c = 0; c < clean.columnCount(); ++c)
            if (clean.cell(r, c) != other.cell(r, c))
                return std::string(what) + ": another cell at row " + std::to_string(r) + ", column " +
                       std::to_string(c);
    }
    return {};
}

// Every request a stand-in received, in order, with the time it came.
class Arrivals {
public:
    void add(const std::string& target) {
        const std::lock_guard lock(mutex_);
        seen_.emplace_back(target, Clock::now());
    }
    std::vector<std::pair<std::string, Clock::time_point>> all() const {
        const std::lock_guard lock(mutex_);
        return seen_;
    }
    std::size_t size() const {
        const std::lock_guard lock(mutex_);
        return seen_.size();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<std::string, Clock::time_point>> seen_;
};

// What the flaky service did to an import (the requests from `first` on), replayed from its own
// plan over every request it got: which answers failed, and whether every 503 was followed by a
// wait of at least what it asked before its request came again.
struct FlakyReplay {
    int busy = 0;
    int resets = 0;
    double shortestWaitSeconds = -1;  // after a 503, until its request came again
    // The time the 503s asked to wait, from when each went out, overlapping waits counted once.
    double askedCoverSeconds = 0;
    std::string problem;
};
FlakyReplay replay(const standin::Misbehaviour& misbehaviour,
                   const std::vector<std::pair<std::string, Clock::time_point>>& arrivals, std::size_t first,
                   int latencyMs) {
    FlakyReplay result;
    standin::MisbehaviourPlan plan(misbehaviour);
    const double asked = misbehaviour.busyRetryAfterSeconds.value_or(0);
    // A wait asked is never cut short by the jitter. The 503 is taken to leave the stand-in one
    // latency after it came; 20 ms for a latency served longer than that on a loaded machine.
    const double least = asked - 0.02;
    std::map<std::string, Clock::time_point> busySince;  // target -> when its 503 went out
    std::optional<Clock::time_point> coveredUntil;
    const auto askedFor = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(asked));
    long number = 0;
    for (const auto& [target, at] : arrivals) {
        const bool counted = std::size_t(number) >= first;
        if (const auto waiting = busySince.find(target); waiting != busySince.end()) {
            const double waited = std::chrono::duration<double>(at - waiting->second).count();
            if (result.shortestWaitSeconds < 0 || waited < result.shortestWaitSeconds)
                result.shortestWaitSeconds = waited;
            if (waited < least && result.problem.empty())
                result.problem = "a request asked to wait " + std::to_string(asked) + " s came again after " +
                                 std::to_string(waited) + " s";
            busySince.erase(waiting);
        }
        switch (plan.choose(target, ++number, std::nullopt, std::nullopt).what) {
            case standin::Misdeed::Busy: {
                result.busy += counted;
                const Clock::time_point sent = at + std::chrono::milliseconds(latencyMs);
                busySince[target] = sent;
                if (!counted) break;
                const Clock::time_point from = coveredUntil ? std::max(*coveredUntil, sent) : sent;
                if (sent + askedFor > from)
                    result.askedCoverSeconds += std::chrono::duration<double>(sent + askedFor - from).count();
                coveredUntil = coveredUntil ? std::max(*coveredUntil, sent + askedFor) : sent + askedFor;
                break;
            }
            case standin::Misdeed::Reset:
                result.resets += counted;
                break;
            default:
                break;
        }
    }
    return result;
}

// 100 divisions at 50 ms per request, 4 in flight, from a service of which 5 % of the answers
// fail transiently (half 503 asking to wait two seconds, half a reset connection), beside the
// same import from a clean one in the same run: every row must come, the grid the clean run's to
// the last cell. Each 503 shuts the service's gate for everyone for the wait it asked, so the
// wall is held to 1.3 x (the requests the import needs x latency / 4 in flight + the time the
// 503s asked to wait, overlapping waits counted once); the clean run's wall stands beside it.
// The run must have needed its
// retries (the service's own plan, replayed, failed answers), sent one request more for each
// failed answer and nothing else, and kept every wait a 503 asked for. The wait asked differs
// from the retry rule's first backoff (1 s), so that a Retry-After passed over shows.
void BM_FlakyServiceImport(benchmark::State& state) {
    constexpr int kDivisions = 100;
    constexpr int kLatencyMs = 50;
    constexpr int kInFlight = 4;
    standin::StandinServer clean(standin::StandinOptions{.latencyMs = kLatencyMs});
    standin::Misbehaviour misbehaviour;
    misbehaviour.seed = 1;
    misbehaviour.busyShare = 0.025;
    misbehaviour.busyRetryAfterSeconds = 2;
    misbehaviour.resetShare = 0.025;
    Arrivals arrivals;
    standin::StandinServer flaky(standin::StandinOptions{.latencyMs = kLatencyMs,
                                                         .extraLatencyMs =
                                                             [&arrivals](const std::string& target) {
                                                                 arrivals.add(target);
                                                                 return 0;
                                                             },
                                                         .misbehaviour = misbehaviour});
    if (clean.start(0) <= 0 || flaky.start(0) <= 0) return state.SkipWithError("the stand-in did not start");
    ImportRig cleanRig(clean);
    ImportRig flakyRig(flaky);
    for (ImportRig* rig : {&cleanRig, &flakyRig}) {
        rig->setRetryRule(RetryRule{RetryRule::kDefaultRetries});
        if (!rig->login()) return state.SkipWithError("login refused");
    }
    const auto work = bench::ImportWork::ofDivisions(1, kDivisions);
    const long needed = kDivisions + work.teams;
    double cleanWall = 0;
    double flakyWall = 0;
    long flakyRequests = 0;
    FlakyReplay replayed;
    for (auto _ : state) {
        cleanRig.clear();
        auto start = Clock::now();
        const ImportTally cleanTally = cleanRig.importDivisions(1, kDivisions, kInFlight);
        cleanWall += secondsSince(start);
        if (const std::string problem = bench::shortfall(cleanTally, cleanRig.players().count(), work);
            !problem.empty())
            return state.SkipWithError(("the clean run: " + problem).c_str());

        flakyRig.clear();
        const long before = flaky.requestCount();
        const std::size_t arrivedBefore = arrivals.size();
        start = Clock::now();
        const ImportTally flakyTally = flakyRig.importDivisions(1, kDivisions, kInFlight);
        const double seconds = secondsSince(start);
        flakyWall += seconds;
        const long sent = flaky.requestCount() - before;
        flakyRequests += sent;
        state.SetIterationTime(seconds);
        if (const std::string problem = bench::shortfall(flakyTally, flakyRig.players().count(), work);
            !problem.empty())
            return state.SkipWithError(("the flaky run: " + problem).c_str());
        // The login's requests came before: the plan counts them, the tally of this run does not.
        replayed = replay(misbehaviour, arrivals.all(), arrivedBefore, kLatencyMs);
        if (!replayed.problem.empty()) return state.SkipWithError(replayed.problem.c_str());
        if (replayed.busy == 0 || replayed.resets == 0)
            return state.SkipWithError("the service failed no answer: the run needed no retry");
        if (sent != needed + replayed.busy + replayed.resets)
            return state.SkipWithError((std::to_string(sent) + " requests sent; the import needs " +
                                        std::to_string(needed) + " and one more for each of " +
                                        std::to_string(replayed.busy + replayed.resets) + " failed answers")
                                           .c_str());
        for (const std::string& problem : {difference(cleanRig.players(), flakyRig.players(), "players"),
                                           difference(cleanRig.teams(), flakyRig.teams(), "teams")})
            if (!problem.empty()) return state.SkipWithError(problem.c_str());
    }
    const double n = double(state.iterations());
    state.counters["rows"] = flakyRig.players().count();
    state.counters["requests"] = double(flakyRequests) / n;
    state.counters["wall_s"] = flakyWall / n;
    state.counters["clean_wall_s"] = cleanWall / n;
    state.counters["busy_answers"] = replayed.busy;
    state.counters["reset_answers"] = replayed.resets;
    state.counters["shortest_wait_s"] = replayed.shortestWaitSeconds;
    state.counters["flaky_wall_over_clean"] = flakyWall / cleanWall;
    state.counters["waits_asked_s"] = replayed.askedCoverSeconds;
    const double bound =
        1.3 * (double(needed) * kLatencyMs / 1000.0 / kInFlight + replayed.askedCoverSeconds);
    state.counters["flaky_wall_over_bound"] = flakyWall / n / bound;
}
BENCHMARK(BM_FlakyServiceImport)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brantolo
