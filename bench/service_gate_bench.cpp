// Imports at the pace a busy service allows, through the real window against the in-process
// stand-in: a service that refuses a fifth of the squads with 429 and Retry-After: 2 gets no
// request while it asks to wait, and the import takes little more than the downloads and the
// waits asked; a service that answers every data request 503 with Retry-After: 59 is given up by
// the breaker or the retry budget within minutes, after a handful of requests. The window's
// longest stretch without an event pass is measured during both.
#include "app/main_window.h"
#include "common/window_control.h"
#include "standin_misbehaviour.h"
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
#include <atomic>
#include <chrono>
#include <ctime>
#include <mutex>
#include <thread>
#include <vector>

namespace brantolo {
namespace {

using Clock = std::chrono::steady_clock;
using test::control;

// Every request as it reaches the stand-in: when, and whether the stand-in refuses it (decided
// as the stand-in's own plan does: the same seed, target and k-th time). The hook serves the
// latency itself, each request by itself, as the network would.
class Arrivals final {
public:
    Arrivals(const standin::Misbehaviour& misbehaviour, std::chrono::milliseconds latency)
        : twin_(misbehaviour), latency_(latency) {}
    int arrive(const std::string& target) {
        const std::size_t at = target.find("file=");
        const std::string file =
            at == std::string::npos ? std::string() : target.substr(at + 5, target.find('&', at) - at - 5);
        const bool refused =
            twin_.choose(target, 0, std::nullopt, std::nullopt, false, file).what != standin::Misdeed::None;
        {
            const std::lock_guard lock(mutex_);
            seen_.push_back({Clock::now(), refused});
        }
        std::this_thread::sleep_for(latency_);
        return 0;
    }
    struct Seen {
        Clock::time_point at;
        bool refused = false;
    };
    std::vector<Seen> seen() const {
        const std::lock_guard lock(mutex_);
        return seen_;
    }

private:
    standin::MisbehaviourPlan twin_;
    const std::chrono::milliseconds latency_;
    mutable std::mutex mutex_;
    std::vector<Seen> seen_;
};

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

struct WindowRun {
    bool loggedIn = false;
    double wall = 0;        // from the click to the window's loop running again, s
    double longestGap = 0;  // between two event passes, s
    double gapAt = 0;       // when the longest gap began, s after the click
    // The window thread's own CPU time during the longest gap, s: near the gap itself, the thread
    // was at work; near none, it waited for a processor (a loaded machine), not for our code.
    double gapCpu = 0;
    int passes = 0;
    QString line;  // the status line at the end
    int teams = 0;
    int rows = 0;
};

// Logs in at the stand-in (which misbehaves only for the data files) and imports the divisions.
WindowRun importThroughWindow(const standin::StandinServer& server, const QString& divisions, int retries) {
    WindowRun run;
    QTemporaryDir dir;
    if (!bench::useService(dir, QString::fromStdString(server.baseAddress()),
                           QStringLiteral("max_parallel_requests=4\nretries=%1\n").arg(retries)))
        return run;
    app::frmMain window;
    window.show();
    QCoreApplication::processEvents();
    run.loggedIn = bench::logIn(window);
    if (!run.loggedIn) return run;
    control<QLineEdit>(window, "txtDivisionID")->setText(divisions);
    // Each event pass is compared with the one before as it comes: a record of every pass (a
    // pass every few microseconds for minutes) would itself stop the thread for tens of
    // milliseconds each time it grows, and show as the longest stretch.
    Clock::time_point start;
    Clock::time_point last;
    double lastCpu = 0;
    const auto mark = [&] {
        const Clock::time_point now = Clock::now();
        const double cpu = threadCpuSeconds();
        const double gap = std::chrono::duration<double>(now - last).count();
        if (run.passes++ > 0 && gap > run.longestGap) {
            run.longestGap = gap;
            run.gapAt = std::chrono::duration<double>(last - start).count();
            run.gapCpu = cpu - lastCpu;
        }
        last = now;
        lastCpu = cpu;
    };
    QTimer pass;
    pass.setInterval(0);
    QObject::connect(&pass, &QTimer::timeout, mark);
    pass.start();
    start = Clock::now();
    mark();
    control<QPushButton>(window, "cmdExecute")->click();
    mark();
    run.wall = std::chrono::duration<double>(Clock::now() - start).count();
    pass.stop();
    run.passes -= 2;
    run.line = control<QLabel>(window, "statusPanel")->text();
    run.teams = window.teamsGrid().count();
    run.rows = window.playersGrid().count();
    qunsetenv("BRANTOLO_CONFIG");
    return run;
}

// A fifth of the squads refused with 429 and Retry-After: 2, 50 ms a request, 4 in flight.
// Requests that reach the stand-in while the wait asked runs (after those already on their way)
// must be none; the wall time at most 1.3 × (requests × latency / 4 + the time the waits asked
// cover, overlapping waits counted once).
void BM_GateTooManyRequests(benchmark::State& state) {
    const int divisions = int(state.range(0));
    constexpr auto kLatency = std::chrono::milliseconds(50);
    constexpr auto kAsked = std::chrono::seconds(2);
    standin::StandinOptions options;
    options.misbehaviour.seed = 5;
    options.misbehaviour.tooManyShare = 0.2;
    options.misbehaviour.busyRetryAfterSeconds = int(kAsked.count());
    options.misbehaviour.drawnForFiles = {"players"};
    Arrivals arrivals(options.misbehaviour, kLatency);
    options.extraLatencyMs = [&arrivals](const std::string& target) { return arrivals.arrive(target); };
    standin::StandinServer server(options);
    if (server.start(0) <= 0) return state.SkipWithError("the stand-in did not start");
    const int expectedRows = bench::playersOfDivisions(1, divisions);

    WindowRun run;
    std::size_t before = 0;
    for (auto _ : state) {
        before = arrivals.seen().size();
        run = importThroughWindow(server, QStringLiteral("1-%1").arg(divisions), 5);
        state.SetIterationTime(run.wall);
        if (!run.loggedIn) return state.SkipWithError("login refused");
        if (run.rows != expectedRows)
            return state.SkipWithError(
                ("the import gave another number of rows: " + run.line.toStdString()).c_str());
    }
    const std::vector<Arrivals::Seen> all = arrivals.seen();
    const std::vector<Arrivals::Seen> seen(all.begin() + std::ptrdiff_t(before), all.end());
    int refused = 0;
    int whileShut = 0;
    double askedCover = 0;
    std::optional<Clock::time_point> coveredUntil;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        if (!seen[i].refused) continue;
        ++refused;
        // The 429 leaves once the latency is served; answers on their way are let be for a while.
        const Clock::time_point sent = seen[i].at + kLatency;
        const Clock::time_point quietFrom = sent + std::chrono::milliseconds(30);
        const Clock::time_point quietUntil = sent + kAsked;  // a wait asked is never cut short
        for (std::size_t j = i + 1; j < seen.size(); ++j)
            whileShut += seen[j].at > quietFrom && seen[j].at < quietUntil;
        const Clock::time_point from = coveredUntil ? std::max(*coveredUntil, sent) : sent;
        if (sent + kAsked > from) askedCover += std::chrono::duration<double>(sent + kAsked - from).count();
        coveredUntil = coveredUntil ? std::max(*coveredUntil, sent + kAsked) : sent + kAsked;
    }
    if (refused == 0) return state.SkipWithError("the stand-in refused no request");
    const double requests = double(seen.size());
    const double bound = 1.3 * (requests * std::chrono::duration<double>(kLatency).count() / 4 + askedCover);
    state.counters["requests"] = requests;
    state.counters["refused_429"] = refused;
    state.counters["sent_while_shut"] = whileShut;
    state.counters["waits_asked_s"] = askedCover;
    state.counters["wall_s"] = run.wall;
    state.counters["wall_over_bound"] = run.wall / bound;
    state.counters["gate_longest_gap_ms"] = run.longestGap * 1e3;
    state.counters["gap_at_s"] = run.gapAt;
    state.counters["gap_cpu_ms"] = run.gapCpu * 1e3;
}
// The 429 import's size: 10 divisions unless BRANTOLO_GATE_DIVISIONS names another. Each 429
// shuts the gate for everyone for the 2 s asked, and about one answer in six is one, so the
// import goes at some two requests a second whatever its size: 10 divisions take about 50 s,
// 1 000 divisions (some 11 000 requests) well over an hour.
int gateDivisions() {
    bool ok = false;
    const int divisions = qEnvironmentVariableIntValue("BRANTOLO_GATE_DIVISIONS", &ok);
    return ok && divisions > 0 ? divisions : 10;
}

BENCHMARK(BM_GateTooManyRequests)
    ->ArgName("divisions")
    ->Arg(gateDivisions())
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

// Every data answer 503 with Retry-After: 59: the import must end, by the breaker or the retry
// budget, within 6 minutes and after at most 20 requests, with the not-answering line.
void BM_GateServiceAlwaysBusy(benchmark::State& state) {
    const int divisions = int(state.range(0));
    standin::StandinOptions options;
    options.misbehaviour.busyShare = 1.0;
    options.misbehaviour.busyRetryAfterSeconds = 59;
    options.misbehaviour.drawnForFiles = {"leaguedetails", "players"};
    standin::StandinServer server(options);
    if (server.start(0) <= 0) return state.SkipWithError("the stand-in did not start");
    WindowRun run;
    long requests = 0;
    for (auto _ : state) {
        const long loggedIn = server.requestCount();
        run = importThroughWindow(server, QStringLiteral("1-%1").arg(divisions), 2);
        state.SetIterationTime(run.wall);
        if (!run.loggedIn) return state.SkipWithError("login refused");
        requests = server.requestCount() - loggedIn;
        if (!run.line.startsWith(QStringLiteral("The game's service is not answering")))
            return state.SkipWithError(
                ("the import did not end as not answering: " + run.line.toStdString()).c_str());
    }
    state.counters["requests_after_login"] = double(requests);
    state.counters["busy_wall_s"] = run.wall;
    state.counters["busy_longest_gap_ms"] = run.longestGap * 1e3;
    state.counters["gap_at_s"] = run.gapAt;
    state.counters["gap_cpu_ms"] = run.gapCpu * 1e3;
}
BENCHMARK(BM_GateServiceAlwaysBusy)
    ->ArgName("divisions")
    ->Arg(1000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace brantolo
