// The status line while an import runs, and the time left from the pace of the last minute:
// tables of cases with the time given.
#include "collect/import_progress.h"
#include "collect/import_tally.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

namespace brantolo::collect {
namespace {

using namespace std::chrono_literals;
using Progress = ImportProgress;

// The count given is of units finished, while the line names the one being worked on: at(411,
// 1000) reads as "Division 412 of 1 000". Fields not set here keep their defaults, and the cases
// fill in what they need.
Progress at(std::int64_t done, std::int64_t total, Progress::Unit unit = Progress::Unit::Divisions) {
    Progress p;
    p.unit = unit;
    p.done = done;
    p.total = total;
    return p;
}

TEST(ProgressLine, TellsWhereTheImportIsAndWhatItWaitsFor) {
    // Each row pairs a state with the exact text expected. The number shown is done plus one but
    // stops at the total, so 12 of 12 does not become 13. Parts about waiting answers and time
    // left appear when their fields are set.
    const struct {
        const char* name;
        Progress progress;
        const char* line;
    } cases[] = {
        {"the first division", at(0, 1000), "Division 1 of 1 000"},
        {"with answers waiting and a pace",
         [] {
             Progress p = at(411, 1000);
             p.waitingToRetry = 3503;
             p.timeLeft = 6min + 10s;
             return p;
         }(),
         "Division 412 of 1 000 · 3 503 answers waiting to be tried again · about 6 min left"},
        {"one answer waiting",
         [] {
             Progress p = at(4, 10);
             p.waitingToRetry = 1;
             return p;
         }(),
         "Division 5 of 10 · 1 answer waiting to be tried again"},
        {"the last one stays the last", at(12, 12), "Division 12 of 12"},
        {"teams of the team list", at(11, 197, Progress::Unit::Teams), "Team 12 of 197"},
        {"a big range", at(1'234'566, 2'000'000'000), "Division 1 234 567 of 2 000 000 000"},
        {"under a minute left",
         [] {
             // Under a minute the time is told in tens of seconds, so 37 s reads as 40 s.
             Progress p = at(90, 100);
             p.timeLeft = 37s;
             return p;
         }(),
         "Division 91 of 100 · about 40 s left"},
        {"hours left",
         [] {
             // Rounding is to the minute and must carry: 9 min 50 s becomes 10 min beside the 2 h.
             Progress p = at(9, 100'000);
             p.timeLeft = 2h + 9min + 50s;
             return p;
         }(),
         "Division 10 of 100 000 · about 2 h 10 min left"},
        {"whole hours",
         [] {
             // The 10 s round away, and a minute part of zero is left out instead of reading "3 h
             // 0 min".
             Progress p = at(9, 100'000);
             p.timeLeft = 3h + 10s;
             return p;
         }(),
         "Division 10 of 100 000 · about 3 h left"},
        {"the service asked to wait",
         [] {
             Progress p = at(9, 100);
             // A hold replaces the division line altogether: the 9 of 100 set above does not show
             // in the expected text.
             p.hold = Progress::Hold::AskedToWait;
             p.asked = 30s;
             p.tryingAgainAt = QTime(14, 2, 31);
             return p;
         }(),
         "The service asked to wait 30 s; trying again at 14:02:31"},
        {"not answering",
         [] {
             Progress p = at(9, 100);
             p.hold = Progress::Hold::NotAnswering;
             p.attempt = 2;
             p.attempts = 3;
             p.attemptIn = 4s;
             return p;
         }(),
         "Not answering: attempt 2 of 3 in 4 s"},
    };
    // The expected lines hold a middle dot, which is not ASCII, so they are decoded as UTF-8
    // before comparing.
    for (const auto& c : cases) EXPECT_EQ(ProgressLine(c.progress), QString::fromUtf8(c.line)) << c.name;
}

TEST(ProgressLine, WhatTheServicesGateHoldsTheImportBackFor) {
    using Gate = service::ServiceGate;
    // A fixed time of day makes the reopening times predictable: 14:02:01 plus 28.4 s falls within
    // 14:02:29, and plus 4.2 s within 14:02:05.
    const QTime now(14, 2, 1);
    const struct {
        const char* name;
        Gate::State gate;
        const char* line;
    } cases[] = {
        {"open, answers waiting",
         [] {
             Gate::State g;
             g.waiting = 3;
             return g;
         }(),
         "Division 10 of 100 · 3 answers waiting to be tried again"},
        {"asked to wait, as named",
         [] {
             Gate::State g;
             g.why = Gate::Why::AskedToWait;
             // The wait as the service named it is what the line tells, 30 s, although 28.4 s
             // remain; the remainder goes into the time of the next try. The two waiting answers
             // are not mentioned during a hold.
             g.asked = 30s;
             g.opensIn = 28'400ms;  // of the wait asked, with jitter and the time since
             g.waiting = 2;
             return g;
         }(),
         "The service asked to wait 30 s; trying again at 14:02:29"},
        {"asked to wait without naming it: the wait left",
         [] {
             Gate::State g;
             g.why = Gate::Why::AskedToWait;
             // With no named wait, the time left stands in for it, rounded up to whole seconds:
             // 4.2 s reads as 5 s.
             g.opensIn = 4'200ms;
             return g;
         }(),
         "The service asked to wait 5 s; trying again at 14:02:05"},
        {"not answering",
         [] {
             Gate::State g;
             g.why = Gate::Why::NotAnswering;
             g.opensIn = 3'100ms;
             // Attempt 2 of 3, due in 3.1 s, which is rounded up to 4 s in the line.
             g.next = Gate::State::Attempt{2, 3, 3'100ms};
             return g;
         }(),
         "Not answering: attempt 2 of 3 in 4 s"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProgressLine(WithGate(at(9, 100), c.gate, now)), QString::fromUtf8(c.line)) << c.name;
}

TEST(ImportSummary, AStopSaysWhatWasLeft) {
    const struct {
        const char* name;
        ImportTally tally;
        const char* line;
    } cases[] = {
        {"divisions",
         [] {
             ImportTally t;
             t.stop = ImportStop::Stopped;
             t.planned = 1000;
             // The count imported is not stored but follows from the plan: 1000 planned less 588
             // left is 412.
             t.divisionsNotImported = 588;
             t.teamsAdded = 3296;
             return t;
         }(),
         "Stopped: 412 of 1 000 divisions imported; 588 left. Added 3296 teams."},
        {"teams of the team list",
         [] {
             ImportTally t;
             t.stop = ImportStop::Stopped;
             t.planned = 197;
             // Switches the summary from divisions to teams, so what is left is read from
             // teamsNotImported. 197 less 185 gives 12 imported, which takes in the 11 added and
             // the 1 that failed: a failed team counts as dealt with.
             t.plannedTeams = true;
             t.teamsNotImported = 185;
             t.teamsAdded = 11;
             t.teamsFailed = 1;
             return t;
         }(),
         "Stopped: 12 of 197 teams imported; 185 left. Added 11 teams; 1 team could not be imported."},
        {"one division",
         [] {
             ImportTally t;
             t.stop = ImportStop::Stopped;
             t.planned = 1;
             // The single division was cut short, so it counts as left and 0 of 1 are imported,
             // yet the 3 teams already added from it are still reported.
             t.divisionsNotImported = 1;
             t.teamsAdded = 3;
             return t;
         }(),
         "Stopped: 0 of 1 division imported; 1 left. Added 3 teams."},
    };
    for (const auto& c : cases) EXPECT_EQ(ImportSummary(c.tally), QString::fromUtf8(c.line)) << c.name;
}

TEST(ImportPace, TimeLeftFromThePaceOfTheLastMinute) {
    using Clock = ImportPace::Clock;
    // Times are handed in, not read from a clock, so the cases cover minutes without waiting and
    // come out the same on each run.
    const Clock::time_point t0{};
    struct Step {
        std::chrono::milliseconds at;
        // The running total at that moment, not the number finished since the step before.
        std::int64_t done;
    };
    // The time left is the work remaining divided by the pace of the last 60 s. One a second with
    // 6 of 100 done leaves 94 s. Asked at 100 s, the window reaches back to 40 s, when 10 were
    // done; 11 are done now, so one a minute for the 9 remaining gives 9 minutes. There is no
    // estimate when nothing was finished in the window, when too little time has passed, or when
    // nothing remains.
    const struct {
        const char* name;
        std::vector<Step> steps;  // after the start at t0 with 0 done
        std::chrono::milliseconds asked;
        std::int64_t total;
        std::optional<std::chrono::seconds> left;
    } cases[] = {
        {"nothing done yet", {}, 30s, 100, std::nullopt},
        {"too soon to tell", {{1s, 1}, {2s, 2}}, 3s, 100, std::nullopt},
        {"one a second", {{1s, 1}, {2s, 2}, {3s, 3}, {4s, 4}, {5s, 5}, {6s, 6}}, 6s, 100, 94s},
        {"everything done", {{6s, 10}}, 7s, 10, std::nullopt},
        // Ten in the first minute, then one a minute and a half: the first minute's pace is gone.
        {"only the last minute counts", {{1s, 5}, {2s, 10}, {90s, 11}}, 100s, 20, 9 * 60s},
        {"nothing in the last minute", {{1s, 5}, {2s, 10}}, 70s, 20, std::nullopt},
    };
    for (const auto& c : cases) {
        // A new pace for each case, so that steps recorded for one row cannot count towards the
        // next.
        ImportPace pace;
        pace.start(t0);
        for (const Step& step : c.steps) pace.record(t0 + step.at, step.done);
        // Two optionals are compared, so a row expecting no estimate fails if one of zero seconds
        // comes back.
        EXPECT_EQ(pace.timeLeft(t0 + c.asked, c.total), c.left) << c.name;
    }
}

}  // namespace
}  // namespace brantolo::collect
