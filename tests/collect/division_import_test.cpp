// Division import over a scripted service: progress through the hooks, ranges, failed divisions,
// stopping, and the order of the calls the window relies on.
#include "collect/division_import.h"
#include "collect/import_tally.h"

#include "common/test_support.h"
#include "grid/fixed_lists.h"
#include "scripted_service.h"
#include "service/http_session.h"
#include "service/transfer_engine.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <map>
#include <mutex>

namespace brantolo {
namespace {

// What the hooks saw, in order: "0" for setProgress(0), "show", "team", "events", "delete-all".
struct HookLog {
    std::vector<int> progress;
    std::vector<std::string> calls;
    int stopAfterTeams = -1;  // stopRequested answers true once this many teams are done
    int teams = 0;

    collect::DivisionHooks hooks() {
        collect::DivisionHooks h;
        h.progressMaximum = [] { return 1000; };
        h.setProgress = [this](int value) {
            progress.push_back(value);
            calls.push_back(std::to_string(value));
        };
        h.showProgress = [this] { calls.emplace_back("show"); };
        h.teamDone = [this] {
            ++teams;
            calls.emplace_back("team");
        };
        h.eventPass = [this] {
            calls.emplace_back("events");
            QCoreApplication::processEvents();  // downloads sent meanwhile go out, as in the window
        };
        h.stopRequested = [this] { return stopAfterTeams >= 0 && teams >= stopAfterTeams; };
        h.enableDeleteAll = [this] { calls.emplace_back("delete-all"); };
        return h;
    }
};

// Division d has teams d*100+1 .. d*100+teamsOf(d), each with one player.
class DivisionImport : public ::testing::Test {
protected:
    DivisionImport()
        : service_([this](const test::ScriptedService::Request& request) { return answer(request); }),
          comm_(session_) {
        comm_.smServerName = service_.serverName();
    }

    std::string answer(const test::ScriptedService::Request& request) {
        if (request.file == "leaguedetails") {
            const int division = std::stoi(request.query.at("leagueLevelUnitID"));
            if (const auto special = leagueAnswers_.find(division); special != leagueAnswers_.end())
                return special->second;
            std::vector<std::pair<std::string, std::string>> teams;
            for (int i = 1; i <= teamsPerDivision_; ++i)
                teams.emplace_back(std::to_string(division * 100 + i), "fc_team " + std::to_string(i));
            return test::LeagueDocument(teams);
        }
        if (const auto special = playersAnswers_.find(request.query.at("teamId"));
            special != playersAnswers_.end())
            return special->second;
        test::PlayerValues player;
        player.playerId = request.query.at("teamId") + "0";
        return test::PlayersDocument({player});
    }

    void import(collect::IdRange range) {
        collect::ImportContext context{teams_, players_, comm_, specialties_,
                                       grid::NumberSettings::pointDecimal()};
        collect::AddDivisionRange(context, range, log_.hooks(), tally_);
    }

