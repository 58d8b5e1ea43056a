// The leagues of the stand-in's world as the current files list them (worlddetails, leaguelevels):
// a few countries, small ones and one of eleven levels, each on a block of division ids of its
// own. Within a level the ids are not one run: most of a level's divisions lie together, the
// rest were added later at the end of the league's block, as in the game. Everything is computed
// from the ids; nothing is built up front.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brantolo::standin {

struct WorldLeague {
    std::int32_t id = 0;
    std::string_view name;         // LeagueName: the country's own name for itself
    std::string_view englishName;  // EnglishName
    std::int32_t countryId = 0;    // a country of CountryName()
    std::string_view countryCode;
    std::int32_t firstDivision = 0;
    std::vector<int> levelSizes;  // divisions of level 1, 2, …
    // Each level's ids one run, level after level (the oldest leagues), instead of the split.
    bool contiguous = false;

    int levels() const { return static_cast<int>(levelSizes.size()); }
    int divisions() const;
};

// The world's leagues, by LeagueID. League 1 holds the demo user's own team.
const std::vector<WorldLeague>& WorldLeagues();
// The league with this id; none for any other id.
const WorldLeague* WorldLeagueById(std::int64_t leagueId);
// The big league of eleven levels: 1, 4, 16, 64, 256, 1024, 1024, 2048, 2048, 4096 and 4096
// divisions, 14 677 in all.
const WorldLeague& BigLeague();

// The division ids of one level (1 to levels()) in the order the game lists them: series 1 first.
// Empty for a level the league does not have.
std::vector<std::int32_t> LevelDivisions(const WorldLeague& league, int level);

struct DivisionPlace {
    const WorldLeague* league = nullptr;
    int level = 0;
    int series = 0;  // 1 to the level's size, in list order
};
// Where a division of the world's leagues is; none for an id outside them.
std::optional<DivisionPlace> PlaceOfDivision(std::int64_t divisionId);

// The data of worlddetails 1.9 (LeagueList) and of leaguelevels 1.0 for one league (LeagueID and
// LeagueLevelList), appended below a document's header.
void AppendWorldDetails(std::string& out);
void AppendLeagueLevels(std::string& out, const WorldLeague& league);

}  // namespace brantolo::standin
