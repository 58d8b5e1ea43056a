// Faults of the import pipeline with several downloads in flight, each shown by a script that
// holds one answer back until the pipeline has gone ahead: a team in two divisions of one range,
// the room of parked answers given back as they are turned into rows, and an answer that ends
// the import (maintenance, a refused login, a service that does not answer) with the rows before
// it kept and nothing more sent.
#include "collect/division_import.h"
#include "collect/import_tally.h"
#include "collect/team_list.h"
#include "scripted_service.h"

#include "common/test_support.h"
#include "service/loopback_servers.h"
#include "service/transfer_engine.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <algorithm>
#include <condition_variable>
#include <mutex>

namespace brantolo {
namespace {

using namespace std::chrono_literals;
using test::ScriptedService;

std::string squad(const std::string& teamId) {
    test::PlayerValues player;
    player.playerId = teamId + "01";
    return test::PlayersDocument({player});
}

// Lets a script's answer wait until a request the test names has arrived (or a deadline passed).
class Gate final {
public:
    void seen(const std::string& entry) {
        const std::lock_guard lock(mutex_);
        seen_.push_back(entry);
        changed_.notify_all();
    }
    void waitFor(const std::string& entry) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, 10s,
                          [&] { return std::find(seen_.begin(), seen_.end(), entry) != seen_.end(); });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> seen_;
};

std::string idOf(const ScriptedService::Request& request) {
    for (const char* key : {"teamId", "leagueLevelUnitID"})
        if (const auto found = request.query.find(key); found != request.query.end()) return found->second;
    return {};
}

struct Import {
    explicit Import(const QString& server, int parallel) : grids(server) {
        context.transfers = &engine;
        context.maxParallel = parallel;
    }
    std::vector<std::string> teamKeys() const {
        std::vector<std::string> keys;
        for (int r = 0; r < grids.teams.count(); ++r) keys.push_back(grids.teams.key(r).toStdString());
        return keys;
    }
    test::ImportGrids grids;
    service::TransferEngine engine{grids.session};
    collect::ImportContext context = grids.context();
    collect::ImportTally tally;
};

// Team 777 plays in divisions 1 and 3. Division 1's league answer waits until division 3's league
// was asked for, so that division 3's teams may be known first: one download at a time adds 777
// in division 1, so must this, downloading it once.
TEST(PipelineFaults, ATeamInTwoDivisionsIsAddedWhereOneDownloadAtATimeAddsIt) {
    Gate gate;
    ScriptedService service([&gate](const ScriptedService::Request& request) {
        const std::string id = idOf(request);
        gate.seen(request.file + " " + id);
        if (request.file == "players") return squad(id);
        if (id == "1") {
            gate.waitFor("leaguedetails 3");
            return test::LeagueDocument({{"101", "a"}, {"777", "x"}});
        }
        if (id == "2") return test::LeagueDocument({{"201", "b"}, {"202", "c"}});
        return test::LeagueDocument({{"777", "x"}, {"302", "d"}});
    });
    Import import(service.serverName(), 4);
    collect::AddDivisionRange(import.context, {1, 3}, {}, import.tally);
    EXPECT_EQ(import.teamKeys(), (std::vector<std::string>{"#101", "#777", "#201", "#202", "#302"}));
    EXPECT_EQ(import.tally.teamsAdded, 5);
    EXPECT_EQ(import.tally.teamsAlreadyListed, 1);
    const std::vector<std::string> log = service.requestLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "players 777"), 1) << "downloaded once, for both places";
}

