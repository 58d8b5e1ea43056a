#include "export/clipboard.h"

#include "common/test_support.h"

#include <QClipboard>
#include <QGuiApplication>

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

}  // namespace
}  // namespace brantolo
