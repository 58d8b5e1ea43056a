// The gate of a service as a table of events and times on an injected clock: when it shuts and
// for how long, how it opens and widens, the breaker, the retry budget and what the status line
// reads of it. What the engine sends through it is tested against loopback peers in retry_test.
#include "service/service_gate.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace brantolo {
namespace {

using namespace std::chrono_literals;
using service::AttemptOutcome;
using service::FailureKind;
using service::ServiceGate;
using Admission = ServiceGate::Admission;

const AttemptOutcome kFine{std::nullopt, 200};
const AttemptOutcome kRefused{FailureKind::Refused};

AttemptOutcome tooMany(std::optional<std::chrono::seconds> after) {
    return {std::nullopt, 429, after};
}

class GateTable : public ::testing::Test {
protected:
    // Queues a first attempt, as a request that found no room; its admission is kept by name.
    void queue(const std::string& name, std::chrono::milliseconds notBefore = 0ms, int attempt = 1) {
        gate.wait(this, t + notBefore, t + ServiceGate::kRetryBudget, attempt, 3,
                  [this, name](Admission admission) { admitted.emplace_back(name, admission); });
    }
    void pass(std::chrono::milliseconds time) {
        t += time;
        gate.pump();
    }

    ServiceGate::Clock::time_point t{std::chrono::hours(1)};
    ServiceGate gate{[this] { return t; }};
    std::vector<std::pair<std::string, Admission>> admitted;
};

TEST_F(GateTable, ATooManyShutsTheGateForTheWaitAskedThenItOpensOneAtATimeAndWidens) {
    gate.setWidest(4);
    for (int n = 0; n < 4; ++n) ASSERT_TRUE(gate.enter());
    EXPECT_FALSE(gate.enter()) << "no more than the widest at once";
    EXPECT_FALSE(gate.left(tooMany(30s), 30s));
    EXPECT_FALSE(gate.enter()) << "shut for everyone, with room on the wire";
    ServiceGate::State shut = gate.state();
    EXPECT_EQ(shut.why, ServiceGate::Why::AskedToWait);
    EXPECT_EQ(shut.asked, 30s);
    EXPECT_EQ(shut.opensIn, 30s);
    for (int n = 0; n < 3; ++n) gate.left(kFine, std::nullopt);  // the rest of those in flight
    queue("a");
    queue("b");
    pass(29'999ms);
    EXPECT_TRUE(admitted.empty()) << "nothing goes before the wait is over";
    EXPECT_FALSE(gate.enter());
    pass(1ms);
    ASSERT_EQ(admitted.size(), 1U) << "one at a time once it opens";
    EXPECT_EQ(admitted[0], std::make_pair(std::string("a"), Admission::Send));
    EXPECT_EQ(gate.state().why, ServiceGate::Why::Open);
    EXPECT_EQ(gate.width(), 1);
    gate.left(kFine, std::nullopt);
    gate.pump();
    ASSERT_EQ(admitted.size(), 2U);
    EXPECT_EQ(admitted[1].first, "b");
    gate.left(kFine, std::nullopt);
    // Widens by one per ten answers not refused since it shut (the three in flight, a and b so
    // far), up to the widest.
    const struct {
        int answers;
        int width;
    } widening[] = {{9, 1}, {10, 2}, {19, 2}, {20, 3}, {30, 4}, {60, 4}};
    int answered = 5;
    for (const auto& w : widening) {
        for (; answered < w.answers; ++answered) {
            ASSERT_TRUE(gate.enter());
            gate.left(kFine, std::nullopt);
        }
        EXPECT_EQ(gate.width(), w.width) << w.answers << " answers";
    }
}

TEST_F(GateTable, ABusyAnswerWithoutAWaitShutsItForTheBackoffAndALaterLongerWaitExtendsIt) {
    ASSERT_TRUE(gate.enter());
    ASSERT_TRUE(gate.enter());
    gate.left({std::nullopt, 503}, 1'100ms);
    EXPECT_EQ(gate.state().why, ServiceGate::Why::NotAnswering);
    EXPECT_EQ(gate.state().asked, std::nullopt);
    gate.left(tooMany(4s), 4'500ms);
    EXPECT_EQ(gate.state().why, ServiceGate::Why::AskedToWait);
    EXPECT_EQ(gate.state().opensIn, 4'500ms);
    pass(1'200ms);
    EXPECT_FALSE(gate.enter()) << "the longer wait holds";
    // An answer that asks for less does not shorten it.
    t += 4s;
    EXPECT_TRUE(gate.enter());
    gate.left(tooMany(std::nullopt), 1s);
    EXPECT_FALSE(gate.enter());
    EXPECT_EQ(gate.state().why, ServiceGate::Why::AskedToWait) << "a 429 asks to wait even without a time";
}

TEST_F(GateTable, AWaitAskedIsNeverCutShortWhateverWaitTheCallerChose) {
    // The retry rule's wait, none (the request is not tried again), or one shorter than asked.
    const struct {
        std::optional<std::chrono::milliseconds> retryWait;
        std::chrono::milliseconds least;
        std::chrono::milliseconds most;
    } cases[] = {{2'300ms, 2'300ms, 2'300ms}, {std::nullopt, 2s, 2'400ms}, {1'600ms, 2s, 2s}};
    for (const auto& c : cases) {
        ServiceGate fresh{[this] { return t; }};
        ASSERT_TRUE(fresh.enter());
        fresh.left(tooMany(2s), c.retryWait);
        EXPECT_GE(fresh.state().opensIn, c.least);
        EXPECT_LE(fresh.state().opensIn, c.most);
    }
}

TEST_F(GateTable, TenTransientFailuresInARowTripTheBreakerAndFailEveryWaitingRequest) {
    gate.begin();
    queue("waiting", 10s, 2);
    for (int n = 1; n <= 9; ++n) {
        ASSERT_TRUE(gate.enter());
        EXPECT_FALSE(gate.left(kRefused, std::nullopt)) << n;
    }
    ASSERT_TRUE(gate.enter());
    gate.left(kFine, std::nullopt);
    EXPECT_EQ(gate.state().failuresInARow, 0) << "an accepted answer breaks the row";
    for (int n = 1; n <= 9; ++n) {
        ASSERT_TRUE(gate.enter());
        ASSERT_FALSE(gate.left(kRefused, std::nullopt));
    }
    ASSERT_TRUE(gate.enter());
    EXPECT_TRUE(gate.left(kRefused, std::nullopt)) << "the tenth in a row";
    EXPECT_TRUE(admitted.empty()) << "called back from the gate's timer, never from within";
    gate.pump();
    ASSERT_EQ(admitted.size(), 1U);
    EXPECT_EQ(admitted[0], std::make_pair(std::string("waiting"), Admission::Broken));
    EXPECT_EQ(gate.state().failuresInARow, 0);
}

// Attempts still on the wire when the breaker trips come back one by one: a transient failure
// among them is stopped with the rest and starts no new row; an answer is taken as usual.
TEST_F(GateTable, AnAttemptOnTheWireWhenTheBreakerTripsIsStoppedWithTheRest) {
    gate.begin();
    ASSERT_TRUE(gate.enter());
    ASSERT_TRUE(gate.enter());
    const std::uint64_t before = gate.trips();
    for (int n = 1; n <= 9; ++n) {
        ASSERT_TRUE(gate.enter());
        ASSERT_FALSE(gate.left(kRefused, std::nullopt, gate.trips()));
    }
    ASSERT_TRUE(gate.enter());
    EXPECT_TRUE(gate.left(kRefused, std::nullopt, gate.trips())) << "the tenth in a row";
    EXPECT_EQ(gate.trips(), before + 1);
    EXPECT_TRUE(gate.left(kRefused, std::nullopt, before)) << "sent before the trip";
    EXPECT_EQ(gate.state().failuresInARow, 0);
    EXPECT_FALSE(gate.left(kFine, std::nullopt, before));
    // Sent after the trip: a failure counts again.
    gate.pump();
    EXPECT_EQ(gate.trips(), before + 1);
    ASSERT_TRUE(gate.enter());
    EXPECT_FALSE(gate.left(kRefused, std::nullopt, gate.trips()));
    EXPECT_EQ(gate.state().failuresInARow, 1);
}

TEST_F(GateTable, TwoMinutesWithoutAnAcceptedAnswerWhileRequestsAreOutTripTheBreaker) {
    gate.begin();
    ASSERT_TRUE(gate.enter());
    gate.left({std::nullopt, 503, 59s}, 59s);
    queue("retry", 59s, 2);
    pass(59s);
    ASSERT_EQ(admitted.size(), 1U);
    gate.left({std::nullopt, 503, 59s}, 59s);
    queue("retry again", 70s, 3);
    pass(60s);
    EXPECT_EQ(admitted.size(), 1U) << "119 s: not yet";
    pass(1s);
    ASSERT_EQ(admitted.size(), 2U);
    EXPECT_EQ(admitted[1], std::make_pair(std::string("retry again"), Admission::Broken));
    EXPECT_EQ(gate.trips(), 1U);
    // Silence without a request outstanding is no failure.
    gate.end();
    pass(3min);
    queue("later", 0ms);
    pass(0ms);
    ASSERT_EQ(admitted.size(), 3U);
    EXPECT_EQ(admitted[2].second, Admission::Send);
}

TEST_F(GateTable, ARequestWhoseBudgetIsSpentAtTheShutGateIsGivenUp) {
    ASSERT_TRUE(gate.enter());
    gate.left(tooMany(60s), 60s);
    gate.wait(this, t, t + 30s, 2, 3, [this](Admission a) { admitted.emplace_back("short budget", a); });
    pass(30s);
    ASSERT_EQ(admitted.size(), 1U);
    EXPECT_EQ(admitted[0].second, Admission::OutOfTime);
}

TEST_F(GateTable, TheStateTellsTheWaitingAndTheNextAttempt) {
    gate.setWidest(2);
    queue("first", 0ms);
    queue("retry a", 4s, 2);
    queue("retry b", 2s, 3);
    ServiceGate::State s = gate.state();
    EXPECT_EQ(s.why, ServiceGate::Why::Open);
    EXPECT_EQ(s.waiting, 2);
    EXPECT_EQ(s.held, 1);
    ASSERT_TRUE(s.next);
    EXPECT_EQ(s.next->number, 3);
    EXPECT_EQ(s.next->of, 3);
    EXPECT_EQ(s.next->in, 2s);
    gate.pump();
    EXPECT_EQ(gate.state().inFlight, 1);
    EXPECT_FALSE(gate.enter() && gate.enter()) << "one place left";
    // Withdrawn tickets are never called back.
    gate.withdrawAll(this);
    pass(10s);
    EXPECT_EQ(admitted.size(), 1U);
}

}  // namespace
}  // namespace brantolo
