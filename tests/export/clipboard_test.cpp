#include "export/clipboard.h"

#include "common/test_support.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace brantolo {
namespace {

TEST(CopyToClipboard, ReplacesTheClipboardText) {
    CopyToClipboard(QStringLiteral("first"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "first");
    CopyToClipboard(QStringLiteral("a - 1\r\nb - 2\r\n"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "a - 1\r\nb - 2\r\n");
}

TEST(CopyListviewToClipboard, PutsTheGridsLinesOnTheClipboard) {
    Grid grid;
    grid.appendColumn("Team");
    grid.appendColumn("Hidden", 0);
    grid.appendColumn("COUNT");
    grid.appendRows({{"Team A", "x", "05"}, {"Team B", "y", "012"}}, {});
    CopyListviewToClipboard(grid, QStringLiteral("-"), NumberSettings::commaDecimal());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Team A - 5\r\nTeam B - 12\r\n");
}

}  // namespace
}  // namespace brantolo
