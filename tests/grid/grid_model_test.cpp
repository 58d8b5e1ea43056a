#include "grid/grid.h"

#include "grid/flat_index.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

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

// A system that refuses the key index its memory: the row that asked for it is not added, or not
// changed, and the grid, its index and its model stay as they were, so that the same key can be
// added once memory is there again, and only once.
TEST(GridModel, ARefusedIndexLeavesTheGridAndItsModelAsTheyWere) {
    grid::Grid grid;
    grid.appendColumn("A", 15);
    QSignalSpy aboutToInsert(&grid, &QAbstractItemModel::rowsAboutToBeInserted);
    QSignalSpy inserted(&grid, &QAbstractItemModel::rowsInserted);
    {
        const grid::RefusedIndexMemory refused;
        EXPECT_THROW(grid.appendRow({"x"}, "#1"), std::bad_alloc);
    }
    EXPECT_EQ(grid.count(), 0);
    EXPECT_EQ(aboutToInsert.count(), 0) << "no insert is begun that cannot end";
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_FALSE(grid.hasKey("#1"));
    EXPECT_EQ(grid.appendRow({"x"}, "#1"), 0);
    EXPECT_EQ(grid.appendRow({"x again"}, "#1"), -1) << "a key is added once";
    EXPECT_EQ(grid.count(), 1);
    EXPECT_EQ(aboutToInsert.count(), inserted.count());

    // A key given to a keyless row: the row keeps having none.
    grid::Grid keyless;
    keyless.appendColumn("A", 15);
    ASSERT_EQ(keyless.appendRow({"y"}), 0);
    {
        const grid::RefusedIndexMemory refused;
        EXPECT_THROW(keyless.setKey(0, "#2"), std::bad_alloc);
    }
    EXPECT_EQ(keyless.key(0), "");
    EXPECT_EQ(keyless.rowOfKey("#2"), -1);
    EXPECT_EQ(keyless.appendRow({"z"}, "#2"), 1);
    EXPECT_FALSE(keyless.setKey(0, "#2")) << "a key is held by one row";
    EXPECT_EQ(keyless.key(0), "");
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

namespace brantolo {
namespace {

// A row counts where its texts end in 8, 16 or 32 bits, as their length needs: texts that cross
// each of those limits, written at once or by a cell that grows and shrinks again, read back whole.
TEST(GridModel, TextsAtEveryLimitOfTheirEndsReadBackWhole) {
    // "x" and the key "#1" take 3 code units, and a row keeps 7 spare: a cell of 245 fills 255.
    const std::vector<int> lengths = {244,   245,   246,   252,   253, 300, 65524, 65525,
                                      65526, 65532, 65533, 70000, 2,   245, 0};
    grid::Grid grid;
    grid.appendColumn("Pos");
    ASSERT_EQ(grid.appendRow({"x", "", "tail"}, "#1"), 0);
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        const int length = lengths[i];
        const QString text(length, QLatin1Char('m'));
        grid.setCell(0, 1, text);
        ASSERT_EQ(grid.cell(0, 1), text) << length;
        ASSERT_EQ(grid.cell(0, 0), "x") << length;
        ASSERT_EQ(grid.cell(0, 2), "tail") << length;
        ASSERT_EQ(grid.key(0), "#1") << length;
        ASSERT_EQ(grid.rowOfKey("#1"), 0) << length;
        const QString key = QString("#L%1").arg(i);
        const int row = grid.appendRow({"y", text, "end"}, key);
        ASSERT_GT(row, 0) << length;
        ASSERT_EQ(grid.cell(row, 1), text) << length;
        ASSERT_EQ(grid.cell(row, 2), "end") << length;
        ASSERT_EQ(grid.key(row), key) << length;
        ASSERT_EQ(grid.rowOfKey(key), row) << length;
    }
}

// A row holds its texts in one byte per code unit while all of them fit, else in two: every
// change between the two keeps each text, the key, the check mark and the key's look-up.
TEST(GridModel, EveryTextKeepsItsCodeUnitsWhicheverWayItsRowHoldsThem) {
    const QString wide = QString::fromUtf16(u"Yılmaz Kovač");
    const QString latin1 = QString::fromUtf16(u"Sørensen ÿ\u00e9");
    const QString astral = QString::fromUtf16(u"a\U0001F600b");
    const QString longText(70000, QLatin1Char('x'));  // beyond what 16-bit ends count
    grid::Grid grid;
    grid.appendColumn("Pos");
    QStringList cells;
    for (int k = 0; k < 21; ++k) cells << QString("c%1").arg(k);
    ASSERT_EQ(grid.appendRow(cells, "#1", true), 0);
    ASSERT_EQ(grid.appendRow({"other", wide}, "#2"), 1);
    const auto expectRow = [&](const char* step) {
        for (int k = 0; k < 21; ++k) ASSERT_EQ(grid.cell(0, k), cells[k]) << step << ", cell " << k;
        EXPECT_EQ(grid.key(0), "#1") << step;
        EXPECT_EQ(grid.rowOfKey("#1"), 0) << step;
        EXPECT_TRUE(grid.checked(0)) << step;
        EXPECT_EQ(grid.cell(1, 1), wide) << step;
    };
    expectRow("made");
    for (const QString& text : {wide, latin1, astral, longText, QString("ab"), QString(), latin1}) {
        for (const int cell : {0, 10, 20}) {
            grid.setCell(0, cell, text);
            cells[cell] = text;
            expectRow("after a change");
        }
    }
    // A key that does not fit one byte makes the row wide; the look-up finds it by its text.
    ASSERT_TRUE(grid.setKey(1, wide));
    EXPECT_EQ(grid.rowOfKey(wide), 1);
    EXPECT_EQ(grid.key(1), wide);
    ASSERT_TRUE(grid.setKey(1, latin1));
    EXPECT_EQ(grid.rowOfKey(latin1), 1);
    EXPECT_EQ(grid.rowOfKey(wide), -1);
    EXPECT_FALSE(grid.setKey(0, latin1)) << "a Latin-1 key is as unique as any other";
    EXPECT_EQ(grid.cellText(1, 1).toString(), wide);
    EXPECT_EQ(grid.data(grid.index(1, 0), Qt::DisplayRole).toString(), "other");
}

}  // namespace
}  // namespace brantolo

