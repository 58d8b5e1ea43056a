/*
 * Filters small player grids and checks which rows remain, what the result reports and how the
 * typed condition is rewritten. A row that meets the condition is removed, so the expected lists
 * hold the rows that fail it. Tests fill the grid through the player fixture, run one or more
 * filters and read a column back; later filters in a test work on what the earlier ones left. The
 * suite runs under both number settings, because the separators are part of the compared text.
 */
#include "stats/filter.h"

#include "common/test_support.h"
#include "grid/fixed_lists.h"
#include "stats/player_fixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace brantolo {
namespace {

using test::columnOf;
using test::fillPlayers;
using test::Player;

// Drop-down entries of the columns used below (entry k is cell k-1).
constexpr int kPos = 1, kName = 3, kAge = 6, kTsi = 7, kSalary = 8, kExperience = 10;

// Takes the column caption from the same list as the entry number, so the two agree. Tests that
// need an entry without a usable column build the FilterRequest by hand.
stats::FilterRequest request(int entry, const QString& op, const QString& condition) {
    return {entry, grid::FilterColumnEntries().value(entry), op, condition};
}

// gtest builds a new fixture object for each test, so the grid starts without columns. That
// matters because fillPlayers appends the columns on every call.
class PlayerFilter : public ::testing::TestWithParam<grid::NumberSettings> {
protected:
    grid::NumberSettings numbers() const { return GetParam(); }
    // Uses the same pattern as the fixture's TSI cells, so an expected condition has the form of
    // the cell it is compared with.
    QString tsiText(int tsi) const { return test::padded(tsi, numbers()); }
    grid::Grid grid;
};

TEST_P(PlayerFilter, AgeComparesAsTextSoOnlyLikeFindsTheYears) {
    fillPlayers(grid,
                {{"A", "T", "25.123"}, {"B", "T", "25.010"}, {"C", "T", "26.025"}, {"D", "T", "17.105"}},
                numbers());
    // "25.123" and "25.010" are longer than "25", so "=" matches neither and all four rows are
    // still there for the next filter.
    stats::FilterResult result = stats::FilterPlayers(grid, request(kAge, "=", "25"), numbers());
    EXPECT_EQ(result.message, "0 out of 4 players were filtered.");
    // The point in "25." belongs to the age text under both settings, because ages are passed as
    // ready-made strings and not formatted.
    result = stats::FilterPlayers(grid, request(kAge, "LIKE", "25."), numbers());
    EXPECT_EQ(result.removed, 2);
    EXPECT_EQ(result.message, "2 out of 4 players were filtered.");
    EXPECT_EQ(columnOf(grid, 2), QStringList({"C", "D"}));
}

TEST_P(PlayerFilter, ExperienceSortsByCharacters) {
    const std::vector<Player> players = {{"a", "T", "25.0", 1, 1, "07"}, {"b", "T", "25.0", 1, 1, "12"},
                                         {"c", "T", "25.0", 1, 1, "50"}, {"d", "T", "25.0", 1, 1, "55"},
                                         {"e", "T", "25.0", 1, 1, "05"}, {"f", "T", "25.0", 1, 1, "06"}};
    fillPlayers(grid, players, numbers());
    // "50" and "55" start with "5" and are longer, so they sort after it. "07" and "12" sort
    // before it by their first character, although 7 and 12 are greater numbers.
    EXPECT_EQ(stats::FilterPlayers(grid, request(kExperience, ">", "5"), numbers()).removed, 2);
    EXPECT_EQ(columnOf(grid, 9), QStringList({"07", "12", "05", "06"}));
    // Runs on the four rows left above: "07", "12" and "06" sort after "05", and "05" itself is
    // not greater than itself.
    EXPECT_EQ(stats::FilterPlayers(grid, request(kExperience, ">", "05"), numbers()).removed, 3);
    EXPECT_EQ(columnOf(grid, 9), QStringList({"05"}));
}

TEST_P(PlayerFilter, TsiConditionIsRewrittenIntoTheGridsPaddedForm) {
    const std::vector<Player> players = {{"a", "T", "25.0", 1000},
                                         {"b", "T", "25.0", 4999},
                                         {"c", "T", "25.0", 5000},
                                         {"d", "T", "25.0", 500000},
                                         {"e", "T", "25.0", 1234567}};
    fillPlayers(grid, players, numbers());
    // Typed as "5000", the condition would sort after "1,234,567" and remove that row too. In
    // padded form only "001,000" and "004,999" sort before it.
    stats::FilterResult result = stats::FilterPlayers(grid, request(kTsi, "<", "5000"), numbers());
    EXPECT_EQ(result.condition, tsiText(5000));
    EXPECT_EQ(result.condition, numbers().group == ',' ? "005,000" : "005.000");
    EXPECT_EQ(columnOf(grid, 2), QStringList({"c", "d", "e"})) << "'1,234,567' sorts after '005,000'";

    // Of the three rows left, "005,000" and "1,234,567" sort before "500,000", while the equal
    // cell stays.
    result = stats::FilterPlayers(grid, request(kTsi, "<", "500000"), numbers());
    EXPECT_EQ(result.condition, tsiText(500000));
    EXPECT_EQ(columnOf(grid, 2), QStringList({"d"})) << "'1,234,567' sorts before '500,000'";
}

TEST_P(PlayerFilter, ConditionRewriteForTsiAndSalaryOnly) {
    const QString decimal(numbers().decimal);
    const QString group(numbers().group);
    struct Case {
        int entry;
        QString typed;
        QString shown;
    };
    const Case cases[] = {
        {kTsi, "1234567", "1" + group + "234" + group + "567"},
        {kSalary, "5000", "005" + group + "000"},
        {kSalary, "12" + decimal + "5", "000" + group + "013"},  // halves away from zero in a pattern
        {kTsi, "5" + group + "000", "005" + group + "000"},      // already grouped
        {kTsi, "-5000", "-005" + group + "000"},
        {kTsi, "", ""},  // not a number: kept as typed
        {kTsi, "abc", "abc"},
        {kTsi, "5000x", "5000x"},
        {kAge, "5000", "5000"},  // any other column compares the text as typed
        {kName, "5000", "5000"},
    };
    // No condition in the table equals the cell it is compared with, so this one row survives
    // every pass. Only the returned condition is of interest here.
    fillPlayers(grid, {{"a", "T"}}, numbers());
    for (const Case& c : cases) {
        EXPECT_EQ(stats::FilterPlayers(grid, request(c.entry, "=", c.typed), numbers()).condition, c.shown)
            << c.typed.toStdString();
    }
}

TEST_P(PlayerFilter, NameNotLikeKeepsOnlyTheMatches) {
    // "Sonny" goes because its capital S does not match "son", and the empty name goes because it
    // contains nothing.
    fillPlayers(grid, {{"Johnson"}, {"Smith"}, {"Sonny"}, {"Ericsson"}, {""}}, numbers());
    const stats::FilterResult result = stats::FilterPlayers(grid, request(kName, "!LIKE", "son"), numbers());
    EXPECT_EQ(result.message, "3 out of 5 players were filtered.");
    EXPECT_EQ(columnOf(grid, 2), QStringList({"Johnson", "Ericsson"}));
}

TEST_P(PlayerFilter, PosComparesTheRowText) {
    std::vector<Player> players;
    for (const char* pos : {"007", "099", "100", "101", "250", "1000"}) {
        Player player{"n", "T"};
        player.pos = pos;
        players.push_back(player);
    }
    fillPlayers(grid, players, numbers());
    // "1000" goes along with "101" and "250": it begins with "100" and is longer, so it sorts
    // after it.
    EXPECT_EQ(stats::FilterPlayers(grid, request(kPos, ">", "100"), numbers()).removed, 3);
    EXPECT_EQ(columnOf(grid, 0), QStringList({"007", "099", "100"}));
}

TEST_P(PlayerFilter, TheSameConditionTwiceRemovesNothingTheSecondTime) {
    fillPlayers(grid, {{"Johnson"}, {"Smith"}, {"Sonny"}}, numbers());
    // Only "Johnson" contains "son" in lower case, so the second run starts from two rows and
    // reports that smaller total.
    EXPECT_EQ(stats::FilterPlayers(grid, request(kName, "LIKE", "son"), numbers()).removed, 1);
    EXPECT_EQ(stats::FilterPlayers(grid, request(kName, "LIKE", "son"), numbers()).message,
              "0 out of 2 players were filtered.");
}

TEST_P(PlayerFilter, RemovalIsOneBatchAndKeepsTheRestInOrderWithTheirKeys) {
    std::vector<Player> players;
    // Every third row from 0 to 48 is dropped, 17 of 50, so the removed rows are scattered and
    // never adjacent.
    for (int i = 0; i < 50; ++i) players.push_back({i % 3 == 0 ? "drop" : "keep", "T"});
    fillPlayers(grid, players, numbers());
    grid.setColumnWidth(2, 0);  // a hidden column filters like a shown one
    const QString firstKept = grid.key(1);
    // The spies start after the fill, so they count only signals of the filter call.
    QSignalSpy resets(&grid, &grid::Grid::modelReset);
    QSignalSpy removals(&grid, &grid::Grid::rowsRemoved);
    const stats::FilterResult result = stats::FilterPlayers(grid, request(kName, "=", "drop"), numbers());
    EXPECT_EQ(result.removed, 17);
    EXPECT_EQ(result.total, 50);
    // Either a reset or a single row removal will do, but not one signal for each of the 17 rows.
    EXPECT_EQ(resets.count() + removals.count(), 1);
    EXPECT_EQ(grid.count(), 33);
    EXPECT_EQ(grid.text(0), "002") << "positions are not renumbered";
    // Row 0 was dropped, so the player from row 1 moves to the top and must still be found under
    // its old key.
    EXPECT_EQ(grid.rowOfKey(firstKept), 0);
    EXPECT_FALSE(grid.hasKey(QStringLiteral("#100000")));
    EXPECT_FALSE(columnOf(grid, 2).contains("drop"));
}

TEST_P(PlayerFilter, NothingToCompareRemovesNothing) {
    fillPlayers(grid, {{"a"}, {"b"}}, numbers());
    // No name here is "x", so "!=" with "x" would empty the grid if one of these entries were
    // taken for the name column.
    const stats::FilterRequest requests[] = {
        {-1, "", "=", "a"},       // no column chosen
        {0, "", "!=", "x"},       // the empty entry
        {21, "", "!=", "x"},      // beyond the list
        request(kName, "", "a"),  // no operator chosen
    };
    for (const stats::FilterRequest& r : requests) {
        EXPECT_EQ(stats::FilterPlayers(grid, r, numbers()).message, "0 out of 2 players were filtered.")
            << r.columnEntry;
    }
    EXPECT_EQ(grid.count(), 2);

    // A second grid is needed, since filling the first one again would append its columns a second
    // time.
    grid::Grid empty;
    fillPlayers(empty, {}, numbers());
    EXPECT_EQ(stats::FilterPlayers(empty, request(kName, "!=", "x"), numbers()).message,
              "0 out of 0 players were filtered.");
}

INSTANTIATE_TEST_SUITE_P(BothSettings, PlayerFilter, ::testing::ValuesIn(test::kBothSettings),
                         [](const auto& info) {
                             return info.param.decimal == '.' ? "PointDecimal" : "CommaDecimal";
                         });

}  // namespace
}  // namespace brantolo
