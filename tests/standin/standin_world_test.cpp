// The stand-in's world: the same ids always give the same answers, and the generated values cover
// the ranges the program has to cope with, the odd ones included.
#include "standin_world.h"
#include "standin_data.h"
#include "standin_documents.h"

#include <QDomDocument>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <map>
#include <set>

namespace brantolo::standin {
namespace {

// Reads a whole decimal number, with a minus sign allowed but no blanks or plus sign. Bad text
// records a test failure but does not stop the test: the result is then 0, or the leading part,
// such as 12 for "12abc".
int asInt(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << "not a whole number: " << text;
    return value;
}

// Compares the fields one by one, so a field added to Team has to be added here too, or
// differences in it go unnoticed.
bool sameTeam(const Team& a, const Team& b) {
    return a.id == b.id && a.teamId == b.teamId && a.teamName == b.teamName && a.divisionId == b.divisionId &&
           a.countryId == b.countryId;
}

TEST(StandinWorld, TheSameIdGivesTheSameAnswerEveryTime) {
    for (const std::int64_t division :
         {std::int64_t{1}, std::int64_t{12}, std::int64_t{4'321'987}, kLastDivision}) {
        // Each document is built twice and compared as text, so anything drawn from a clock or
        // from state left by an earlier call would show.
        EXPECT_EQ(LeagueDetailsDocument(division), LeagueDetailsDocument(division)) << division;
        EXPECT_TRUE(sameTeam(OwnTeamOf(division), OwnTeamOf(division))) << division;
    }
    for (const std::int64_t team :
         {std::int64_t{1}, std::int64_t{99'999}, std::int64_t{100'090}, kLastTeamId}) {
        const Team t = TeamOfId(team);
        // The team is looked up again for the second document, so the lookup is tested along with
        // the squad.
        EXPECT_EQ(PlayersDocument(t), PlayersDocument(TeamOfId(team))) << team;
        EXPECT_EQ(TeamDetailsDocument(t), TeamDetailsDocument(TeamOfId(team))) << team;
    }
    // Neighbouring ids are different worlds, not copies.
    EXPECT_NE(PlayersDocument(TeamOfId(100'000)), PlayersDocument(TeamOfId(100'001)));
    // Name and TSI are crossed between the two teams. Both sides are equal if the first players
    // share the name and the TSI, so a difference in either one is enough to pass.
    EXPECT_NE(SquadOfTeam(100'000).front().playerName + SquadOfTeam(100'001).front().tsi,
              SquadOfTeam(100'001).front().playerName + SquadOfTeam(100'000).front().tsi);
}

TEST(StandinWorld, DivisionsHoldTheirEightTeamsInLeagueTableOrder) {
    for (const std::int64_t division : {kFirstDivision, std::int64_t{12}, kLastDivision}) {
        const auto table = LeagueTable(division);
        // An ASSERT, because the checks below rely on eight entries.
        ASSERT_EQ(table.size(), 8u) << division;
        std::set<std::int32_t> ids;
        for (std::size_t i = 0; i < table.size(); ++i) {
            ids.insert(table[i].team.id);
            EXPECT_EQ(table[i].position, static_cast<int>(i) + 1);
            EXPECT_EQ(table[i].team.divisionId, division);
            EXPECT_EQ(table[i].won + table[i].draws + table[i].lost, kPlayedRounds);
            // Three points for a win and one for a draw: 4 wins and 2 draws give 14.
            EXPECT_EQ(table[i].points, 3 * table[i].won + table[i].draws);
            if (i > 0) {
                // Equal points are allowed between neighbours, so the order among them is not
                // checked here.
                EXPECT_GE(table[i - 1].points, table[i].points) << "best first";
            }
        }
        // Team ids are handed out in blocks, division after division: division 1 starts at
        // kFirstDivisionTeamId itself, division 12 eleven blocks later.
        const auto first =
            static_cast<std::int32_t>(kFirstDivisionTeamId + (division - 1) * kTeamsPerDivision);
        EXPECT_EQ(*ids.begin(), first);
        EXPECT_EQ(*ids.rbegin(), first + 7);
        // Smallest id, largest id and a count of eight together prove a run without gaps or
        // duplicates, whatever order the table has.
        EXPECT_EQ(ids.size(), 8u);

        const auto teams = TeamsOfDivision(division);
        ASSERT_EQ(teams.size(), 8u);
        // TeamsOfDivision() must give the teams in table order, not in id order.
        for (std::size_t i = 0; i < teams.size(); ++i) EXPECT_TRUE(sameTeam(teams[i], table[i].team));
        const Team own = OwnTeamOf(division);
        EXPECT_TRUE(std::any_of(teams.begin(), teams.end(), [&](const Team& t) { return sameTeam(t, own); }));
    }
    // The last division ends at the last team id.
    std::int32_t last = 0;
    // The teams come in table order, so the highest id can be at any place and has to be searched
    // for.
    for (const Team& t : TeamsOfDivision(kLastDivision)) last = std::max(last, t.id);
    EXPECT_EQ(last, kLastTeamId);
}

TEST(StandinWorld, IdsOutsideTheWorldGiveNothing) {
    // The ids just outside both ends, and a negative one. Callers get an empty list or an object
    // with id 0, never an exception, and test for that.
    for (const std::int64_t division : {std::int64_t{0}, std::int64_t{-1}, kLastDivision + 1}) {
        EXPECT_FALSE(IsDivision(division));
        EXPECT_TRUE(TeamsOfDivision(division).empty());
        EXPECT_EQ(OwnTeamOf(division).id, 0);
        EXPECT_EQ(DivisionDetails(division).id, 0);
    }
    for (const std::int64_t team : {std::int64_t{0}, std::int64_t{-5}, kLastTeamId + 1}) {
        EXPECT_FALSE(IsTeam(team));
        EXPECT_EQ(TeamOfId(team).id, 0);
        EXPECT_TRUE(TeamOfId(team).teamName.empty());
        EXPECT_TRUE(SquadOfTeam(team).empty());
    }
    // A team below the first division team id exists but plays in no division.
    EXPECT_EQ(TeamOfId(123).divisionId, 0);
    // So divisionId 0 alone does not mean that a team is unknown; its id does.
    EXPECT_FALSE(TeamOfId(123).teamName.empty());
}

TEST(StandinWorld, DivisionNamesFollowTheLevelsOfALeague) {
    struct Row {
        std::int64_t id;
        const char* name;
        int level;
        int league;
    };
    // A level has four times the divisions of the one above, and ids count through the levels: 1 +
    // 4 come before level III, so id 12 is III.7. Six levels make 1 + 4 + 16 + 64 + 256 + 1024 =
    // 1365 ids, so 1366 opens league 2 and 2731 league 3. There each level from II on puts three
    // quarters of its divisions in the first part, 11'008 ids with level I, and the remaining
    // quarters follow: offset 11'008 is II.4, and 11'009 is III.13 after the twelve placed
    // earlier.
    for (const Row& row :
         {Row{1, "I.1", 1, 1}, Row{2, "II.1", 2, 1}, Row{5, "II.4", 2, 1}, Row{6, "III.1", 3, 1},
          Row{12, "III.7", 3, 1}, Row{1365, "VI.1024", 6, 1}, Row{1366, "I.1", 1, 2},
          // The big league's level 2: three divisions at the start, the fourth after all first parts.
          Row{2731, "I.1", 1, 3}, Row{2732, "II.1", 2, 3}, Row{2734, "II.3", 2, 3}, Row{2735, "III.1", 3, 3},
          Row{2731 + 11'007, "XI.3072", 11, 3}, Row{2731 + 11'008, "II.4", 2, 3},
          Row{2731 + 11'009, "III.13", 3, 3}, Row{2731 + 14'676, "XI.4096", 11, 3}}) {
        const Division d = DivisionDetails(row.id);
        EXPECT_EQ(d.name, row.name) << row.id;
        EXPECT_EQ(d.level, row.level) << row.id;
        EXPECT_EQ(d.leagueId, row.league) << row.id;
        EXPECT_FALSE(d.leagueName.empty());
    }
}

// The listed leagues: every level's ids are divisions the data endpoint serves, placed in that
// league and level; together they are the league's block, each id once; and a split league's
// levels are not one run of ids.
TEST(StandinWorld, TheListedLeaguesCoverTheirBlocksLevelByLevel) {
    // The sizes do not simply grow fourfold: from level 6 on some levels are as large as the one
    // before. They add up to the 14'677 below.
    const std::vector<int> bigSizes{1, 4, 16, 64, 256, 1024, 1024, 2048, 2048, 4096, 4096};
    EXPECT_EQ(BigLeague().levelSizes, bigSizes);
    EXPECT_EQ(BigLeague().divisions(), 14'677);
    ASSERT_NE(WorldLeagueById(DivisionDetails(OwnTeamOf(12).divisionId).leagueId), nullptr)
        << "the own team's league is listed";
    // Gathers the ids of all listed leagues. If two leagues overlapped, the set would end up
    // smaller than the sum of their sizes.
    std::set<std::int32_t> everyId;
    std::int64_t worldDivisions = 0;
    for (const WorldLeague& league : WorldLeagues()) {
        // Adds the league's name to each failure message inside the loop.
        SCOPED_TRACE(league.englishName);
        std::set<std::int32_t> ids;
        for (int level = 1; level <= league.levels(); ++level) {
            const std::vector<std::int32_t> list = LevelDivisions(league, level);
            // Levels count from 1 and the vector from 0, hence the minus one.
            ASSERT_EQ(list.size(), std::size_t(league.levelSizes[std::size_t(level - 1)])) << level;
            bool oneRun = true;
            for (std::size_t k = 0; k < list.size(); ++k) {
                if (k > 0 && list[k] != list[k - 1] + 1) oneRun = false;
                const auto place = PlaceOfDivision(list[k]);
                ASSERT_TRUE(place) << list[k];
                // Compares addresses, so PlaceOfDivision() must point into the same list that
                // WorldLeagues() gives; an equal copy would fail. This is also why the loop takes
                // league by reference.
                EXPECT_EQ(place->league, &league);
                EXPECT_EQ(place->level, level);
                // The series is the place within the level counted from 1, the number in a name
                // such as II.4. It follows the order of the list even where the ids jump.
                EXPECT_EQ(place->series, int(k) + 1);
                const Division d = DivisionDetails(list[k]);
                EXPECT_EQ(d.leagueId, league.id);
                EXPECT_EQ(d.level, level);
                EXPECT_EQ(d.countryId, league.countryId);
                EXPECT_TRUE(ids.insert(list[k]).second) << list[k] << " listed twice";
            }
            // The top level has a single division and cannot be split, so small levels are left
            // out. In the big league level 2 is 2732, 2733, 2734 and then 13'739.
            if (!league.contiguous && list.size() >= 4) {
                EXPECT_FALSE(oneRun) << "level " << level << " is one run of ids";
            }
        }
        ASSERT_EQ(ids.size(), std::size_t(league.divisions()));
        EXPECT_EQ(*ids.begin(), league.firstDivision);
        // With the count and the first id checked above, this last id shows that the levels
        // together fill the block without a gap.
        EXPECT_EQ(*ids.rbegin(), league.firstDivision + league.divisions() - 1);
        EXPECT_TRUE(IsDivision(*ids.rbegin()));
        // Levels outside 1 to levels() give an empty list, so a caller can ask without checking
        // first.
        EXPECT_EQ(LevelDivisions(league, 0).size(), 0u);
        EXPECT_EQ(LevelDivisions(league, league.levels() + 1).size(), 0u);
        worldDivisions += league.divisions();
        everyId.insert(ids.begin(), ids.end());
    }
    EXPECT_EQ(everyId.size(), std::size_t(worldDivisions)) << "two leagues share an id";
    EXPECT_FALSE(PlaceOfDivision(BigLeague().firstDivision - 1)) << "the id before the block";
    // The eight teams of the big league's last division have squads.
    const std::int32_t last = LevelDivisions(BigLeague(), 11).back();
    for (const Team& team : TeamsOfDivision(last))
        EXPECT_GE(SquadOfTeam(team.id).size(), std::size_t(kMinSquad));
}

// Squads of many teams spread over the id space, so that the rare values show up.
class StandinSquads : public ::testing::Test {
protected:
    // Runs once for the whole suite, as building the squads for every test would repeat the same
    // work. The tests share the result and must only read it.
    static void SetUpTestSuite() {
        for (std::int64_t n = 0; n < 3000; ++n) {
            // Whole-number division keeps the step small enough that the last id, 1 + 2999 steps,
            // still lies in the world. The first is team 1.
            const std::int64_t team = 1 + n * (kLastTeamId / 3000);
            squads_.emplace_back(TeamOfId(team), SquadOfTeam(team));
        }
    }
    // The vector is static and would otherwise hold thousands of squads until the program ends.
    static void TearDownTestSuite() { squads_.clear(); }
    static std::vector<std::pair<Team, std::vector<Player>>> squads_;
};
std::vector<std::pair<Team, std::vector<Player>>> StandinSquads::squads_;

TEST_F(StandinSquads, ValuesStayInTheirRangesAndReachTheirEnds) {
    std::set<std::size_t> sizes;
    std::set<int> ages, ageDays, forms, specialties, injuries, cards, countries;
    std::set<std::string> listed;
    // The minimum starts above any TSI expected here, so the first non-zero value replaces it.
    int minTsi = 1 << 30, maxTsi = 0, maxExperience = 0, zeroTsi = 0;
    std::set<std::string> playerIds;
    int withSon = 0;
    for (const auto& [team, squad] : squads_) {
        sizes.insert(squad.size());
        for (std::size_t slot = 0; slot < squad.size(); ++slot) {
            const Player& p = squad[slot];
            // The id follows from team and slot, so it can be traced back to both. The product is
            // taken in 64 bits, as a high team id times the slots may not fit into 32.
            EXPECT_EQ(p.playerId,
                      std::to_string(static_cast<std::int64_t>(team.id) * kPlayerSlotsPerTeam + slot));
            EXPECT_LE(p.playerId.size(), 10u);
            // insert() reports false for an id already seen, in this squad or any earlier one.
            EXPECT_TRUE(playerIds.insert(p.playerId).second) << "duplicate player " << p.playerId;
            EXPECT_NE(p.playerName.find(' '), std::string::npos) << p.playerName;
            if (p.playerName.find("son") != std::string::npos) ++withSon;
            ages.insert(asInt(p.age));
            ageDays.insert(asInt(p.ageDays));
            // TSI 0 now and then, as the service sends it for some players; else 500 to 500 000.
            const int tsi = asInt(p.tsi);
            // Zero is counted apart. Included in the minimum it would make minTsi 0, and the lower
            // bound of 500 could not be checked.
            if (tsi == 0)
                ++zeroTsi;
            else
                minTsi = std::min(minTsi, tsi);
            maxTsi = std::max(maxTsi, tsi);
            EXPECT_GT(asInt(p.salary), 0);
            forms.insert(asInt(p.playerForm));
            const int experience = asInt(p.experience);
            EXPECT_GE(experience, 0);
            maxExperience = std::max(maxExperience, experience);
            // Pointers save copying the four texts. For these skills only the limits 0 to 7 are
            // checked, not that each value occurs.
            for (const std::string* skill : {&p.leadership, &p.agreeability, &p.aggressiveness, &p.honesty}) {
                EXPECT_GE(asInt(*skill), 0);
                EXPECT_LE(asInt(*skill), 7);
            }
            EXPECT_GE(asInt(p.careerGoals), 0);
            specialties.insert(asInt(p.specialty));
            injuries.insert(asInt(p.injuryLevel));
            cards.insert(asInt(p.cards));
            listed.insert(p.transferListed);
            countries.insert(asInt(p.countryId));
        }
    }
    // A set is sorted, so its first and last entries are the extremes seen. Exact ends mean that
    // the smallest and the largest squad both occur in the sample.
    EXPECT_EQ(*sizes.begin(), 18u);
    EXPECT_EQ(*sizes.rbegin(), 30u);
    EXPECT_EQ(*ages.begin(), 17);
    EXPECT_EQ(*ages.rbegin(), 35);
    EXPECT_EQ(*ageDays.begin(), 0);
    EXPECT_EQ(*ageDays.rbegin(), 111);
    EXPECT_GE(minTsi, 500);
    // TSI has too many values to expect the exact ends, so the smallest has to come within 100 of
    // 500 and the largest above 400'000.
    EXPECT_LT(minTsi, 600);
    EXPECT_LE(maxTsi, 500'000);
    EXPECT_GT(maxTsi, 400'000);
    EXPECT_LE(maxExperience, 20);
    EXPECT_EQ(forms, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    // Equality of the sets works both ways: each listed value occurs and no other does. 7 is not
    // among the specialties, though 8 is.
    EXPECT_EQ(specialties, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 8}));
    // -1 is the value of most players, and 999 stands far outside the run from 0 to 9, so code
    // that treats the level as a small number meets it here.
    EXPECT_EQ(injuries, (std::set<int>{-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 999}));
    EXPECT_EQ(cards, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(listed, (std::set<std::string>{"False", "True"}));
    EXPECT_GT(zeroTsi, 0);
    EXPECT_GE(*countries.begin(), 1);
    EXPECT_LE(*countries.rbegin(), CountryCount());
    EXPECT_GT(withSon, 0);
}

TEST_F(StandinSquads, MostPlayersAreFitAndFewHaveTheUnknownSpecialty) {
    std::map<std::string, int> injury, specialty;
    int players = 0;
    for (const auto& [team, squad] : squads_)
        for (const Player& p : squad) {
            ++players;
            // Counted by the text as it stands in the player. A value that never occurs reads as 0
            // later, because the map adds it on access.
            ++injury[p.injuryLevel];
            ++specialty[p.specialty];
        }
    // The multiplication has to come first, since 8 / 10 alone is 0 in whole numbers. With 60'000
    // players more than 48'000 must have -1, and fewer than 3'000 the specialty 8.
    EXPECT_GT(injury["-1"], players * 8 / 10);
    EXPECT_GT(specialty["8"], 0);
    EXPECT_LT(specialty["8"], players / 20);
}

TEST_F(StandinSquads, TeamNamesComeUntidied) {
    int underscore = 0, allLower = 0, oddCase = 0, ampersand = 0;
    for (const auto& [team, squad] : squads_) {
        const std::string& name = team.teamName;
        ASSERT_FALSE(name.empty());
        EXPECT_EQ(team.teamId, std::to_string(team.id));
        // The traits are counted independently, so one name can raise several counters.
        if (name.find('_') != std::string::npos) ++underscore;
        if (name.find('&') != std::string::npos) ++ampersand;
        // Only A to Z count as upper case. Letters such as Å are several bytes in UTF-8 and none
        // of these match, so they do not make a name mixed case.
        const bool hasUpper =
            std::any_of(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
        if (!hasUpper) ++allLower;
        // An upper-case letter right after a lower-case one: case no tidy name has.
        for (std::size_t i = 1; i < name.size(); ++i)
            if (name[i - 1] >= 'a' && name[i - 1] <= 'z' && name[i] >= 'A' && name[i] <= 'Z') {
                ++oddCase;
                // One odd spot is enough; without the break a name would be counted once per spot
                // and oddCase would no longer be a number of teams.
                break;
            }
    }
    EXPECT_GT(underscore, 0);
    EXPECT_GT(allLower, 0);
    EXPECT_GT(oddCase, 0);
    EXPECT_GT(ampersand, 0);
}

// The players document as the program reads it: every player element once per player, in the
// player's order, with the texts of the squad; escaped names read back as they are.
TEST(StandinDocuments, PlayersDocumentCarriesTheEighteenElementsOfEveryPlayer) {
    // A team whose name needs escaping, found by looking, not by a fixed id.
    std::int64_t teamId = kFirstDivisionTeamId;
    while (TeamOfId(teamId).teamName.find('&') == std::string::npos) ++teamId;
    const Team team = TeamOfId(teamId);
    const auto squad = SquadOfTeam(teamId);
    const std::string text = PlayersDocument(team);

    QDomDocument document;
    // An ampersand left unescaped in the team name would already make the parse fail here.
    ASSERT_TRUE(document.setContent(QByteArray::fromStdString(text)));
    const QDomElement root = document.documentElement();
    EXPECT_EQ(root.tagName(), "HattrickData");
    // The parser undoes the escaping, so the name must come back exactly as the team holds it.
    EXPECT_EQ(root.elementsByTagName("TeamName").item(0).toElement().text(),
              QString::fromStdString(team.teamName));
    const QDomNodeList players = root.elementsByTagName("Player");
    ASSERT_EQ(players.size(), static_cast<int>(squad.size()));
    EXPECT_EQ(players.item(0).parentNode().toElement().tagName(), "PlayerList");
    const auto& names = PlayerElementNames();
    // Names and texts are matched by position: element k in PlayerElementNames() belongs to entry
    // k of elementTexts(). Reordering one list without the other makes this loop fail.
    for (std::size_t k = 0; k < names.size(); ++k) {
        // The length is passed along, so the name need not end in a null character.
        const QDomNodeList found =
            root.elementsByTagName(QString::fromLatin1(names[k].data(), names[k].size()));
        // The search covers the whole document, so none of these element names may be used outside
        // the players, for example in the header, without breaking the count.
        ASSERT_EQ(found.size(), static_cast<int>(squad.size())) << names[k];
        for (std::size_t i = 0; i < squad.size(); ++i)
            EXPECT_EQ(found.item(static_cast<int>(i)).toElement().text(),
                      QString::fromStdString(squad[i].elementTexts()[k]))
                << names[k] << " of player " << i;
    }
}

TEST(StandinDocuments, EscapingKeepsEveryTextIntact) {
    std::string out;
    AppendEscaped(out, "a&b<c>d\"e'f Åsane");
    // The ampersand of each inserted entity must stay as it is: escaping & after the others would
    // turn &lt; into &amp;lt;. The bytes of Å pass through unchanged.
    EXPECT_EQ(out, "a&amp;b&lt;c&gt;d&quot;e&apos;f Åsane");
}

}  // namespace
}  // namespace brantolo::standin