namespace brantolo {
namespace {

// Rows lie one after another in blocks of row memory: a block whose rows are all gone is given
// back at once (after a filter, say), not only when the grid is emptied; a block that still holds
// one row is kept.
TEST(GridModel, ABlockWhoseRowsAreAllGoneIsGivenBack) {
    grid::Grid grid;
    grid.appendColumn("Name");
    const QString name =
        QStringLiteral("A player with a rather long name, so that rows fill blocks ") + QString(200, 'x');
    constexpr int kRows = 40000;
    for (int r = 0; r < kRows; ++r) ASSERT_EQ(grid.appendRow({name, QString::number(r)}), r);
    const std::size_t filled = grid.rowBlocksHeld();
    ASSERT_GE(filled, 8U) << "the rows span several blocks";

    // Every other row gone: each block still holds rows.
    EXPECT_EQ(grid.removeRowsIf([&](int r) { return grid.cell(r, 1).toInt() % 2 == 1; }), kRows / 2);
    EXPECT_EQ(grid.rowBlocksHeld(), filled);
    // The first half of the rows gone: the blocks that held only those are given back.
    EXPECT_EQ(grid.removeRowsIf([&](int r) { return grid.cell(r, 1).toInt() < kRows / 2; }), kRows / 4);
    EXPECT_LE(grid.rowBlocksHeld(), filled / 2 + 1);
    EXPECT_EQ(grid.cell(0, 1), QString::number(kRows / 2)) << "the rows kept are whole";
    EXPECT_EQ(grid.cell(0, 0), name);
    // All but the last row gone: only its block is held.
    EXPECT_EQ(grid.removeRowsIf([&](int r) { return r + 1 < grid.count(); }), kRows / 4 - 1);
    EXPECT_EQ(grid.rowBlocksHeld(), 1U);
    EXPECT_EQ(grid.cell(0, 1), QString::number(kRows - 2));
    grid.clearRows();
    EXPECT_EQ(grid.rowBlocksHeld(), 0U);
}

// Rows taken out of a grid leave it empty and whole at once, with nothing of theirs left in it:
// their keys are free again, new rows take new memory, and the taken rows can go on another
// thread while the grid is used.
TEST(GridModel, TakenRowsLeaveTheGridEmptyAndGoOnAnotherThread) {
    grid::Grid grid;
    grid.appendColumn("Name");
    QAbstractItemModelTester tester{&grid, QAbstractItemModelTester::FailureReportingMode::Fatal};
    for (int r = 0; r < 5000; ++r)
        ASSERT_EQ(grid.appendRow({QString(100, 'n'), QString::number(r)}, QString("#%1").arg(r)), r);
    ASSERT_GT(grid.rowBlocksHeld(), 0U);
    QSignalSpy reset(&grid, &grid::Grid::modelReset);
    std::unique_ptr<grid::TakenRows> taken = grid.takeRows();
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(grid.count(), 0);
    EXPECT_EQ(grid.rowBlocksHeld(), 0U);
    EXPECT_EQ(grid.rowOfKey("#7"), -1);
    std::thread gone([rows = std::move(taken)]() mutable { rows.reset(); });
    for (int r = 0; r < 2000; ++r)
        ASSERT_EQ(grid.appendRow({"new", QString::number(r)}, QString("#%1").arg(r)), r);
    gone.join();
    EXPECT_EQ(grid.rowOfKey("#7"), 7);
    EXPECT_EQ(grid.cell(1999, 1), "1999");
    EXPECT_EQ(grid.cell(0, 0), "new");
}

}  // namespace
}  // namespace brantolo