// Team 1's squad waits until the pipeline has filled its room with parked answers (it is then
// the only download in flight). Each of those turned into rows frees room at once: while squads
// are left to send, turning a parked answer into rows never leaves nothing in flight.
TEST(PipelineFaults, ParkedAnswersTurnedIntoRowsGiveTheirRoomToTheNextDownloads) {
    Gate gate;
    constexpr int kTeams = 60;  // well beyond the room of two downloads in flight
    ScriptedService service([&gate](const ScriptedService::Request& request) {
        const std::string id = idOf(request);
        gate.seen(request.file + " " + id);
        if (request.file == "leaguedetails") {
            std::vector<std::pair<std::string, std::string>> teams;
            for (int t = 1; t <= kTeams; ++t) teams.emplace_back(std::to_string(100 + t), "t");
            return test::LeagueDocument(teams);
        }
        if (id == "101") gate.waitFor("released");
        return squad(id);
    });
    Import import(service.serverName(), 2);
    const auto squadsAsked = [&service] {
        const std::vector<std::string> log = service.requestLog();
        return int(std::count_if(log.begin(), log.end(),
                                 [](const std::string& e) { return e.rfind("players ", 0) == 0; }));
    };
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (squadsAsked() < 2 || import.engine.inFlight() != 1) return;
        watch.stop();
        gate.seen("released");
    });
    watch.start();
    int checked = 0;
    collect::DivisionHooks hooks;
    hooks.teamDone = [&] {
        if (squadsAsked() >= kTeams) return;  // nothing left that could be in flight
        ++checked;
        EXPECT_GT(import.engine.inFlight(), 0) << "after team " << import.tally.teamsAdded;
    };
    collect::AddDivision(import.context, 1, hooks, import.tally);
    gate.seen("released");
    ASSERT_EQ(import.tally.teamsAdded, kTeams);
    EXPECT_GT(checked, 10)
        << "the room filled up, so squads were left to send while parked answers became rows";
}

struct StopCase {
    const char* name;
    std::string answer;  // what the fourth squad is answered with
    int status;
    collect::ImportStop stop;
    const char* line;
};

// The fourth squad of division 2 ends the import: the rows before it stay, nothing is sent after
// it arrived, and the line tells why and what was left out.
TEST(PipelineFaults, AnAnswerThatEndsTheImportKeepsTheRowsBeforeItAndSendsNothingMore) {
    const auto document = [](int code) {
        return "<HattrickData><Error>e</Error><ErrorCode>" + std::to_string(code) +
               "</ErrorCode></HattrickData>";
    };
    const StopCase cases[] = {
        {"maintenance", document(90), 200, collect::ImportStop::Maintenance,
         "The game's service is down for maintenance: the import stopped, 4 divisions were not imported. Try "
         "again later. Added 11 teams."},
        {"login refused", document(0), 200, collect::ImportStop::LoginRefused,
         "The game no longer accepts the login: the import stopped, 4 divisions were not imported. Log out "
         "and "
         "log in again. Added 11 teams."},
        {"401", "Unauthorized", 401, collect::ImportStop::LoginRefused, nullptr},
        {"503 after the last attempt", "Busy", 503, collect::ImportStop::NotAnswering,
         "The game's service is not answering: the import stopped, 4 divisions were not imported. Try again "
         "later. Added 11 teams."},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::atomic<int> afterStop{0};
        std::atomic<bool> stopSent{false};
        test::LoopbackServer server;
        server.http().Get(R"(/Common/chpp/.*)",
                          [&](const httplib::Request& request, httplib::Response& response) {
                              if (stopSent) ++afterStop;
                              const std::string file = request.get_param_value("file");
                              if (file == "leaguedetails") {
                                  const std::string d = request.get_param_value("leagueLevelUnitID");
                                  std::vector<std::pair<std::string, std::string>> teams;
                                  for (int t = 1; t <= 8; ++t)
                                      teams.emplace_back(d + "0" + std::to_string(t), "t");
                                  response.set_content(test::LeagueDocument(teams), "text/xml");
                                  return;
                              }
                              const std::string team = request.get_param_value("teamId");
                              if (team == "204") {
                                  stopSent = true;
                                  response.status = c.status;
                                  response.set_content(c.answer, "text/xml");
                                  return;
                              }
                              response.set_content(squad(team), "text/xml");
                          });
        server.start();
        // One at a time, so that "after" is well defined.
        Import import(server.base(), 1);
        collect::AddDivisionRange(import.context, {1, 5}, {}, import.tally);
        EXPECT_EQ(import.tally.stop, c.stop);
        EXPECT_EQ(import.tally.teamsAdded, 8 + 3);
        EXPECT_EQ(import.grids.teams.count(), 8 + 3) << "the refused team is not listed";
        EXPECT_EQ(import.tally.divisionsNotImported, 4);
        EXPECT_EQ(afterStop, 0);
        if (c.line) {
            EXPECT_EQ(collect::ImportSummary(import.tally), QString::fromLatin1(c.line));
        }
    }
}

