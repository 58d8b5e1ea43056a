// The service's pace through the real window, counted where the requests arrive: a service that
// answers 429 gets no request while its wait runs and the gate opens one request at a time; a
// service whose every connection is reset is given up by the breaker, with the rows kept and the
// not-answering line.
#include "faults/fault_server.h"
#include "faults/fault_window.h"
#include "standin_misbehaviour.h"
#include "standin_server.h"

#include <QLabel>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

using brantolo::test::control;

namespace brantolo::faults {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// What arrived at the stand-in, and when: each request, whether the stand-in refused it with a
// 429, and how many requests were being served at once when it arrived.
struct Arrival {
    Clock::time_point at;
    bool refused = false;
    int together = 0;
};

class ArrivalLog final {
public:
    explicit ArrivalLog(const standin::Misbehaviour& misbehaviour) : twin_(misbehaviour) {}
    // The stand-in's per-request hook: it decides as the stand-in's own plan does (the same seed,
    // the same target, the same k-th time), and serves the latency itself.
    int arrive(const std::string& target, std::chrono::milliseconds latency) {
        Arrival arrival{Clock::now(), twin_.choose(target, 0, std::nullopt, std::nullopt).what ==
                                          standin::Misdeed::TooMany};
        arrival.together = ++active_;
        {
            const std::lock_guard lock(mutex_);
            arrivals_.push_back(arrival);
        }
        std::this_thread::sleep_for(latency);
        --active_;
        return 0;
    }
    std::vector<Arrival> arrivals() const {
        const std::lock_guard lock(mutex_);
        return arrivals_;
    }

private:
    standin::MisbehaviourPlan twin_;
    std::atomic<int> active_{0};
    mutable std::mutex mutex_;
    std::vector<Arrival> arrivals_;
};

TEST(ServicePace, NoRequestArrivesWhileTheServiceAsksToWaitAndTheGateOpensOneAtATime) {
    standin::StandinOptions options;
    options.misbehaviour.seed = 3;
    options.misbehaviour.tooManyShare = 0.2;
    options.misbehaviour.busyRetryAfterSeconds = 1;
    ArrivalLog log(options.misbehaviour);
    options.extraLatencyMs = [&log](const std::string& target) { return log.arrive(target, 20ms); };
    standin::StandinServer standin(options);
    ASSERT_GT(standin.start(0), 0);
    WindowUnderTest window(standin.baseAddress(), 4);
    window.useRetries(5);
    window.logIn();
    ASSERT_EQ(window.controlFlags(), kLoggedInFlags);
    window.importDivisions(QStringLiteral("12-14"));
    EXPECT_EQ(control<QLabel>(*window, "statusPanel")->text(), QStringLiteral("Added 24 teams."));
    EXPECT_EQ(window.playersPerTeam(), ExpectedPlayersPerTeam({12, 13, 14}));

    const std::vector<Arrival> arrivals = log.arrivals();
    int refusals = 0;
    for (std::size_t i = 0; i < arrivals.size(); ++i) {
        if (!arrivals[i].refused) continue;
        ++refusals;
        // Requests already on their way when the 429 went out may still arrive; after that,
        // nothing until the second asked is over (never cut short), counted from when the 429
        // left the stand-in, after its latency.
        const Clock::time_point seen = arrivals[i].at + 20ms + 30ms;
        const Clock::time_point over = arrivals[i].at + 20ms + 1s;
        int during = 0;
        const Arrival* firstAfter = nullptr;
        for (std::size_t j = i + 1; j < arrivals.size(); ++j) {
            if (arrivals[j].at > seen && arrivals[j].at < over) ++during;
            if (!firstAfter && arrivals[j].at >= over) firstAfter = &arrivals[j];
        }
        EXPECT_EQ(during, 0) << "request " << i << " was refused";
        if (firstAfter) EXPECT_EQ(firstAfter->together, 1) << "the gate opens one request at a time";
    }
    EXPECT_GT(refusals, 0) << "the seed refuses some of the requests";
    const int widest =
        std::max_element(arrivals.begin(), arrivals.end(), [](const Arrival& a, const Arrival& b) {
            return a.together < b.together;
        })->together;
    EXPECT_LE(widest, 4);
}

TEST(ServicePace, TheBreakerEndsAnImportAtAServiceThatRefusesEveryConnection) {
    standin::StandinServer standin;
    ASSERT_GT(standin.start(0), 0);
    FaultServer server(standin.baseAddress());
    WindowUnderTest window(server.baseAddress(), 4);
    window.useRetries(5);
    window.logIn();
    ASSERT_EQ(window.controlFlags(), kLoggedInFlags);
    window.importDivisions(QStringLiteral("12"));
    ASSERT_EQ(control<QLabel>(*window, "statusPanel")->text(), QStringLiteral("Added 8 teams."));
    // The service goes away: every connection is refused.
    server.stopListening();
    window.importDivisions(QStringLiteral("13-20"));
    // Four requests in flight share the ten failures the breaker counts, so one of them may use up
    // its own attempts first: that division is told as not downloaded, the rest as not imported.
    const QString line = control<QLabel>(*window, "statusPanel")->text();
    const QRegularExpression told(QStringLiteral(
        "^The game's service is not answering: the import stopped, (\\d+) divisions? (?:was|were) not "
        "imported\\. Try again later\\. Added 0 teams(?:; (\\d+) divisions? could not be downloaded)?\\.$"));
    const QRegularExpressionMatch match = told.match(line);
    ASSERT_TRUE(match.hasMatch()) << line.toStdString();
    EXPECT_EQ(match.captured(1).toInt() + match.captured(2).toInt(), 8) << line.toStdString();
    EXPECT_GE(match.captured(1).toInt(), 1) << "the breaker, not the attempts, ended the import";
    EXPECT_EQ(window.teamNames(), ExpectedTeamNames({12})) << "the rows kept";
}

TEST(ServicePace, ADivisionRefusedAWaitOverAMinuteIsCountedAndToldSo) {
    standin::StandinOptions options;
    options.misbehaviour.tooManyShare = 1.0;
    options.misbehaviour.busyRetryAfterSeconds = 120;
    options.misbehaviour.drawnForFiles = {"leaguedetails"};
    standin::StandinServer standin(options);
    ASSERT_GT(standin.start(0), 0);
    WindowUnderTest window(standin.baseAddress(), 4);
    window.useRetries(2);
    window.logIn();
    ASSERT_EQ(window.controlFlags(), kLoggedInFlags);
    window.importDivisions(QStringLiteral("12"));
    EXPECT_EQ(control<QLabel>(*window, "statusPanel")->text(),
              QStringLiteral(
                  "Added 0 teams; 1 division could not be downloaded; 1 request was not tried again: the "
                  "service asked to wait more than a minute."));
}

}  // namespace
}  // namespace brantolo::faults
