// A removal worked out apart from the grid and applied in one step, and a grid's contents
// swapped with another's: against the one-step removal and the grid as built.
#include "grid/grid.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace brantolo {
namespace {

// Rows "r<i>" keyed "#<i>", in a sorted grid (by cell 1, the row number in three digits).
void fill(grid::Grid& grid, int rows) {
    grid.appendColumn("A");
    grid.appendColumn("B");
    for (int i = 0; i < rows; ++i)
        grid.appendRow({QStringLiteral("r%1").arg(i), QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'))},
                       QStringLiteral("#%1").arg(i));
    // Three digits with leading zeros make text order the same as row order up to row 999, so this
    // sort leaves row i at i. With more rows it would not: "1000" sorts before "101".
    grid.setSortState(1, grid::Grid::Ascending, true);
}

// Equality covers both members, so a grid with the right texts but stale positions in its key
// lookup still counts as different.
struct Seen {
    QStringList texts;
    std::vector<int> keyRows;
    bool operator==(const Seen&) const = default;
};
// `rows` is the number of rows the grid was filled with, not its count now, so the keys of removed
// rows are looked up too and must give the same answer in both grids.
Seen seen(const grid::Grid& grid, int rows) {
    Seen s;
    for (int r = 0; r < grid.count(); ++r) s.texts << grid.text(r);
    for (int i = 0; i < rows; ++i) s.keyRows.push_back(grid.rowOfKey(QStringLiteral("#%1").arg(i)));
    return s;
}

TEST(GridRemoval, PlannedThenAppliedLeavesWhatTheOneStepRemovalLeaves) {
    constexpr int kRows = 300;
    const std::vector<std::pair<const char*, std::function<bool(int)>>> cases = {
        {"every other", [](int i) { return i % 2 == 1; }},
        {"the first only", [](int i) { return i == 0; }},
        {"all but the last", [](int i) { return i != kRows - 1; }},
        {"all", [](int) { return true; }},
    };
    for (const auto& [name, goes] : cases) {
        SCOPED_TRACE(name);
        grid::Grid once, planned;
        fill(once, kRows);
        fill(planned, kRows);
        // Attached after filling, so it watches only the planned removal and the later append; an
        // inconsistent model signal ends the run.
        QAbstractItemModelTester tester(&planned, QAbstractItemModelTester::FailureReportingMode::Fatal);
        const int removed = once.removeRowsIf(goes);
        std::vector<char> gone(kRows);
        // One mark per row, non-zero for a row that goes. Row i is still at i here, so the
        // predicate can be asked by row number.
        for (int i = 0; i < kRows; ++i) gone[i] = goes(i) ? 1 : 0;
        grid::Grid::Removal removal = planned.planRemoval(gone);
        EXPECT_EQ(planned.count(), kRows) << "planning changes nothing";
        EXPECT_EQ(planned.applyRemoval(std::move(removal)), removed);
        EXPECT_EQ(seen(planned, kRows), seen(once, kRows));
        // Rows appended afterwards still go into their sorted place, and a freed key is free.
        for (grid::Grid* grid : {&once, &planned}) {
            // Three of the cases have removed row 0, which frees "#0", and the new row then sorts
            // first by "000". In "every other" row 0 stays, so its key is still taken and both
            // grids must deal with the append alike.
            grid->appendRow({"new", "000"}, "#0");
            grid->restoreSortOrder();
        }
        EXPECT_EQ(seen(planned, kRows), seen(once, kRows));
    }
}

TEST(GridRemoval, APlanForAGridThatChangedSinceRemovesNothing) {
    grid::Grid grid;
    fill(grid, 10);
    grid::Grid::Removal removal = grid.planRemoval(std::vector<char>(10, 1));
    grid.appendRow({"late", "999"}, "#late");
    EXPECT_EQ(grid.applyRemoval(std::move(removal)), 0);
    EXPECT_EQ(grid.count(), 11);
    EXPECT_EQ(grid.rowOfKey("#late"), 10);
    // Marks for another count of rows plan nothing either.
    EXPECT_EQ(grid.applyRemoval(grid.planRemoval(std::vector<char>(3, 1))), 0);
    EXPECT_EQ(grid.count(), 11);
}

TEST(GridRemoval, RemovingEveryRowGivesItsBlocksBack) {
    grid::Grid grid;
    grid.appendColumn("A");
    const QString text(2000, QLatin1Char('x'));  // about 2 000 rows to a block
    for (int i = 0; i < 20000; ++i) grid.appendRow({text}, QStringLiteral("#%1").arg(i));
    // Guards the last check: unless many blocks are held first, ending with one or none would
    // prove nothing.
    ASSERT_GT(grid.rowBlocksHeld(), 20U);
    EXPECT_EQ(grid.applyRemoval(grid.planRemoval(std::vector<char>(20000, 1))), 20000);
    EXPECT_EQ(grid.count(), 0);
    EXPECT_LE(grid.rowBlocksHeld(), 1U) << "the last block stays for the rows to come";
}

TEST(GridRemoval, SwappedContentsTradeRowsColumnsKeysAndTheSortState) {
    grid::Grid shown, built;
    fill(shown, 3);
    built.appendColumn("Key");
    built.appendRow({"only"}, "#only");
    // The tester watches only `shown`, whose columns go from two to one in the swap, so the swap
    // has to be signalled as a proper model change.
    QAbstractItemModelTester tester(&shown, QAbstractItemModelTester::FailureReportingMode::Fatal);
    shown.swapContents(built);
    EXPECT_EQ(shown.count(), 1);
    EXPECT_EQ(shown.columns(), 1);
    EXPECT_EQ(shown.columnCaption(0), "Key");
    EXPECT_EQ(shown.rowOfKey("#only"), 0);
    EXPECT_FALSE(shown.isSorted());
    EXPECT_EQ(built.count(), 3);
    EXPECT_EQ(built.rowOfKey("#2"), 2);
    EXPECT_TRUE(built.isSorted());
    EXPECT_EQ(built.sortKey(), 1);
}

// A grid of more rows than the views take in one step: `rows` rows of one cell "x".
void fillBig(grid::Grid& grid, int rows) {
    grid.appendColumn("A");
    grid.appendRows(static_cast<std::size_t>(rows), 1,
                    [](std::size_t, int) { return grid::CellText(QLatin1StringView("x")); });
}

TEST(GridRemoval, ABigSwappedInGridReachesItsViewsInStepsAndAnyChangeTellsThemTheRest) {
    constexpr int kStep = grid::Grid::kRowsShownAtOnce;
    grid::Grid shown;
    shown.appendColumn("A");
    QAbstractItemModelTester tester(&shown, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy inserted(&shown, &QAbstractItemModel::rowsInserted);
    {
        // `built` dies at the end of this scope, before any event is handled, so the later steps
        // must draw on rows that `shown` owns itself.
        grid::Grid built;
        fillBig(built, 2 * kStep + 5);
        shown.swapContents(built);
    }
    EXPECT_EQ(shown.count(), 2 * kStep + 5) << "the grid holds every row at once";
    EXPECT_EQ(shown.rowCount(), kStep);
    const QDeadlineTimer deadline(30'000);
    while (shown.rowCount() < shown.count() && !deadline.hasExpired()) QCoreApplication::processEvents();
    EXPECT_EQ(shown.rowCount(), shown.count());
    // The first step, made by the swap itself, is not among these: the spy was attached before it,
    // yet counts only the second kStep rows and the last five.
    ASSERT_EQ(inserted.count(), 2) << "one insertion per event pass";
    // rowsInserted carries the parent, the first and the last row, both ends included, so this
    // insertion covers five rows.
    EXPECT_EQ(inserted.at(1).at(1).toInt(), 2 * kStep);
    EXPECT_EQ(inserted.at(1).at(2).toInt(), 2 * kStep + 4);

    // A change while rows are still untold tells the views of all of them first.
    using Change = std::function<void(grid::Grid&)>;
    const std::vector<std::pair<const char*, Change>> changes = {
        {"appended row", [](grid::Grid& g) { g.appendRow({"y"}); }},
        {"changed cell", [](grid::Grid& g) { g.setCell(g.count() - 1, 0, "z"); }},
        {"removed row", [](grid::Grid& g) { g.removeRowAt(g.count() - 1); }},
        {"sort", [](grid::Grid& g) { g.setSortState(0, grid::Grid::Descending, true); }},
    };
    for (const auto& [what, change] : changes) {
        grid::Grid built;
        // Ten rows more than one step, so ten are still untold when the change comes.
        fillBig(built, kStep + 10);
        built.setCell(0, 0, "a");  // a sort moves this row
        shown.swapContents(built);
        ASSERT_EQ(shown.rowCount(), kStep) << what;
        change(shown);
        EXPECT_EQ(shown.rowCount(), shown.count()) << what;
        // Drops the insertions made so far, so that the next count shows only what a pass still
        // waiting from the swap would add.
        inserted.clear();
        QCoreApplication::processEvents();
        EXPECT_EQ(inserted.count(), 0) << what << ": no rows told twice";
    }
}

}  // namespace
}  // namespace brantolo
