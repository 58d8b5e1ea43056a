// A scripted stand-in for the game service's data pages, on 127.0.0.1 at a free port: each test
// says what every request is answered with, and can count the requests afterwards.
#pragma once

#include "collect/team_import.h"
#include "grid/fixed_lists.h"
#include "grid/grid.h"
#include "service/cls_ht_comm.h"
#include "service/http_session.h"

#include <QString>
#include <QStringList>

#include <httplib.h>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace brantolo::test {

// The 18 element texts of one player, in the order the program asks for them.
struct PlayerValues {
    std::string playerId = "1001";
    std::string playerName = "Ann Example";
    std::string countryId = "5";
    std::string age = "17";
    std::string tsi = "12345";
    std::string salary = "12350";
    std::string playerForm = "7";
    std::string experience = "5";
    std::string leadership = "3";
    std::string agreeability = "2";
    std::string aggressiveness = "1";
    std::string honesty = "4";
    std::string careerGoals = "7";
    std::string specialty = "0";
    std::string transferListed = "False";
    std::string cards = "1";
    std::string injuryLevel = "-1";
    std::string ageDays = "5";
};

// A players answer holding the players in order.
std::string PlayersDocument(const std::vector<PlayerValues>& players);
// A league-details answer with one TeamID and TeamName per team.
std::string LeagueDocument(const std::vector<std::pair<std::string, std::string>>& idsAndNames);
// The service's answer to a data request without a valid session.
std::string ErrorDocument();

class ScriptedService final {
public:
    struct Request {
        std::string file;  // the "file" query value: players, leaguedetails, team
        std::map<std::string, std::string> query;
    };
    using Script = std::function<std::string(const Request&)>;

    explicit ScriptedService(Script script);
    ~ScriptedService();
    ScriptedService(const ScriptedService&) = delete;
    ScriptedService& operator=(const ScriptedService&) = delete;

    // "http://127.0.0.1:<port>", the value for clsHTComm::smServerName.
    QString serverName() const;
    int requestCount() const { return requests_.load(); }
    // The "file" and id query values of every request so far, as "players 123".
    std::vector<std::string> requestLog() const;

private:
    Script script_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::atomic<int> requests_{0};
    mutable std::mutex logMutex_;
    std::vector<std::string> log_;
};

// What an import works on: a data client aimed at the server and two empty grids.
struct ImportGrids {
    explicit ImportGrids(const QString& serverName) { comm.smServerName = serverName; }
    collect::ImportContext context(grid::NumberSettings numbers = grid::NumberSettings::pointDecimal()) {
        return collect::ImportContext{teams, players, comm, specialties, numbers};
    }

    service::HttpSession session;
    service::clsHTComm comm{session};
    grid::Grid teams;
    grid::Grid players;
    QStringList specialties = grid::SpecialtyNames();
};

}  // namespace brantolo::test
