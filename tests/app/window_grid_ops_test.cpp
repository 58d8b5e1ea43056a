// Header clicks, position numbers, Delete all and Hide Group on the real window.
#include "app/main_window.h"
#include "common/test_support.h"
#include "common/window_fixture.h"
#include "grid/sorting.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace brantolo {
namespace {

class WindowGridOps : public test::ShownWindow {
protected:
    // Player rows with a name (cell 2), a team (cell 3) and a TSI text (cell 6); cell 0 empty.
    void addPlayers(const std::vector<std::array<const char*, 3>>& rows) {
        grid::Grid& players = window->playersGrid();
        for (const auto& [name, team, tsi] : rows) {
            QStringList cells(21);
            cells[1] = QString::number(players.count() + 1);
            cells[2] = QString::fromUtf8(name);
            cells[3] = QString::fromUtf8(team);
            cells[6] = QString::fromUtf8(tsi);
            players.appendRow(cells, QLatin1Char('#') + cells[1]);
        }
    }
    QStringList column(const grid::Grid& grid, int cell) {
        QStringList texts;
        for (int r = 0; r < grid.count(); ++r) texts << grid.cell(r, cell);
        return texts;
    }
    // A click on the header section of a shown column, as the user makes it.
    void clickHeader(app::GridView* view, int column) {
        QHeaderView* header = view->header();
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }
};

TEST_F(WindowGridOps, HeaderClicksSortDescendingFirstThenFlipAndRenumber) {
    addPlayers(
        {{"b", "T1", "012,000"}, {"a", "T2", "500,000"}, {"B", "T1", "012,000"}, {"c", "T3", "001,000"}});
    clickHeader(control<app::GridView>("lvwPlayers"), 6);  // TSI
    grid::Grid& players = window->playersGrid();
    EXPECT_EQ(players.sortKey(), 6);
    EXPECT_EQ(players.sortOrder(), grid::Grid::Descending);
    EXPECT_TRUE(players.isSorted());
    // Equal TSI texts keep their order: "b" stays before "B".
    EXPECT_EQ(column(players, 2), QStringList({"a", "b", "B", "c"}));
    EXPECT_EQ(column(players, 0), QStringList({"001", "002", "003", "004"}));

    clickHeader(control<app::GridView>("lvwPlayers"), 6);
    EXPECT_EQ(players.sortOrder(), grid::Grid::Ascending);
    EXPECT_EQ(column(players, 2), QStringList({"c", "b", "B", "a"}));
    EXPECT_EQ(column(players, 0), QStringList({"001", "002", "003", "004"}));

    // Names by code units: upper case before lower case, no locale.
    clickHeader(control<app::GridView>("lvwPlayers"), 2);
    EXPECT_EQ(players.sortOrder(), grid::Grid::Descending);
    EXPECT_EQ(column(players, 2), QStringList({"c", "b", "a", "B"}));
}

TEST_F(WindowGridOps, GroupHeaderClickSortsTheGroupGridWithoutRenumbering) {
    grid::Grid& group = window->groupGrid();
    group.appendColumn(QStringLiteral("Team"));
    group.appendColumn(QStringLiteral("COUNT"));
    group.appendRow({QStringLiteral("T1"), QStringLiteral("05")});
    group.appendRow({QStringLiteral("T2"), QStringLiteral("12")});
    group.appendRow({QStringLiteral("T3"), QStringLiteral("03")});
    group.raiseColumnClick(1);
    EXPECT_EQ(column(group, 0), QStringList({"T2", "T1", "T3"}));
    EXPECT_EQ(group.sortOrder(), grid::Grid::Descending);
    group.raiseColumnClick(1);
    EXPECT_EQ(column(group, 0), QStringList({"T3", "T1", "T2"}));
    // The player grid's sort state is its own.
    EXPECT_FALSE(window->playersGrid().isSorted());
}

TEST_F(WindowGridOps, DeleteAllEmptiesPlayersAndTeamsAndKeepsEverythingElse) {
    addPlayers({{"a", "T1", "001,000"}, {"b", "T2", "002,000"}});
    window->teamsGrid().appendRow({QStringLiteral("T1"), QStringLiteral("1")}, QStringLiteral("#1"), true);
    window->playersGrid().raiseColumnClick(2);
    window->groupGrid().appendColumn(QStringLiteral("Team"));
    window->groupGrid().appendRow({QStringLiteral("T1")});
    control<QPushButton>("cmdDeleteAll")->setEnabled(true);
    std::vector<float> widths;
    for (int c = 0; c < window->playersGrid().columns(); ++c)
        widths.push_back(window->playersGrid().columnWidth(c));

    QTest::mouseClick(control<QPushButton>("cmdDeleteAll"), Qt::LeftButton);

    EXPECT_EQ(window->playersGrid().count(), 0);
    EXPECT_EQ(window->teamsGrid().count(), 0);
    EXPECT_FALSE(control<QPushButton>("cmdDeleteAll")->isEnabled());
    EXPECT_EQ(control<QLabel>("lblMainGridHeader")->text(), QStringLiteral("Players"));
    EXPECT_EQ(control<QLabel>("Label5")->text(), QStringLiteral("Teams"));
    EXPECT_EQ(window->playersGrid().columns(), 21);
    for (int c = 0; c < window->playersGrid().columns(); ++c)
        EXPECT_FLOAT_EQ(window->playersGrid().columnWidth(c), widths[c]) << c;
    EXPECT_TRUE(window->playersGrid().isSorted());
    EXPECT_EQ(window->playersGrid().sortKey(), 2);
    EXPECT_EQ(window->groupGrid().count(), 1);

    // The player view is new (it gave back what it held for the rows) and works as the old one.
    app::GridView* view = window->findChild<app::GridView*>(QStringLiteral("lvwPlayers"));
    ASSERT_EQ(view, control<app::GridView>("lvwPlayers"));
    EXPECT_FALSE(view->isHidden());
    EXPECT_EQ(view->geometry().size(), QSize(9075 / 15, 5400 / 15));
    for (int c = 0; c < window->playersGrid().columns(); ++c)
        EXPECT_EQ(view->isColumnHidden(c), widths[c] == 0.0F) << c;
    addPlayers({{"b", "T1", "001,000"}, {"a", "T2", "002,000"}});
    clickHeader(control<app::GridView>("lvwPlayers"),
                2);  // sorted descending by Name before: this click flips it
    EXPECT_EQ(window->playersGrid().sortOrder(), grid::Grid::Ascending);
    EXPECT_EQ(column(window->playersGrid(), 2), QStringList({"a", "b"}));
}

TEST_F(WindowGridOps, HideGroupGivesTheRoomBackAndForth) {
    const int fullHeight = window->twipsGeometry(control<app::GridView>("lvwPlayers")).height();
    control<QPushButton>("cmdHideGroup")->setEnabled(true);
    control<app::GridView>("lvwGroup")->setVisible(true);  // as after a grouping, which took the room
    // Hiding gives the player grid 2500 more; showing takes it back.
    QTest::mouseClick(control<QPushButton>("cmdHideGroup"), Qt::LeftButton);
    EXPECT_TRUE(control<app::GridView>("lvwGroup")->isHidden());
    EXPECT_EQ(window->twipsGeometry(control<app::GridView>("lvwPlayers")).height(), fullHeight + 2500);
    QTest::mouseClick(control<QPushButton>("cmdHideGroup"), Qt::LeftButton);
    EXPECT_FALSE(control<app::GridView>("lvwGroup")->isHidden());
    EXPECT_EQ(window->twipsGeometry(control<app::GridView>("lvwPlayers")).height(), fullHeight);
}

}  // namespace
}  // namespace brantolo