// With downloads in flight, maintenance stops every one of them at once; the rows are still made
// strictly in import order up to the first answer that did not come.
TEST(PipelineFaults, MaintenanceWithDownloadsInFlightStopsThemAllAndKeepsTheOrder) {
    ScriptedService service([](const ScriptedService::Request& request) {
        const std::string id = idOf(request);
        if (request.file == "leaguedetails") {
            std::vector<std::pair<std::string, std::string>> teams;
            for (int t = 1; t <= 8; ++t) teams.emplace_back(id + "0" + std::to_string(t), "t");
            return test::LeagueDocument(teams);
        }
        if (id == "305") return std::string("<HattrickData><ErrorCode>90</ErrorCode></HattrickData>");
        return squad(id);
    });
    Import import(service.serverName(), 4);
    collect::AddDivisionRange(import.context, {1, 20}, {}, import.tally);
    EXPECT_EQ(import.tally.stop, collect::ImportStop::Maintenance);
    const std::vector<std::string> keys = import.teamKeys();
    ASSERT_GE(keys.size(), 16U);
    ASSERT_LE(keys.size(), 20U);
    for (std::size_t k = 0; k < keys.size(); ++k)
        EXPECT_EQ(keys[k], "#" + std::to_string(int(k / 8 + 1) * 100 + int(k % 8) + 1));
    EXPECT_EQ(import.tally.divisionsNotImported, 18);
    EXPECT_EQ(import.engine.inFlight(), 0);
    const std::vector<std::string> log = service.requestLog();
    EXPECT_LT(log.size(), 40U) << "nothing like the whole range was asked for";
}

// Division 2's league answer is held until the leagues after it are in. No squad of division 3 may
// go out meanwhile: its first squad answers maintenance, which ends the sending, and one download
// at a time would have added all of division 2 before meeting it.
TEST(PipelineFaults, AHeldLeagueKeepsTheSquadsAfterItBackSoThatAHaltThereLeavesNoneOfItsTeamsOut) {
    std::mutex mutex;
    std::condition_variable releasedChanged;
    bool released = false;
    ScriptedService service([&](const ScriptedService::Request& request) {
        const std::string id = idOf(request);
        if (request.file == "leaguedetails") {
            if (id == "2") {
                std::unique_lock lock(mutex);
                releasedChanged.wait_for(lock, 20s, [&] { return released; });
            }
            std::vector<std::pair<std::string, std::string>> teams;
            for (int t = 1; t <= 8; ++t) teams.emplace_back(id + "0" + std::to_string(t), "t");
            return test::LeagueDocument(teams);
        }
        if (id == "301") return std::string("<HattrickData><ErrorCode>90</ErrorCode></HattrickData>");
        return squad(id);
    });
    Import import(service.serverName(), 4);
    const auto release = [&] {
        const std::lock_guard lock(mutex);
        released = true;
        releasedChanged.notify_all();
    };
    // Released once the held league is all that is in flight and the leagues after it were asked.
    std::vector<std::string> whileHeld;
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const std::vector<std::string> log = service.requestLog();
        if (std::find(log.begin(), log.end(), "leaguedetails 4") == log.end() ||
            import.engine.inFlight() != 1)
            return;
        watch.stop();
        whileHeld = log;
        release();
    });
    watch.start();
    collect::AddDivisionRange(import.context, {1, 5}, {}, import.tally);
    release();  // should the import have ended without it

    EXPECT_EQ(std::count_if(whileHeld.begin(), whileHeld.end(),
                            [](const std::string& entry) { return entry.rfind("players 3", 0) == 0; }),
              0);
    EXPECT_EQ(import.tally.stop, collect::ImportStop::Maintenance);
    const std::vector<std::string> keys = import.teamKeys();
    ASSERT_EQ(keys.size(), 16U);
    for (std::size_t k = 0; k < keys.size(); ++k)
        EXPECT_EQ(keys[k], "#" + std::to_string(int(k / 8 + 1) * 100 + int(k % 8) + 1));
}

}  // namespace
}  // namespace brantolo