    int teamsPerDivision_ = 8;
    std::map<int, std::string> leagueAnswers_;
    std::map<std::string, std::string> playersAnswers_;  // by team id
    test::ScriptedService service_;
    service::HttpSession session_;
    service::clsHTComm comm_;
    grid::Grid teams_;
    grid::Grid players_;
    QStringList specialties_ = grid::SpecialtyNames();
    HookLog log_;
    collect::ImportTally tally_;
};

TEST_F(DivisionImport, EightTeamsFillTheBarInEighths) {
    import({3, 3});
    EXPECT_EQ(log_.progress, (std::vector<int>{0, 125, 250, 375, 500, 625, 750, 875, 1000}));
    ASSERT_EQ(teams_.count(), 8);
    EXPECT_EQ(teams_.key(0), QStringLiteral("#301"));
    EXPECT_EQ(teams_.text(0), QStringLiteral("FC Team 1"));  // league names are tidied
    EXPECT_EQ(players_.count(), 8);
    EXPECT_EQ(tally_.teamsAdded, 8);
    // The bar is shown after its value is 0; each team: value, header counts, events.
    const std::vector<std::string> start{"0", "show", "events", "125", "team", "events", "250"};
    EXPECT_EQ(std::vector<std::string>(log_.calls.begin(), log_.calls.begin() + 7), start);
    EXPECT_EQ(log_.calls.back(), "delete-all");
    EXPECT_EQ(std::count(log_.calls.begin(), log_.calls.end(), "events"), 9);
}

TEST_F(DivisionImport, ThreeTeamsRoundHalvesToEven) {
    teamsPerDivision_ = 3;
    import({1, 1});
    EXPECT_EQ(log_.progress, (std::vector<int>{0, 333, 667, 1000}));
}

TEST_F(DivisionImport, RangeImportsAscendingAndTheBarShowsTheShareDone) {
    teamsPerDivision_ = 2;
    import({12, 14});
    EXPECT_EQ(service_.requestLog(),
              (std::vector<std::string>{"leaguedetails 12", "players 1201", "players 1202",
                                        "leaguedetails 13", "players 1301", "players 1302",
                                        "leaguedetails 14", "players 1401", "players 1402"}));
    // The share of the whole range: each division a third, each team half of that.
    EXPECT_EQ(log_.progress, (std::vector<int>{0, 167, 333, 333, 500, 667, 667, 833, 1000}));
    EXPECT_EQ(std::count(log_.calls.begin(), log_.calls.end(), "delete-all"), 3);
}

TEST_F(DivisionImport, ListImportsInItsOwnOrderAsRangesOfItsIds) {
    teamsPerDivision_ = 2;
    leagueAnswers_[7] = test::ErrorDocument();
    collect::ImportContext context{teams_, players_, comm_, specialties_,
                                   grid::NumberSettings::pointDecimal()};
    collect::AddDivisions(context, collect::DivisionIds({14, 7, 12}), log_.hooks(), tally_);
    EXPECT_EQ(service_.requestLog(),
              (std::vector<std::string>{"leaguedetails 14", "players 1401", "players 1402", "leaguedetails 7",
                                        "leaguedetails 12", "players 1201", "players 1202"}));
    // The division that failed is a third of the list done, with no bar of its own.
    EXPECT_EQ(log_.progress, (std::vector<int>{0, 167, 333, 667, 833, 1000}));
    EXPECT_EQ(std::count(log_.calls.begin(), log_.calls.end(), "delete-all"), 3);
    ASSERT_EQ(tally_.refusals.size(), 1U);  // the error document
    EXPECT_EQ(tally_.refusals[0].divisions, 1);
    ASSERT_EQ(teams_.count(), 4);
    EXPECT_EQ(teams_.key(0), QStringLiteral("#1401"));
    EXPECT_EQ(teams_.key(3), QStringLiteral("#1202"));
}

TEST_F(DivisionImport, FirstAboveLastImportsNothing) {
    import({14, 12});
    EXPECT_EQ(service_.requestCount(), 0);
    EXPECT_TRUE(log_.calls.empty());
}

TEST_F(DivisionImport, SameDivisionTwiceAddsNoSecondRowAndRefillsTheBar) {
    import({5, 5});
    import({5, 5});
    EXPECT_EQ(teams_.count(), 8);
    EXPECT_EQ(players_.count(), 8);
    EXPECT_EQ(tally_.teamsAdded, 8);
    EXPECT_EQ(tally_.teamsAlreadyListed, 8);
    EXPECT_EQ(log_.progress.size(), 18U);
    EXPECT_EQ(log_.progress[9], 0);
    EXPECT_EQ(log_.progress.back(), 1000);
    EXPECT_EQ(service_.requestCount(), 8 + 1 + 1);  // the second pass downloads the league only
}

TEST_F(DivisionImport, UnreadableLeagueDetailsSkipTheDivisionAndTheRangeGoesOn) {
    teamsPerDivision_ = 1;
    leagueAnswers_[2] = "<html>Bad gateway</html>";
    leagueAnswers_[3] = test::ErrorDocument();
    leagueAnswers_[4] =
        "<HattrickData><TeamID>1</TeamID><TeamName>a</TeamName><TeamName>b</TeamName></HattrickData>";
    import({1, 5});
    EXPECT_EQ(tally_.divisionsFailed, 2);
    ASSERT_EQ(tally_.refusals.size(), 1U);  // the error document, told by its meaning
    EXPECT_EQ(tally_.refusals[0].divisions, 1);
    EXPECT_EQ(tally_.teamsAdded, 2);
    ASSERT_EQ(teams_.count(), 2);
    EXPECT_EQ(teams_.key(0), QStringLiteral("#101"));
    EXPECT_EQ(teams_.key(1), QStringLiteral("#501"));
}

// The game's "does not exist" documents (50 a team, 57 a league, 58 a division) are counted
// apart, not as failures or refusals; another number is a refusal told by its meaning.
TEST_F(DivisionImport, DivisionsAndTeamsTheGameSaysDoNotExistAreCountedApart) {
    const auto errorDocument = [](int code) {
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?><HattrickData><Error>Not there</Error>"
               "<ErrorCode>" +
               std::to_string(code) + "</ErrorCode></HattrickData>";
    };
    teamsPerDivision_ = 2;
    leagueAnswers_[2] = errorDocument(58);
    leagueAnswers_[3] = errorDocument(57);
    playersAnswers_["402"] = errorDocument(50);
    playersAnswers_["501"] = errorDocument(6);
    import({1, 5});
    EXPECT_EQ(tally_.divisionsMissing, 2);
    EXPECT_EQ(tally_.teamsMissing, 1);
    EXPECT_EQ(tally_.divisionsFailed, 0);
    EXPECT_EQ(tally_.teamsFailed, 0);
    ASSERT_EQ(tally_.refusals.size(), 1U);
    EXPECT_EQ(tally_.refusals[0].teams, 1);
    EXPECT_EQ(tally_.teamsAdded, 4);
    EXPECT_EQ(
        collect::ImportSummary(tally_),
        QStringLiteral("Added 4 teams; 2 divisions do not exist; 1 team does not exist; 1 team refused: "
                       "the game asks for a supporter's account."));
}

TEST_F(DivisionImport, DivisionWithoutTeamsShowsTheBarAtZero) {
    leagueAnswers_[9] = "<HattrickData><LeagueLevelUnitID>9</LeagueLevelUnitID></HattrickData>";
    import({9, 9});
    EXPECT_EQ(log_.calls, (std::vector<std::string>{"0", "show", "events", "delete-all"}));
    EXPECT_EQ(tally_.divisionsFailed, 0);
    EXPECT_EQ(teams_.count(), 0);
}

TEST_F(DivisionImport, TeamIdThatIsNoNumberFailsThatTeamOnly) {
    leagueAnswers_[6] = test::LeagueDocument({{"601", "a"}, {"six", "b"}, {"603", "c"}});
    import({6, 6});
    EXPECT_EQ(tally_.teamsAdded, 2);
    EXPECT_EQ(tally_.teamsFailed, 1);
    EXPECT_EQ(log_.progress, (std::vector<int>{0, 333, 667, 1000}));
    EXPECT_EQ(teams_.count(), 2);
}

TEST_F(DivisionImport, StopRequestEndsTheImportAfterTheCurrentTeam) {
    log_.stopAfterTeams = 11;
    import({1, std::numeric_limits<std::int32_t>::max()});
    EXPECT_EQ(teams_.count(), 11);
    EXPECT_EQ(log_.calls.back(), "delete-all");  // the division cut short still enables Delete all
    EXPECT_EQ(service_.requestLog().back(), "players 203");
}

TEST_F(DivisionImport, StopRequestEndsARangeOfEmptyDivisions) {
    teamsPerDivision_ = 0;
    collect::DivisionHooks hooks;
    hooks.stopRequested = [this] { return service_.requestCount() >= 3; };
    collect::ImportContext context{teams_, players_, comm_, specialties_,
                                   grid::NumberSettings::pointDecimal()};
    collect::AddDivisionRange(context, {1, std::numeric_limits<std::int32_t>::max()}, hooks, tally_);
    EXPECT_EQ(service_.requestCount(), 3);
}

TEST_F(DivisionImport, RangeEndingAtTheLargestIdEnds) {
    teamsPerDivision_ = 0;
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    import({kMax - 1, kMax});
    EXPECT_EQ(service_.requestLog(),
              (std::vector<std::string>{"leaguedetails 2147483646", "leaguedetails 2147483647"}));
}

TEST_F(DivisionImport, EmptyHooksAreAllowed) {
    teamsPerDivision_ = 2;
    collect::ImportContext context{teams_, players_, comm_, specialties_,
                                   grid::NumberSettings::pointDecimal()};
    collect::AddDivision(context, 4, collect::DivisionHooks{}, tally_);
    EXPECT_EQ(teams_.count(), 2);
}

// One squad of a range held back by the service: the import goes on sending what follows only
// up to its bound of downloads sent and not yet turned into rows (8 x the width, the leagues read
// ahead among them), rather than downloading the range ahead into memory. Once the squad comes,
// the import ends as if nothing had been held.
TEST_F(DivisionImport, AHeldSquadHoldsTheDownloadsAheadWithinTheBound) {
    constexpr int kWidth = 4;
    constexpr int kDivisions = 30;
    const std::string held = "101";  // the first squad of the range
    std::mutex mutex;
    std::condition_variable releasedChanged;
    bool released = false;
    test::ScriptedService service([&](const test::ScriptedService::Request& request) {
        if (request.file == "leaguedetails") {
            const int division = std::stoi(request.query.at("leagueLevelUnitID"));
            std::vector<std::pair<std::string, std::string>> teams;
            for (int i = 1; i <= 8; ++i) teams.emplace_back(std::to_string(division * 100 + i), "team");
            return test::LeagueDocument(teams);
        }
        if (request.query.at("teamId") == held) {
            std::unique_lock lock(mutex);
            releasedChanged.wait_for(lock, std::chrono::seconds(20), [&] { return released; });
        }
        test::PlayerValues player;
        player.playerId = request.query.at("teamId") + "0";
        return test::PlayersDocument({player});
    });
    test::ImportGrids grids(service.serverName());
    service::TransferEngine engine(grids.session);
    collect::ImportContext context = grids.context();
    context.transfers = &engine;
    context.maxParallel = kWidth;

    // Answers other than the held one come at once, and each lets the import send the next
    // download; once the held squad is the only one in flight, nothing more will be sent until
    // it comes. Then the requests so far are counted and the squad released.
    int seenWhileHeld = -1;
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const std::vector<std::string> log = service.requestLog();
        const bool heldIn = std::find(log.begin(), log.end(), "players " + held) != log.end();
        if (!heldIn || engine.inFlight() != 1) return;
        watch.stop();
        seenWhileHeld = int(log.size());
        const std::lock_guard lock(mutex);
        released = true;
        releasedChanged.notify_all();
    });
    watch.start();
    collect::ImportTally tally;
    collect::AddDivisionRange(context, {1, kDivisions}, {}, tally);
    {
        const std::lock_guard lock(mutex);
        released = true;  // should the import have ended without releasing it
        releasedChanged.notify_all();
    }

