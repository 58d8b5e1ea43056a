// ImportProgress: where a running import is and what it waits for, told in the status line while
// it runs; ImportPace: the time left from the pace of the last minute. Plain values with the time
// given, so that the words and the pace are tested without a clock.
#pragma once

#include "service/service_gate.h"

#include <QString>
#include <QTime>

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <utility>

namespace brantolo::collect {

struct ImportProgress {
    enum class Unit { Divisions, Teams };  // a division import (range, list, level) or the team list
    Unit unit = Unit::Divisions;
    std::int64_t done = 0;   // divisions (teams) finished, failed ones included
    std::int64_t total = 0;  // what the import set out to do
    // Share of the import done, 0 to 1: the finished divisions and the teams of the current one.
    double share = 0.0;
    int waitingToRetry = 0;                        // answers waiting to be tried again
    std::optional<std::chrono::seconds> timeLeft;  // none until there is a pace to tell

    // What the service holds the import back for.
    enum class Hold {
        None,
        AskedToWait,   // the service asked to wait (a 429, or a 503 with Retry-After)
        NotAnswering,  // it does not answer; the next attempt is waited for
    };
    Hold hold = Hold::None;
    std::chrono::seconds asked{0};  // AskedToWait: the wait it asked for
    QTime tryingAgainAt{};          // AskedToWait: the local time the requests go out again
    int attempt = 0;                // NotAnswering: the next attempt's number (2 for the first retry)
    int attempts = 0;               //   of so many
    std::chrono::seconds attemptIn{0};
};

// The status line while an import runs, for example
// "Division 412 of 1 000 · 3 503 answers waiting to be tried again · about 6 min left",
// "The service asked to wait 30 s; trying again at 14:02:31" or
// "Not answering: attempt 2 of 3 in 4 s".
QString ProgressLine(const ImportProgress& progress);

// The progress with what the service's gate holds it back for, as the gate's state told it at
// the local time now: the requests waiting to be tried again, a wait the service asked for (and
// when it ends), the next attempt at a service that does not answer.
ImportProgress WithGate(ImportProgress progress, const service::ServiceGate::State& gate, QTime now);

// A count with its thousands set apart by a space, as the status line writes them: "1 000".
QString GroupedCount(std::int64_t n);

// The pace of an import over the last minute, from the moments its count of finished divisions
// (or teams) grew.
class ImportPace final {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::seconds kWindow{60};
    // A pace needs this much time behind it, and at least one unit finished within the window.
    static constexpr std::chrono::seconds kLeast{5};

    void start(Clock::time_point now, std::int64_t done = 0);
    void record(Clock::time_point now, std::int64_t done);
    // The time the rest takes at that pace; none while there is no pace to tell.
    std::optional<std::chrono::seconds> timeLeft(Clock::time_point now, std::int64_t total) const;

private:
    std::deque<std::pair<Clock::time_point, std::int64_t>> samples_;  // oldest first
    std::int64_t done_ = 0;
};

}  // namespace brantolo::collect
