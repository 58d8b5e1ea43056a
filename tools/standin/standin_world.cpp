/*
 * Keeps a fixed table of leagues and turns it both ways: from a league and level to division ids,
 * and from a division id back to league, level and series. The table is built on first use and not
 * changed afterwards, so the pointers and references handed out stay valid for later calls.
 * LevelDivisions and PlaceOfDivision apply the same id layout in opposite directions and must be
 * changed together. The two Append functions write the table as XML text onto the end of the
 * caller's string, taking ids and counts from that same table.
 */
#include "standin_world.h"

#include "standin_data.h"
#include "standin_documents.h"

#include <numeric>

namespace brantolo::standin {

namespace {

// Of a level of n divisions in a split league, n / 4 were added later, after every level's
// first part.
int laterPart(int size) {
    // Rounds down, so a level of one division has no later part: 1 gives 0, 4 gives 1, 16 gives 4.
    return size / 4;
}

// Each league owns the ids from firstDivision up to firstDivision + divisions() - 1, and these
// blocks must not overlap, because PlaceOfDivision takes the first league that matches. Gaps are
// fine: ids in them belong to no league. The order here is also the order in the worlddetails
// list.
std::vector<WorldLeague> makeLeagues() {
    std::vector<WorldLeague> leagues;
    // The demo user's league, as the password profile's world has it: ids 1 to 1365, level by level.
    leagues.push_back({1, "Sverige", "Sweden", 1, "SE", 1, {1, 4, 16, 64, 256, 1024}, true});
    // The sizes add up to 14 677, so the block runs from 2731 to 17 407 and ends before the next
    // league's 17 746.
    leagues.push_back({3,
                       "Deutschland",
                       "Germany",
                       3,
                       "DE",
                       2731,
                       {1, 4, 16, 64, 256, 1024, 1024, 2048, 2048, 4096, 4096},
                       false});
    leagues.push_back({11, "Ísland", "Iceland", 11, "IS", 17'746, {1, 4, 16}, false});
    leagues.push_back({30, "Slovenija", "Slovenia", 30, "SI", 19'111, {1, 4, 16, 64}, false});
    leagues.push_back({26, "Nippon", "Japan", 26, "JP", 20'476, {1, 4, 16}, false});
    // A name longer than the closed Country box, as many of the game's are.
    leagues.push_back({51, "Magyarország", "Hungary", 18, "HU", 21'841, {1, 4, 16}, false});
    return leagues;
}

void element(std::string& out, std::string_view name, std::string_view value) {
    // An empty value becomes a self-closing tag instead of an open and close pair.
    if (value.empty()) {
        out.append("<").append(name).append(" />");
        return;
    }
    out.append("<").append(name).append(">");
    // Only the value is escaped; name goes out as it stands, so it must be a valid tag name.
    AppendEscaped(out, value);
    out.append("</").append(name).append(">");
}

void element(std::string& out, std::string_view name, std::int64_t value) {
    element(out, name, std::to_string(value));
}

}  // namespace

int WorldLeague::divisions() const {
    return std::accumulate(levelSizes.begin(), levelSizes.end(), 0);
}

const std::vector<WorldLeague>& WorldLeagues() {
    // Built once, on the first call. DivisionPlace and WorldLeagueById hand out pointers into this
    // vector, so it must never grow or be reordered.
    static const std::vector<WorldLeague> leagues = makeLeagues();
    return leagues;
}

const WorldLeague* WorldLeagueById(std::int64_t leagueId) {
    for (const WorldLeague& league : WorldLeagues())
        if (league.id == leagueId) return &league;
    return nullptr;
}

const WorldLeague& BigLeague() {
    // Dereferenced without a check: makeLeagues must keep a league with id 3.
    return *WorldLeagueById(3);
}

std::vector<std::int32_t> LevelDivisions(const WorldLeague& league, int level) {
    std::vector<std::int32_t> ids;
    // Must come before the lookup below, which would otherwise index outside levelSizes.
    if (level < 1 || level > league.levels()) return ids;
    const auto size = static_cast<std::size_t>(level - 1);
    const int n = league.levelSizes[size];
    ids.reserve(static_cast<std::size_t>(n));
    if (league.contiguous) {
        const int before =
            std::accumulate(league.levelSizes.begin(), league.levelSizes.begin() + level - 1, 0);
        for (int k = 0; k < n; ++k) ids.push_back(league.firstDivision + before + k);
        return ids;
    }
    // Split layout: the first parts of all levels come first, then the later parts of all levels,
    // each in level order. League 11 starts at 17 746 with sizes 1, 4 and 16, whose first parts
    // are 1, 3 and 12 and later parts 0, 1 and 4. Level 3 is therefore 17 750 to 17 761, followed
    // by 17 763 to 17 766.
    int firstParts = 0;  // ids of the first parts of the levels above, and of all levels
    int laterParts = 0;  // ids of the later parts of the levels above
    int allFirst = 0;
    for (int l = 0; l < league.levels(); ++l) {
        const int s = league.levelSizes[static_cast<std::size_t>(l)];
        // Summed over every level, not just those above, since the later parts start only after
        // the last first part.
        allFirst += s - laterPart(s);
        if (l < level - 1) {
            firstParts += s - laterPart(s);
            laterParts += laterPart(s);
        }
    }
    for (int k = 0; k < n - laterPart(n); ++k) ids.push_back(league.firstDivision + firstParts + k);
    for (int k = 0; k < laterPart(n); ++k) ids.push_back(league.firstDivision + allFirst + laterParts + k);
    return ids;
}

std::optional<DivisionPlace> PlaceOfDivision(std::int64_t divisionId) {
    for (const WorldLeague& league : WorldLeagues()) {
        std::int64_t offset = divisionId - league.firstDivision;
        // Past this check the offset lies inside the league's block, and the parts walked below
        // add up to exactly that block, so the walk always ends in a return.
        if (offset < 0 || offset >= league.divisions()) continue;
        // Walk the first parts (or the whole levels), then the later parts.
        const int parts = league.contiguous ? 1 : 2;
        for (int part = 0; part < parts; ++part) {
            for (int l = 0; l < league.levels(); ++l) {
                const int s = league.levelSizes[static_cast<std::size_t>(l)];
                const int later = league.contiguous ? 0 : laterPart(s);
                const int inPart = part == 0 ? s - later : later;
                if (offset < inPart) {
                    // Later divisions are numbered after the level's first part. Id 17 763 has
                    // offset 17 in league 11; the first parts take 16 and level 2's later part
                    // takes 1, leaving 0 in level 3's later part: series 0 + 1 + 12 = 13.
                    const int series = static_cast<int>(offset) + 1 + (part == 0 ? 0 : s - later);
                    return DivisionPlace{&league, l + 1, series};
                }
                offset -= inPart;
            }
        }
    }
    return std::nullopt;
}

void AppendWorldDetails(std::string& out) {
    out.append("<LeagueList>");
    for (const WorldLeague& league : WorldLeagues()) {
        out.append("<League>");
        element(out, "LeagueID", league.id);
        element(out, "LeagueName", league.name);
        element(out, "Season", 87);
        element(out, "SeasonOffset", 0);
        // The round after the last one played.
        element(out, "MatchRound", kPlayedRounds + 1);
        element(out, "ShortName", league.name);
        element(out, "Continent", league.id == 26 ? "Asia" : "Europe");
        element(out, "ZoneName", league.id == 26 ? "Asia" : "Europe");
        element(out, "EnglishName", league.englishName);
        element(out, "LanguageId", 2);
        element(out, "LanguageName", "English");
        out.append("<Country Available=\"True\">");
        element(out, "CountryID", league.countryId);
        element(out, "CountryName", league.name);
        element(out, "CurrencyName", "EUR");
        // The service writes rates with a decimal comma.
        element(out, "CurrencyRate", league.id == 1 ? "1,35" : "10,0");
        element(out, "CountryCode", league.countryCode);
        element(out, "DateFormat", "dd.MM.yyyy");
        element(out, "TimeFormat", "HH:mm");
        out.append("</Country>");
        out.append("<Cups><Cup>");
        element(out, "CupID", 1000 + league.id);
        element(out, "CupName", std::string(league.englishName) + " Cup");
        element(out, "CupLeagueLevel", 0);
        element(out, "CupLevel", 1);
        element(out, "CupLevelIndex", 1);
        element(out, "MatchRound", 4);
        element(out, "MatchRoundsLeft", 8);
        out.append("</Cup></Cups>");
        // The two team id ranges stay apart as long as league ids are below 1000: league 3 gets
        // 3003 and 4003.
        element(out, "NationalTeamId", 3000 + league.id);
        element(out, "U20TeamId", 4000 + league.id);
        element(out, "ActiveTeams", std::int64_t{league.divisions()} * kTeamsPerDivision);
        element(out, "ActiveUsers", std::int64_t{league.divisions()} * 5);
        element(out, "WaitingUsers", 0);
        element(out, "TrainingDate", "2024-03-21 22:00:00");
        element(out, "EconomyDate", "2024-03-22 06:00:00");
        element(out, "CupMatchDate", "2024-03-19 20:00:00");
        element(out, "SeriesMatchDate", "2024-03-16 15:00:00");
        element(out, "NumberOfLevels", league.levels());
        out.append("</League>");
    }
    // Leagues of the game that are no country, and one that has finished: the service lists them
    // with the countries and marks them so.
    const struct {
        std::int32_t id;
        std::string_view name;
        int activeTeams;
    } kOthers[] = {
        {1000, "International", 3920}, {1001, "Masters", 0}, {1003, "Homegrown", 712}, {3000, "Femme", 1848}};
    // These entries have no divisions and are not in WorldLeagues(), so WorldLeagueById finds none
    // of them.
    for (const auto& other : kOthers) {
        out.append("<League>");
        element(out, "LeagueID", other.id);
        element(out, "LeagueName", other.name);
        element(out, "Season", 87);
        element(out, "EnglishName", other.name);
        element(out, "LanguageId", 2);
        element(out, "LanguageName", "English");
        out.append("<Country Available=\"False\" />");
        out.append("<Cups />");
        element(out, "ActiveTeams", other.activeTeams);
        element(out, "ActiveUsers", other.activeTeams / 2);
        element(out, "NumberOfLevels", 1);
        out.append("</League>");
    }
    out.append("</LeagueList>");
}

void AppendLeagueLevels(std::string& out, const WorldLeague& league) {
    element(out, "LeagueID", league.id);
    out.append("<LeagueLevelList>");
    for (int level = 1; level <= league.levels(); ++level) {
        const std::vector<std::int32_t> ids = LevelDivisions(league, level);
        out.append("<LeagueLevelItem>");
        element(out, "LeagueLevel", level);
        // Counted from the very list written below, so the number and the ids cannot disagree.
        element(out, "NrOfLeagueLevelUnits", static_cast<std::int64_t>(ids.size()));
        out.append("<LeagueLevelUnitIdList>");
        for (std::size_t k = 0; k < ids.size(); ++k) {
            // The comma goes before each id but the first, which leaves none at the end.
            if (k > 0) out.push_back(',');
            out.append(std::to_string(ids[k]));
        }
        out.append("</LeagueLevelUnitIdList>");
        out.append("</LeagueLevelItem>");
    }
    out.append("</LeagueLevelList>");
}

}  // namespace brantolo::standin