    // The league of the first division, turned into its teams, and no more than the bound and the
    // two leagues read ahead of the first whose teams are not known.
    EXPECT_GT(seenWhileHeld, kWidth);
    EXPECT_LE(seenWhileHeld, 1 + 8 * kWidth + 2);
    EXPECT_EQ(tally.teamsAdded, kDivisions * 8);
    EXPECT_EQ(tally.divisionsFailed + tally.teamsFailed, 0);
    EXPECT_EQ(grids.teams.key(0), QStringLiteral("#101"));
    EXPECT_EQ(grids.players.count(), kDivisions * 8);
}

TEST_F(DivisionImport, UnreachableServiceCountsEveryDivisionFailed) {
    const test::RefusingPort refusing;
    test::ImportGrids grids(refusing.address());
    collect::ImportContext context = grids.context();
    collect::ImportTally tally;
    int deleteAll = 0;
    collect::DivisionHooks hooks;
    hooks.enableDeleteAll = [&deleteAll] { ++deleteAll; };
    collect::AddDivisionRange(context, {1, 3}, hooks, tally);
    EXPECT_EQ(tally.divisionsFailed, 3);
    EXPECT_EQ(deleteAll, 3);
    EXPECT_EQ(grids.teams.count(), 0);
}

}  // namespace
}  // namespace brantolo
