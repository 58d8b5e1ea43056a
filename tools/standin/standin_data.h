// The stand-in service's game world: divisions of eight teams and squads of 18 to 30 players,
// computed from the ids alone, so that every run (and every test) sees the same answers.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brantolo::standin {

inline constexpr std::int64_t kFirstDivision = 1;
inline constexpr std::int64_t kLastDivision = 9'999'999;
inline constexpr int kTeamsPerDivision = 8;
// Division d holds the teams kFirstDivisionTeamId + (d - 1) * 8 + 0..7.
inline constexpr std::int64_t kFirstDivisionTeamId = 100'000;
// Every id from 1 to kLastTeamId is a team with a squad; ids below kFirstDivisionTeamId belong to
// no division but can still be named in a team list.
inline constexpr std::int64_t kLastTeamId = kFirstDivisionTeamId + kLastDivision * kTeamsPerDivision - 1;
// Player ids are teamId * kPlayerSlotsPerTeam + slot, which keeps them unique over all teams and
// at most ten digits long.
inline constexpr int kPlayerSlotsPerTeam = 30;
inline constexpr int kMinSquad = 18;

bool IsDivision(std::int64_t divisionId);
bool IsTeam(std::int64_t teamId);

struct Division {
    std::int32_t id = 0;
    std::string name;  // "III.7": level in Roman numerals, then the series number
    int level = 0;     // 1 is the top division of its league
    std::int32_t leagueId = 0;
    std::string leagueName;  // the country the league is in
    std::int32_t countryId = 0;
};

struct Team {
    std::int32_t id = 0;
    std::string teamId;           // element text of TeamID
    std::string teamName;         // element text of TeamName, untidied
    std::int32_t divisionId = 0;  // 0 for a team below kFirstDivisionTeamId
    std::int32_t countryId = 0;
};

// One line of a division's league table.
struct TableRow {
    Team team;
    int position = 0;  // 1 to 8
    int won = 0;
    int draws = 0;
    int lost = 0;
    int goalsFor = 0;
    int goalsAgainst = 0;
    int points = 0;
};

// Name of the country with this id (1 to CountryCount()); empty for any other id.
std::string_view CountryName(std::int32_t countryId);
int CountryCount();

// The element texts the program reads of one player, exactly as the answer carries them.
struct Player {
    std::string playerId;
    std::string playerName;
    std::string countryId;
    std::string age;
    std::string tsi;     // 500 to 500 000, now and then 0
    std::string salary;  // the service's unit, tenfold the value the program shows
    std::string playerForm;
    std::string experience;
    std::string leadership;
    std::string agreeability;
    std::string aggressiveness;
    std::string honesty;
    std::string careerGoals;
    std::string specialty;       // 0 to 6, now and then 8, a number the program has no name for
    std::string transferListed;  // "True" or "False"
    std::string cards;
    std::string injuryLevel;  // -1 when not injured, now and then 999
    std::string ageDays;

    // The texts above in the order of PlayerElementNames().
    std::array<std::string, 18> elementTexts() const;
};

// "PlayerID", "PlayerName", …, "AgeDays": the 18 element names the program asks of a players
// answer, in the order it asks them.
const std::array<std::string_view, 18>& PlayerElementNames();

// Empty when the id is no division.
Division DivisionDetails(std::int64_t divisionId);
// The eight teams of a division in the order of its league table; empty when the id is no division.
std::vector<Team> TeamsOfDivision(std::int64_t divisionId);
// The same teams with their standings, best first; empty when the id is no division.
std::vector<TableRow> LeagueTable(std::int64_t divisionId);
// Match rounds the division has played, the same in every division.
inline constexpr int kPlayedRounds = 10;
// The team with this id; id 0 and an empty name when the id is no team.
Team TeamOfId(std::int64_t teamId);
// The team a manager of this division owns; id 0 and an empty name when the id is no division.
Team OwnTeamOf(std::int64_t divisionId);
// The squad of a team, 18 to 30 players; empty when the id is no team.
std::vector<Player> SquadOfTeam(std::int64_t teamId);

}  // namespace brantolo::standin
