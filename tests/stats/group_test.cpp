/*
 * Groups player rows by one or two columns into a second grid and checks its captions, row order
 * and aggregated values. The first tests cover how a cell is read as a whole 32-bit number, which
 * the aggregates build on. The grid tests then fill the players, group them and compare each
 * resulting row as one joined string, so digits, padding and separators all count. Running under
 * both number settings shows where the separators change the output and where they do not.
 */
#include "stats/group.h"

#include "common/test_support.h"
#include "grid/fixed_lists.h"
#include "stats/compare_values.h"
#include "stats/player_fixture.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

#include <functional>

namespace brantolo {
namespace {

using test::fillPlayers;
using test::Player;

// Drop-down entries (entry k is cell k-1).
constexpr int kName = 3, kTeam = 4, kAge = 6, kTsi = 7, kSpeciality = 16, kInjury = 19, kRatio = 20;

// Both captions are looked up from the entry numbers. Tests that need a number and a caption that
// disagree write the GroupRequest out directly.
stats::GroupRequest request(int key, int second, const QString& aggregate) {
    return {key, grid::FilterColumnEntries().value(key), second, grid::FilterColumn2Entries().value(second),
            aggregate};
}

QStringList captionsOf(const grid::Grid& grid) {
    QStringList captions;
    for (int c = 0; c < grid.columns(); ++c) captions.append(grid.columnCaption(c));
    return captions;
}

// Every row as its cells joined by "|".
QStringList rowsOf(const grid::Grid& grid) {
    QStringList rows;
    for (int r = 0; r < grid.count(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid.columns(); ++c) cells.append(grid.cell(r, c));
        rows.append(cells.join(QLatin1Char('|')));
    }
    return rows;
}

TEST(GroupNumber, ReadsTheLeadingNumberWithoutSeparators) {
    // Separators go first, then the leading number is read, so "1.5e3" becomes "15e3" and gives
    // 15000. Blanks between digits are skipped, 'd' starts an exponent just like 'e', and an
    // exponent mark without digits is ignored. A text with no leading number gives 0, and values
    // outside 32 bits stop at the nearest limit. The lowest limit is written as a subtraction
    // because 2147483648 does not fit a 32-bit int literal.
    const std::pair<const char*, std::int32_t> cases[] = {
        {"001,234", 1234},
        {"25.123", 25123},
        {"1.23", 123},
        {"-", 0},
        {"Quick", 0},
        {"", 0},
        {"012.345", 12345},
        {" 1 2", 12},
        {"-0", 0},
        {"-7x", -7},
        {"+5", 5},
        {"1e3", 1000},
        {"1.5e3", 15000},
        {"2e", 2},
        {"1d2", 100},
        {"1860 Club", 1860},
        {"99999999999", 2147483647},
        {"-99.999.999.999", -2147483647 - 1},
        {"1e300", 2147483647},
    };
    for (const auto& [cell, expected] : cases)
        EXPECT_EQ(stats::GroupNumber(QString::fromLatin1(cell)), expected) << cell;
}

// GroupNumber reads digits itself; on every short text of a telling alphabet it must agree with
// the rule spelled with the number-text functions.
TEST(GroupNumber, AgreesWithTheRuleOnEveryShortText) {
    // Ten characters that each touch a branch of the rule: digits, both separators, signs, a
    // blank, two exponent letters and one letter that ends the number.
    const QString alphabet = QStringLiteral("09.,-+ eDx");
    QString text;
    // A std::function, because the lambda has to call itself by name. All levels share the one
    // text, which holds the current prefix.
    const std::function<void(int)> visit = [&](int length) {
        // ASSERT_EQ leaves only the current call. A failing text is therefore not extended any
        // further, but the callers go on with their next character.
        ASSERT_EQ(stats::GroupNumber(text),
                  grid::RoundToWholeSaturating(grid::LeadingNumber(stats::StripSeparators(text))))
            << text.toStdString();
        if (length == 0) return;
        for (const QChar c : alphabet) {
            text.append(c);
            visit(length - 1);
            // Undoes the append, so the next character extends the same prefix. This also holds
            // after a failed assertion, since the inner call removes whatever it added.
            text.chop(1);
        }
    };
    // Covers lengths 0 to 5, which makes 1 + 10 + 100 + 1000 + 10000 + 100000 = 111111 texts. One
    // more character would multiply the run time by about ten.
    visit(5);
    // Five characters cannot reach the 32-bit limits, so these texts add both limits, the first
    // value beyond each, and one far beyond.
    for (const char* longer :
         {"2147483647", "2147483648", "-2147483648", "-2147483649", "21474836470000000000000"}) {
        EXPECT_EQ(stats::GroupNumber(QString::fromLatin1(longer)),
                  grid::RoundToWholeSaturating(grid::LeadingNumber(QString::fromLatin1(longer))))
            << longer;
    }
}

class PlayerGroups : public ::testing::TestWithParam<grid::NumberSettings> {
protected:
    grid::NumberSettings numbers() const { return GetParam(); }
    // Reads from players and writes into groups. Tests may call it repeatedly, and the group grid
    // keeps its state between the calls.
    bool group(const stats::GroupRequest& r) { return stats::GroupPlayers(players, groups, r, numbers()); }
    grid::Grid players;
    grid::Grid groups;
    // Has to be declared after groups: members are built in declaration order and destroyed in
    // reverse, so the tester attaches to a finished grid and goes before it. It aborts the run
    // when the model breaks the item model rules during a regrouping.
    QAbstractItemModelTester tester{&groups, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_P(PlayerGroups, CountByTeamInFirstOccurrenceOrderWithPaddedCounts) {
    // First occurrences B, A, b; then the rest interleaved.
    std::vector<Player> list = {{"n", "Team B"}, {"n", "Team A"}, {"n", "team b"}};
    // Adds up to 5 rows for "Team B", 12 for "Team A" and 3 for "team b". The 12 makes every count
    // two digits wide.
    for (int i = 0; i < 11; ++i) {
        list.push_back({"n", "Team A"});
        if (i < 4) list.push_back({"n", "Team B"});
        if (i < 2) list.push_back({"n", "team b"});  // case counts
    }
    fillPlayers(players, list, numbers());
    ASSERT_TRUE(group(request(kTeam, 0, "COUNT")));
    EXPECT_EQ(captionsOf(groups), QStringList({"Team", "COUNT"}));
    EXPECT_EQ(rowsOf(groups), QStringList({"Team B|05", "Team A|12", "team b|03"}));
}

// A name beyond one byte per code unit makes its row hold UTF-16; its team is still the team of
// the rows held in Latin-1, and a group's key keeps its text.
TEST_P(PlayerGroups, RowsHeldInEitherWidthShareTheirGroups) {
    const QString wideName = QString::fromUtf16(u"Yılmaz");
    const QString wideTeam = QString::fromUtf16(u"Kovač FC");
    // "ı" and "č" lie beyond U+00FF, while the "ø" of "Sørensen" still fits Latin-1. "FC Ost" thus
    // occurs in rows of both widths and must still come out as one group of 3.
    fillPlayers(players,
                {{"Berg", "FC Ost"},
                 {wideName, "FC Ost"},
                 {"Dahl", wideTeam},
                 {wideName, wideTeam},
                 {"Sørensen", "FC Ost"}},
                numbers());
    ASSERT_TRUE(group(request(kTeam, 0, "COUNT")));
    EXPECT_EQ(rowsOf(groups), QStringList({"FC Ost|3", wideTeam + "|2"}));
    ASSERT_TRUE(group(request(kName, kTeam, "COUNT")));
    EXPECT_EQ(rowsOf(groups), QStringList({"Berg|FC Ost|1", wideName + "|FC Ost|1", "Dahl|" + wideTeam + "|1",
                                           wideName + "|" + wideTeam + "|1", "Sørensen|FC Ost|1"}));
}

TEST_P(PlayerGroups, CountWithASecondColumnGroupsByThePair) {
    const std::vector<Player> list = {
        {"a", "Red-Blue", "25.0", 1, 1, "05", "-", "-"},
        {"b", "Red-Blue", "25.0", 1, 1, "05", "Quick", "-"},
        {"c", "Red-Blue", "25.0", 1, 1, "05", "-", "-"},
        {"d", "Red-Blue", "25.0", 1, 1, "05", "-", "2"},
        {"e", "Red-Blue", "25.0", 1, 1, "05", "Quick", "-"},
        {"f", "Red-Blue", "25.0", 1, 1, "05", "-", "-"},
    };
    fillPlayers(players, list, numbers());
    // Rows a, c and f share the pair "-" and "-", b and e share "Quick" and "-", and d stands
    // alone because of its injury "2".
    ASSERT_TRUE(group(request(kSpeciality, kInjury, "COUNT")));
    EXPECT_EQ(captionsOf(groups), QStringList({"Speciality", "Injury", "COUNT"}));
    EXPECT_EQ(rowsOf(groups), QStringList({"-|-|3", "Quick|-|2", "-|2|1"}));

    ASSERT_TRUE(group(request(kTeam, kInjury, "COUNT")));
    EXPECT_EQ(rowsOf(groups), QStringList({"Red-Blue|-|5", "Red-Blue|2|1"})) << "a '-' in a key stays whole";
}

TEST_P(PlayerGroups, AggregatesReadTheWholeNumberOfTheCellWithoutSeparators) {
    const std::vector<Player> list = {
        {"Ann", "Team A", "25.123", 12345},
        {"Bob", "Team B", "19.004", 1000},
        {"Cid", "Team A", "25.123", 500},
        {"Dan", "Team B", "31.111", 2000},
    };
    fillPlayers(players, list, numbers());
    struct Case {
        stats::GroupRequest request;
        QStringList captions;
        QStringList rows;
    };
    // Team A's TSI cells read as 12345 and 500, so SUM gives 12845 and the 3000 of Team B is
    // padded to the same five digits. Names without digits count as 0. The ratio cell "1.50" or
    // "1,50" loses its separator and reads as 150. Without a second column the aggregate works on
    // the key column itself, as the age row shows: "25.123" gives 25123.
    const Case cases[] = {
        {request(kTeam, kTsi, "SUM"), {"Team", "SUM (TSI)"}, {"Team A|12845", "Team B|03000"}},
        {request(kTeam, kName, "MIN"), {"Team", "MIN (Name)"}, {"Team A|0", "Team B|0"}},
        {request(kTeam, kTsi, "MIN"), {"Team", "MIN (TSI)"}, {"Team A|0500", "Team B|1000"}},
        {request(kTeam, kTsi, "MAX"), {"Team", "MAX (TSI)"}, {"Team A|12345", "Team B|02000"}},
        {request(kAge, 0, "MAX"), {"Age", "MAX (Age)"}, {"25.123|25123", "19.004|19004", "31.111|31111"}},
        {request(kTeam, kRatio, "AVG"), {"Team", "AVG (TSI/Salary)"}, {"Team A|150", "Team B|150"}},
        {request(kTeam, 13, "MAX"), {"Team", "MAX (Aggresiveness)"}, {"Team A|2", "Team B|2"}},
        {request(kTeam, 0, ""), {"Team", " (Team)"}, {"Team A|", "Team B|"}},  // no aggregate: no values
        {request(kTeam, 0, "MATRIX"), {"Team", "MATRIX (Team)"}, {"Team A|", "Team B|"}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(group(c.request));
        EXPECT_EQ(captionsOf(groups), c.captions) << c.request.aggregate.toStdString();
        EXPECT_EQ(rowsOf(groups), c.rows) << c.request.aggregate.toStdString();
    }
}

TEST_P(PlayerGroups, AverageSharesOnePatternWhoseWidthDependsOnTheDecimalSeparator) {
    std::vector<Player> list;
    // Quick averages 7500 and "-" gives 9000, but Head has (12500 + 12501) / 2 = 12500.5. That one
    // fraction gives every row two decimals.
    for (int i = 0; i < 4; ++i) list.push_back({"q", "T", "25.0", 7500, 1, "05", "Quick"});
    list.push_back({"h", "T", "25.0", 12500, 1, "05", "Head"});
    list.push_back({"n", "T", "25.0", 9000, 1, "05", "-"});
    list.push_back({"h", "T", "25.0", 12501, 1, "05", "Head"});
    fillPlayers(players, list, numbers());
    ASSERT_TRUE(group(request(kSpeciality, kTsi, "AVG")));
    EXPECT_EQ(captionsOf(groups), QStringList({"Speciality", "AVG (TSI)"}));
    // With a point the whole part gets seven digits, as many as "12500.5" has characters. With a
    // comma it gets five, as many as the whole part 12500.
    if (numbers().decimal == '.') {
        EXPECT_EQ(rowsOf(groups), QStringList({"Quick|0007500.00", "Head|0012500.50", "-|0009000.00"}));
    } else {
        EXPECT_EQ(rowsOf(groups), QStringList({"Quick|07500,00", "Head|12500,50", "-|09000,00"}));
    }
}

TEST_P(PlayerGroups, NumbersBeyondThe32BitRangeAreClamped) {
    // The names serve as numbers here. Both values of team A read as 2147483647, and the first of
    // team B as -2147483648.
    fillPlayers(players, {{"99999999999", "A"}, {"1e300", "A"}, {"-99.999.999.999", "B"}, {"5", "B"}},
                numbers());
    ASSERT_TRUE(group(request(kTeam, kName, "MAX")));
    EXPECT_EQ(rowsOf(groups), QStringList({"A|2147483647", "B|0000000005"}));
    ASSERT_TRUE(group(request(kTeam, kName, "MIN")));
    // The shared width counts the minus sign, as the leading number written again has it.
    EXPECT_EQ(rowsOf(groups), QStringList({"A|02147483647", "B|-02147483648"}));
    // Clamping applies to the single cells and not to the sum: 2 * 2147483647 = 4294967294 is more
    // than 32 bits can hold and must come out whole.
    ASSERT_TRUE(group(request(kTeam, kName, "SUM")));
    EXPECT_EQ(rowsOf(groups), QStringList({"A|04294967294", "B|-02147483643"}));
}

TEST_P(PlayerGroups, AnEmptyPlayerGridStillGetsTheCaptions) {
    fillPlayers(players, {}, numbers());
    ASSERT_TRUE(group(request(kTeam, kTsi, "AVG")));
    EXPECT_EQ(captionsOf(groups), QStringList({"Team", "AVG (TSI)"}));
    EXPECT_EQ(groups.count(), 0);
}

TEST_P(PlayerGroups, NoKeyColumnLeavesTheGroupGridUntouched) {
    fillPlayers(players, {{"a", "A"}}, numbers());
    // Leaves a known result in the group grid, so the loop can tell an untouched grid from one
    // that was cleared.
    ASSERT_TRUE(group(request(kTeam, 0, "COUNT")));
    // These entries lie on either side of the column list, plus the empty entry 0. The call must
    // return false before it changes captions or rows.
    for (const int entry : {-1, 0, 21}) {
        EXPECT_FALSE(group({entry, "", 0, "", "COUNT"}));
        EXPECT_EQ(rowsOf(groups), QStringList({"A|1"}));
        EXPECT_EQ(captionsOf(groups), QStringList({"Team", "COUNT"}));
    }
}

TEST_P(PlayerGroups, ASecondEntryWithoutTextCountsAsNoSecondColumn) {
    fillPlayers(players, {{"a", "A"}, {"b", "A"}}, numbers());
    // The entry number points at the names, which differ. If it counted, there would be two
    // groups, "A|a|1" and "A|b|1".
    ASSERT_TRUE(group({kTeam, "Team", kName, "", "COUNT"}));
    EXPECT_EQ(rowsOf(groups), QStringList({"A|2"}));
}

TEST_P(PlayerGroups, RegroupingReplacesColumnsAndRowsAndASortedGridStaysSorted) {
    fillPlayers(players, {{"a", "A"}, {"b", "C"}, {"c", "B"}}, numbers());
    ASSERT_TRUE(group(request(kTeam, kName, "COUNT")));
    EXPECT_EQ(groups.columns(), 3);
    // Set between two groupings, so the second one has to fill a grid that already has a sort
    // order.
    groups.setSortState(0, grid::Grid::Descending, true);
    ASSERT_TRUE(group(request(kTeam, 0, "COUNT")));
    EXPECT_EQ(captionsOf(groups), QStringList({"Team", "COUNT"}));
    // First occurrence would give A, C, B. The descending order on the team column wins.
    EXPECT_EQ(rowsOf(groups), QStringList({"C|1", "B|1", "A|1"}));
    // The regrouped columns must have the default width, the count column included, which now
    // stands where the second key column was.
    for (int c = 0; c < groups.columns(); ++c)
        EXPECT_EQ(groups.columnWidth(c), grid::Grid::kDefaultColumnWidth);
}

// One pattern per grouping: as many zeros as the longest whole part (its minus sign counted), and
// two decimals when any value has a fraction. Whole values take a shortcut past the number-text
// functions; the table holds both kinds, and the ends of the 32-bit range.
TEST_P(PlayerGroups, EveryValueOfAGroupingSharesOnePattern) {
    const QStringList names = {"7", "-12", "0", "123456", "-3", "2147483647", "8", "-2147483648", "5", "-1"};
    std::vector<Player> list;
    // i / 2 puts neighbours into the same team: 7 and -12 in team 0, 0 and 123456 in team 1, and
    // so on. Most teams mix signs or very different lengths.
    for (int i = 0; i < names.size(); ++i) list.push_back({names[i], QString::number(i / 2)});
    fillPlayers(players, list, numbers());
    // In SUM the longest value is -2147483640 with 11 characters, so -5 becomes a minus sign and
    // 11 digits. MAX has no negative value and needs only the 10 digits of 2147483647. In AVG the
    // -2.5 of team 0 forces two decimals on all rows.
    const struct {
        const char* aggregate;
        QStringList rows;  // with a point for the decimal separator
    } cases[] = {
        {"SUM", {"0|-00000000005", "1|00000123456", "2|02147483644", "3|-02147483640", "4|00000000004"}},
        {"AVG",
         {"0|-00000000002.50", "1|00000061728.00", "2|01073741822.00", "3|-01073741820.00",
          "4|00000000002.00"}},
        {"MIN", {"0|-00000000012", "1|00000000000", "2|-00000000003", "3|-02147483648", "4|-00000000001"}},
        {"MAX", {"0|0000000007", "1|0000123456", "2|2147483647", "3|0000000008", "4|0000000005"}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(group(request(kTeam, kName, c.aggregate)));
        QStringList expected = c.rows;
        // The width is the same under both settings here, since the longest average, -1073741820,
        // has no fraction. Only the separator has to be exchanged.
        expected.replaceInStrings(QStringLiteral("."), QString(GetParam().decimal));
        EXPECT_EQ(rowsOf(groups), expected) << c.aggregate;
    }
}

INSTANTIATE_TEST_SUITE_P(BothSettings, PlayerGroups, ::testing::ValuesIn(test::kBothSettings),
                         [](const auto& info) {
                             return info.param.decimal == '.' ? "PointDecimal" : "CommaDecimal";
                         });

}  // namespace
}  // namespace brantolo
