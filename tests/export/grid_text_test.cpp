/*
 * Checks how grid cells turn into lines of copied text. Single cells go through RewriteCell under
 * two number settings, and its shortcut is compared with the plain rule on many short texts. Whole
 * grids, the wide one built by playerColumns and playerRow, then go through ListviewToArray and
 * ArrayToString. The settings that format a row must also be the ones that export it, since the
 * same digits read differently under kPoint and kComma.
 */
#include "export/grid_text.h"

#include "common/test_support.h"
#include "grid/fixed_lists.h"
#include "grid/number_text.h"

#include <gtest/gtest.h>

#include <functional>

namespace brantolo {
namespace {

const grid::NumberSettings kPoint = grid::NumberSettings::pointDecimal();
const grid::NumberSettings kComma = grid::NumberSettings::commaDecimal();

// One input cell and the text expected for it under each setting. "25.123" is a fraction for
// kPoint, rounded to 25, and a grouped whole number for kComma.
struct Rewrite {
    const char* cell;
    const char* point;  // copied text with "." as decimal separator
    const char* comma;  // with "," as decimal separator
};

TEST(RewriteCell, StripsPaddingAndGroupsByTheUsersSettings) {
    // A grouping mark need not stand before three digits: "1.23" under kComma reads as 123, and
    // "1,23" under kPoint as 123.00.
    const Rewrite cases[] = {
        {"07", "7", "7"},                             // Experience
        {"012", "12", "12"},                          // Goals
        {"123456789", "123,456,789", "123.456.789"},  // a player ID
        {"25.123", "25", "25.123"},                   // Age: a decimal point or a thousands separator
        {"012,345", "12,345.00", "12,35"},            // a comma always gives two decimals
        {"012.345", "12", "12.345"},
        {"1,23", "123.00", "1,23"},  // TSI/Salary
        {"0,45", "0,45", "0,45"},    // leading number 0
        {"1.23", "1", "123"},
        {"0.45", "", "45"},  // rounds to 0: nothing
        {"2.5", "2", "25"},  // whole numbers halve to even
        {"3.5", "4", "35"},
        {"12500,50", "1,250,050.00", "12.500,50"},
        {"12.345.678,90", "12.345.678,90", "12.345.678,90"},  // not a point number: unchanged
        {"12,345,678.90", "12,345,678.90", "12,345,678.90"},
        {"123,456,789.25", "123,456,789.25", "123,456,789.25"},
        {"1234567890123,45", "123,456,789,012,345.00", "1.234.567.890.123,45"},  // double precision
        {"99999999999", "99,999,999,999", "99.999.999.999"},  // beyond 32 bits, written in full
        {"1,005", "1,005.00", "1,01"},                        // two decimals, halves away from zero
        {"-", "-", "-"},
        {"0", "0", "0"},
        {"", "", ""},
        {"-5", "-5", "-5"},  // not above 0: unchanged
        {"+5", "5", "5"},
        {" 12", "12", "12"},
        {"1e3", "1,000", "1.000"},
        {"1860 Club", "1860 Club", "1860 Club"},  // not wholly a number
        {"3 x", "3 x", "3 x"},
        {"12,", "12,", "12,"},
        {".5", "", ".5"},
        {"Quick", "Quick", "Quick"},
        {"a - b\r\nc", "a - b\r\nc", "a - b\r\nc"},  // no quoting, no escaping
    };
    for (const Rewrite& c : cases) {
        EXPECT_EQ(exporting::RewriteCell(QString::fromUtf8(c.cell), kPoint), QString::fromUtf8(c.point))
            << c.cell;
        EXPECT_EQ(exporting::RewriteCell(QString::fromUtf8(c.cell), kComma), QString::fromUtf8(c.comma))
            << c.cell;
    }
}

// RewriteCell takes a digit-level shortcut for plain numbers; every short text over an alphabet
// of digits, separators and a few others must come out as the plain rule writes it.
TEST(RewriteCell, ShortcutAgreesWithTheRuleOnEveryShortText) {
    const QString alphabet = QStringLiteral("0159.,- e");
    QString text;
    int checked = 0;
    // A std::function, because a lambda cannot call itself by name. ASSERT_EQ returns only from
    // the current call, so a mismatch skips the longer texts that start with this one, and the
    // caller still takes its letter off again.
    const std::function<void(int)> visit = [&](int length) {
        for (const grid::NumberSettings& numbers : {kPoint, kComma}) {
            ASSERT_EQ(exporting::RewriteCell(text, numbers), exporting::RewriteCellByRule(text, numbers))
                << text.toStdString();
        }
        ++checked;
        if (length == 0) return;
        for (const QChar c : alphabet) {
            text.append(c);
            visit(length - 1);
            text.chop(1);
        }
    };
    visit(5);
    // Nine letters and lengths 0 to 5 make 1 + 9 + 81 + 729 + 6,561 + 59,049 = 66,430 texts; the
    // bound fails if the walk ends early.
    EXPECT_GT(checked, 60000);
    // Texts longer than the walk reaches: digit counts near the limit of a double, many leading
    // zeros, and halves such as 1,995.
    for (const char* longer :
         {"1234567890123456", "0.0000000000000005", "123456789012345,6", "9999999999999999.5",
          "000000000000000000001,5", "1,999", "1,995", "1.999,995"}) {
        for (const grid::NumberSettings& numbers : {kPoint, kComma}) {
            EXPECT_EQ(exporting::RewriteCell(QString::fromLatin1(longer), numbers),
                      exporting::RewriteCellByRule(QString::fromLatin1(longer), numbers))
                << longer;
        }
    }
}

// The player grid with its 21 columns, the six default ones shown.
void playerColumns(grid::Grid& grid) {
    const QStringList captions = grid::GetArray(grid::ColumnCatalogue).value();
    const QStringList shown = {"Pos", "Name", "Team", "Age", "TSI", "Salary"};
    // Width 0 hides a column but keeps its place, so the indices stay those of playerRow.
    for (const QString& caption : captions) grid.appendColumn(caption, shown.contains(caption) ? 900 : 0);
}

// Cells match the captions by index: 2 is Name, 3 Team, 5 Age, 6 TSI, 7 Salary. Those not set stay
// empty, in columns the tests leave hidden. The formatted cells take their separators from
// numbers.
QStringList playerRow(const grid::NumberSettings& numbers) {
    QStringList cells(21);
    cells[0] = "007";
    cells[1] = "123456789";
    cells[2] = "John Smith";
    cells[3] = "Team A";
    cells[5] = "25.123";
    cells[6] = grid::FormatByPattern(12345, u"000,000", numbers);
    cells[7] = grid::FormatByPattern(2500, u"000,000", numbers);
    cells[9] = "07";
    cells[14] = "012";
    cells[15] = "-";
    cells[17] = "0";
    cells[19] = grid::FormatByPattern(1.23, u"0.00", numbers);
    return cells;
}

QString linesOf(const grid::Grid& grid, const grid::NumberSettings& numbers) {
    QStringList lines;
    exporting::ListviewToArray(grid, lines, QStringLiteral("-"), numbers);
    return exporting::ArrayToString(lines);
}

TEST(ListviewToArray, SixDefaultColumnsUnderBothSettings) {
    grid::Grid comma;
    playerColumns(comma);
    comma.appendRow(playerRow(kComma));
    EXPECT_EQ(linesOf(comma, kComma), "007 - John Smith - Team A - 25.123 - 12.345 - 2.500\r\n");

    grid::Grid point;
    playerColumns(point);
    point.appendRow(playerRow(kPoint));
    // The grouping mark is a comma under kPoint, and a cell with a comma gets two decimals:
    // 12,345.00. Age is rounded to 25. Pos stays 007 because the first field is not rewritten.
    EXPECT_EQ(linesOf(point, kPoint), "007 - John Smith - Team A - 25 - 12,345.00 - 2,500.00\r\n");
}

TEST(ListviewToArray, OnlyShownColumnsAddAFieldButThePosTextAlwaysLeads) {
    grid::Grid grid;
    playerColumns(grid);
    grid.appendRow(playerRow(kComma));
    grid.setColumnWidth(3, 0);  // Team
    // Hiding Pos does not drop its text: the line still begins with 007, while the hidden Team is
    // left out.
    grid.setColumnWidth(0, 0);  // Pos
    for (const int column : {1, 9, 14, 15, 17, 19}) grid.setColumnWidth(column, 500);
    // Fields follow column order. The three dashes in a row are the cell "-" of column 15 between
    // two separators.
    EXPECT_EQ(linesOf(grid, kComma),
              "007 - 123.456.789 - John Smith - 25.123 - 12.345 - 2.500 - 7 - 12 - - - 0 - 1,23\r\n");
}

TEST(ListviewToArray, WritesTheGroupGridsLines) {
    grid::Grid count;
    count.appendColumn("Team");
    count.appendColumn("COUNT");
    // Columns appended without a width count as shown.
    count.appendRows({{"Team A", "05"}, {"Team B", "12"}, {"Team C", "03"}}, {});
    EXPECT_EQ(linesOf(count, kPoint), "Team A - 5\r\nTeam B - 12\r\nTeam C - 3\r\n");

    grid::Grid average;
    average.appendColumn("Speciality");
    average.appendColumn("AVG (TSI)");
    average.appendRows({{"Quick", "07500,00"}, {"Head", "12500,50"}}, {});
    EXPECT_EQ(linesOf(average, kComma), "Quick - 7.500,00\r\nHead - 12.500,50\r\n");
}

TEST(ListviewToArray, AppendsOneLinePerRowAndEveryLineEndsInCrLf) {
    grid::Grid grid;
    grid.appendColumn("A");
    grid.appendColumn("B");
    QStringList lines;
    // UboundX gives the highest index: -1 for an empty list, 1 for two lines.
    EXPECT_EQ(exporting::UboundX(lines), -1);
    EXPECT_EQ(exporting::ArrayToString(lines), "");
    lines.append("before");
    grid.appendRow({"x", "1"});
    // Appends behind "before"; a caller that wants only the new lines clears the list first, as
    // below.
    exporting::ListviewToArray(grid, lines, "-", kPoint);
    EXPECT_EQ(lines, QStringList({"before", "x - 1"}));
    EXPECT_EQ(exporting::UboundX(lines), 1);

    lines.clear();
    exporting::ListviewToArray(grid, lines, "|", kPoint);
    EXPECT_EQ(exporting::ArrayToString(lines), "x | 1\r\n") << "one row, one line, one CR LF";

    for (int i = 0; i < 4; ++i) grid.appendRow({"y", ""});
    lines.clear();
    exporting::ListviewToArray(grid, lines, "-", kPoint);
    const QString text = exporting::ArrayToString(lines);
    EXPECT_EQ(text.count("\r\n"), 5);
    EXPECT_TRUE(text.endsWith("y - \r\n")) << "an empty shown cell is still a field";
}

}  // namespace
}  // namespace brantolo
