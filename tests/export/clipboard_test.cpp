#include "export/clipboard.h"

#include "common/test_support.h"
#include "export/grid_text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

namespace brantolo {
namespace {

TEST(CopyToClipboard, ReplacesTheClipboardText) {
    exporting::CopyToClipboard(QStringLiteral("first"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "first");
    exporting::CopyToClipboard(QStringLiteral("a - 1\r\nb - 2\r\n"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "a - 1\r\nb - 2\r\n");
}

TEST(CopyListviewToClipboard, PutsTheGridsLinesOnTheClipboard) {
    grid::Grid grid;
    grid.appendColumn("Team");
    grid.appendColumn("Hidden", 0);
    grid.appendColumn("COUNT");
    grid.appendRows({{"Team A", "x", "05"}, {"Team B", "y", "012"}}, {});
    exporting::CopyListviewToClipboard(grid, QStringLiteral("-"), grid::NumberSettings::commaDecimal());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Team A - 5\r\nTeam B - 12\r\n");
}

// Both flavours as a paste would read them. The plain lines are what they always were; the table
// holds the same field texts, escaped. A lone surrogate stays as it is in the plain text (the
// clipboard's own encoding decides what a reader gets) and is U+FFFD in the table.
TEST(CopyListviewToClipboard, PutsAnHtmlTableOfTheSameFieldsBesideThePlainText) {
    const QString lone = QString(QChar(0xD800));
    const QString pair = QString::fromUtf16(u"\U0001F600");
    grid::Grid grid;
    grid.appendColumn("Team");
    grid.appendColumn("Hidden", 0);
    grid.appendColumn("Note");
    grid.appendColumn("Salary");
    grid.appendRows(
        {{"A<B & \"C\"", "x", "it's " + lone + "!", "012,5"}, {"Team " + pair, "y", "a - b", "<1>"}}, {});
    exporting::CopyListviewToClipboard(grid, QStringLiteral("-"), grid::NumberSettings::commaDecimal());

    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasText());
    EXPECT_TRUE(data->hasHtml());
    EXPECT_EQ(data->text(),
              "A<B & \"C\" - it's " + lone + "! - 12,50\r\nTeam " + pair + " - a - b - <1>\r\n");
    EXPECT_EQ(data->html(),
              QString("<html><head><meta charset=\"utf-8\"></head><body><table>\n"
                      "<tr><td>A&lt;B &amp; &quot;C&quot;</td><td>it's \uFFFD!</td><td>12,50</td></tr>\n"
                      "<tr><td>Team ") +
                  pair +
                  "</td><td>a - b</td><td>&lt;1&gt;</td></tr>\n"
                  "</table></body></html>\n");
}

TEST(ListviewToHtml, AnEmptyGridIsAnEmptyTable) {
    grid::Grid grid;
    grid.appendColumn("Team");
    EXPECT_EQ(exporting::ListviewToHtml(grid, grid::NumberSettings::pointDecimal()),
              "<html><head><meta charset=\"utf-8\"></head><body><table>\n</table></body></html>\n");
}

}  // namespace
}  // namespace brantolo
