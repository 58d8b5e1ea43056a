#include "grid/grid.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace brantolo {
namespace {

TEST(GridModel, PassesTheModelTesterThroughEveryOperation) {
    grid::Grid grid;
    QAbstractItemModelTester tester(&grid, QAbstractItemModelTester::FailureReportingMode::Fatal);
    grid.appendColumn("A", 15);
    grid.appendColumn("B", 0);
    EXPECT_EQ(grid.appendRow({"x", "1"}, "#1"), 0);
    EXPECT_EQ(grid.appendRow({"y", "2"}, "#1"), -1) << "a key is unique within the grid";
    EXPECT_EQ(grid.appendRow({"y", "2"}, "#2"), 1);
    EXPECT_EQ(grid.appendRows({{"z", "3"}, {"w", "4"}, {"v", "5"}}, {"#3", "#1", "#5"}), 2);
    EXPECT_EQ(grid.count(), 4);
    grid.setSortState(1, grid::Grid::Descending, true);
    EXPECT_EQ(grid.cell(0, 1), "5");
    EXPECT_EQ(grid.rowOfKey("#1"), 3);
    grid.setCell(2, 1, "longer text");
    EXPECT_EQ(grid.cell(2, 1), "longer text");
    EXPECT_EQ(grid.cell(2, 0), "y");
    EXPECT_EQ(grid.removeRowsIf([&](int r) { return grid.cell(r, 0) != "x"; }), 3);
    EXPECT_EQ(grid.count(), 1);
    EXPECT_TRUE(grid.hasKey("#1"));
    EXPECT_FALSE(grid.hasKey("#2"));
    grid.clearRows();
    grid.clearColumns();
    EXPECT_EQ(grid.columnCount(), 0);
}

TEST(GridModel, CellsKeepTheirTextsWhenNeighboursChange) {
    grid::Grid grid;
    grid.appendColumn("A");
    grid.appendRow({"a", "", "ccc", "dd"});
    grid.setCell(0, 1, "bb");
    grid.setCell(0, 2, "");
    grid.setCell(0, 5, "far");
    EXPECT_EQ(grid.cell(0, 0), "a");
    EXPECT_EQ(grid.cell(0, 1), "bb");
    EXPECT_EQ(grid.cell(0, 2), "");
    EXPECT_EQ(grid.cell(0, 3), "dd");
    EXPECT_EQ(grid.cell(0, 5), "far");
    EXPECT_EQ(grid.cell(0, grid::Grid::kMaxCells), "") << "outside the row reads as empty";
    EXPECT_EQ(grid.cell(7, 0), "") << "outside the grid reads as empty";
}

TEST(GridModel, ProgrammaticCheckMarksRaiseNoEventButUserChangesDo) {
    grid::Grid grid;
    grid.setCheckable(true);
    grid.appendColumn("Column name");
    grid.appendRow({"Pos"});
    QSignalSpy spy(&grid, &grid::Grid::itemCheck);
    grid.setChecked(0, true);
    EXPECT_TRUE(grid.checked(0));
    EXPECT_EQ(spy.count(), 0);
    ASSERT_TRUE(grid.setData(grid.index(0, 0), Qt::Unchecked, Qt::CheckStateRole));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 0);
    EXPECT_FALSE(grid.checked(0)) << "the mark has changed before the event";
}

}  // namespace
}  // namespace brantolo

namespace brantolo {
namespace {

TEST(GridModel, ACellGrowingPastItsRowsRoomKeepsEveryOtherPartOfTheRow) {
    grid::Grid grid;
    grid.setCheckable(true);
    grid.appendColumn("Pos");
    QStringList cells;
    for (int k = 0; k < 21; ++k) cells << QString("cell%1").arg(k);
    ASSERT_EQ(grid.appendRow(cells, "#7", true), 0);
    ASSERT_EQ(grid.appendRow({"other"}, "#8"), 1);
    // Growing by small and large steps, then shrinking, in the first, a middle and the last cell.
    for (const int cell : {0, 10, 20}) {
        for (const int length : {1, 3, 4, 5, 40, 300, 2, 0, 7}) {
            const QString text(length, QChar(u'a' + cell % 26));
            grid.setCell(0, cell, text);
            cells[cell] = text;
            for (int k = 0; k < 21; ++k) ASSERT_EQ(grid.cell(0, k), cells[k]) << "cell " << k;
        }
    }
    EXPECT_EQ(grid.key(0), "#7");
    EXPECT_EQ(grid.rowOfKey("#7"), 0);
    EXPECT_TRUE(grid.checked(0));
    EXPECT_EQ(grid.cell(1, 0), "other");
    grid.setTexts([](int row) { return QString(200 + row, QLatin1Char('n')); });
    EXPECT_EQ(grid.text(0).size(), 200);
    EXPECT_EQ(grid.text(1).size(), 201);
    EXPECT_EQ(grid.cell(0, 20), cells[20]);
    EXPECT_EQ(grid.rowOfKey("#8"), 1);
}

}  // namespace
}  // namespace brantolo
