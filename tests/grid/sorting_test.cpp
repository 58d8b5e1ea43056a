#include "grid/sorting.h"
#include "grid/grid.h"

#include "common/test_support.h"

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace brantolo {
namespace {

// A small player-like grid: cell 0 "Pos" (empty until renumbered), cell 1 a sort text, cell 2 a
// tag that tells the rows apart, keyed "#" + tag.
class Sorting : public ::testing::Test {
protected:
    Sorting() {
        for (const char* caption : {"Pos", "Value", "Tag"}) grid.appendColumn(QString::fromUtf8(caption));
    }

    void add(const QString& value, const QString& tag) {
        ASSERT_GE(grid.appendRow({{}, value, tag}, "#" + tag), 0);
    }
    void addAll(std::initializer_list<std::pair<const char*, const char*>> rows) {
        for (const auto& [value, tag] : rows) add(QString::fromUtf8(value), QString::fromUtf8(tag));
    }

    QStringList column(int cell) const {
        QStringList texts;
        for (int r = 0; r < grid.count(); ++r) texts << grid.cell(r, cell);
        return texts;
    }
    QStringList tags() const { return column(2); }

    grid::Grid grid;
    QAbstractItemModelTester tester{&grid, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(Sorting, FirstClickSortsDescendingAndEveryClickFlipsWhateverTheColumn) {
    addAll({{"b", "1"}, {"c", "2"}, {"a", "3"}});
    EXPECT_FALSE(grid.isSorted()) << "rows stay in the order they were added until the first click";
    EXPECT_EQ(grid.sortKey(), 0);
    EXPECT_EQ(grid.sortOrder(), grid::Grid::Ascending);

    grid::SortByColumnClick(grid, 1);
    EXPECT_TRUE(grid.isSorted());
    EXPECT_EQ(grid.sortKey(), 1);
    EXPECT_EQ(grid.sortOrder(), grid::Grid::Descending);
    EXPECT_EQ(column(1), QStringList({"c", "b", "a"}));

    grid::SortByColumnClick(grid, 2);  // another column: the order still flips
    EXPECT_EQ(grid.sortKey(), 2);
    EXPECT_EQ(grid.sortOrder(), grid::Grid::Ascending);
    EXPECT_EQ(tags(), QStringList({"1", "2", "3"}));

    grid::SortByColumnClick(grid, 2);
    EXPECT_EQ(grid.sortOrder(), grid::Grid::Descending);
    EXPECT_EQ(tags(), QStringList({"3", "2", "1"}));
    grid::SortByColumnClick(grid, 1);
    EXPECT_EQ(grid.sortOrder(), grid::Grid::Ascending);
    EXPECT_EQ(column(1), QStringList({"a", "b", "c"}));
}

TEST_F(Sorting, ComparesTextsByCodeUnitsCaseSensitiveWithoutLocale) {
    // Shuffled on purpose; the expected list is the ascending code-unit order.
    const QStringList shuffled = {
        "99",
        "a",
        "",
        "1000",
        "B",
        "999",
        QString::fromUtf8("é"),
        "100",
        "Z",
        "10",
        "9",
        "b",
        "A",
        " x",
        "ab",
        QString(QChar(0xFFFD)),
        QString::fromUtf8("😀"),
        "aB",
        "Ab",
        "012,345",
        "012,344",
        QString::fromUtf16(u"\u0100"),  // beyond one byte: its row holds UTF-16
        QString::fromUtf16(u"\u00ff"),
    };
    for (int i = 0; i < shuffled.size(); ++i) add(shuffled[i], QString::number(i));

    const QStringList ascending = {
        "",
        " x",
        "012,344",
        "012,345",
        "10",
        "100",
        "1000",  // "1000" before "999" and "100" before "99": text, not value
        "9",
        "99",
        "999",
        "A",
        "Ab",
        "B",
        "Z",  // every capital before every small letter
        "a",
        "aB",
        "ab",
        "b",
        QString::fromUtf8("é"),
        QString::fromUtf16(u"\u00ff"),
        QString::fromUtf16(u"\u0100"),
        QString::fromUtf8("😀"),  // a surrogate pair sorts by its first code unit, below U+FFFD
        QString(QChar(0xFFFD)),
    };
    grid::SortByColumnClick(grid, 1);
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    EXPECT_EQ(column(1), descending);
    grid::SortByColumnClick(grid, 1);
    EXPECT_EQ(column(1), ascending);
}

TEST_F(Sorting, RowsWithEqualKeysKeepTheirOrderInBothDirections) {
    addAll({{"x", "1"}, {"y", "2"}, {"x", "3"}, {"y", "4"}, {"x", "5"}});
    grid::SortByColumnClick(grid, 1);
    EXPECT_EQ(tags(), QStringList({"2", "4", "1", "3", "5"}));
    grid::SortByColumnClick(grid, 1);
    EXPECT_EQ(tags(), QStringList({"1", "3", "5", "2", "4"}));
}

TEST_F(Sorting, SortingMovesKeysCheckMarksAndPersistentIndexesWithTheirRows) {
    grid.setCheckable(true);
    addAll({{"b", "1"}, {"c", "2"}, {"a", "3"}});
    grid.setChecked(2, true);
    const QPersistentModelIndex tagOfA(grid.index(2, 2));
    grid::SortByColumnClick(grid, 1);  // descending: c b a
    grid::SortByColumnClick(grid, 1);  // ascending: a b c
    EXPECT_EQ(grid.rowOfKey("#3"), 0);
    EXPECT_EQ(grid.rowOfKey("#1"), 1);
    EXPECT_EQ(grid.rowOfKey("#2"), 2);
    EXPECT_TRUE(grid.checked(0));
    EXPECT_FALSE(grid.checked(2));
    ASSERT_TRUE(tagOfA.isValid());
    EXPECT_EQ(tagOfA.row(), 0);
    EXPECT_EQ(tagOfA.data().toString(), "3");
}

TEST_F(Sorting, RowsAppendedWhileSortedTakeTheirSortedPlaceOnRestore) {
    addAll({{"b", "1"}, {"d", "2"}, {"b", "3"}});
    grid::SortByColumnClick(grid, 1);
    grid::SortByColumnClick(grid, 1);  // ascending: b(1) b(3) d(2)
    add("c", "4");
    add("b", "5");
    add("a", "6");
    ASSERT_EQ(grid.appendRows({{{}, "e", "7"}, {{}, "b", "8"}}, {"#7", "#8"}), 2);
    EXPECT_EQ(tags(), QStringList({"1", "3", "2", "4", "5", "6", "7", "8"})) << "appended at the end first";

    grid.restoreSortOrder();
    // Equal keys: rows already in place first, then the new ones in the order they came.
    EXPECT_EQ(tags(), QStringList({"6", "1", "3", "5", "8", "4", "2", "7"}));
    EXPECT_EQ(grid.rowOfKey("#8"), 4);

    const QStringList before = tags();
    grid.restoreSortOrder();
    EXPECT_EQ(tags(), before) << "nothing new: nothing moves";
}

TEST_F(Sorting, RestoreDoesNothingBeforeTheFirstClick) {
    addAll({{"b", "1"}, {"a", "2"}});
    QSignalSpy layout(&grid, &grid::Grid::layoutChanged);
    grid.restoreSortOrder();
    EXPECT_EQ(tags(), QStringList({"1", "2"}));
    EXPECT_EQ(layout.count(), 0);
}

TEST_F(Sorting, ChangedKeysAndRemovedRowsAreSortedAgainOnRestore) {
    addAll({{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}});
    grid::SortByColumnClick(grid, 1);
    grid::SortByColumnClick(grid, 1);  // ascending: a b c d
    grid.setCell(1, 1, "z");
    EXPECT_EQ(grid.removeRowsIf([&](int row) { return grid.cell(row, 2) == "1"; }), 1);
    add("b", "5");
    grid.restoreSortOrder();
    EXPECT_EQ(column(1), QStringList({"b", "c", "d", "z"}));
    EXPECT_EQ(tags(), QStringList({"5", "3", "4", "2"}));
}

TEST_F(Sorting, SortStateSurvivesClearingTheRows) {
    addAll({{"a", "1"}, {"b", "2"}});
    grid::SortByColumnClick(grid, 1);  // descending
    grid.clearRows();
    EXPECT_EQ(grid.count(), 0);
    EXPECT_TRUE(grid.isSorted());
    EXPECT_EQ(grid.sortKey(), 1);
    EXPECT_EQ(grid.sortOrder(), grid::Grid::Descending);
    addAll({{"a", "3"}, {"c", "4"}, {"b", "5"}});
    grid.restoreSortOrder();
    EXPECT_EQ(tags(), QStringList({"4", "5", "3"}));
}

// --- RenumberRows ---

// After a sort by "Pos" the new numbers no longer follow the sort order (descending, renumbered
// 001, 002, ... from the top). Rows added then must not re-sort the rows already listed: those keep
// their order, and the new rows (empty "Pos") go where the sort puts them.
TEST_F(Sorting, RowsAddedAfterASortByPosLeaveTheListedRowsInTheirOrder) {
    const struct {
        const char* name;
        QStringList tags;
    } cases[] = {
        // The first click sorts descending, the next (the sort state outlives clearRows) ascending.
        {"descending: empty texts sort last", {"3", "2", "1", "4", "5"}},
        {"ascending: empty texts sort first", {"4", "5", "1", "2", "3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        grid.clearRows();
        addAll({{"x", "1"}, {"y", "2"}, {"z", "3"}});
        RenumberRows(grid);
        SortByColumnClick(grid, 0);
        RenumberRows(grid);
        addAll({{"v", "4"}, {"w", "5"}});
        grid.restoreSortOrder();
        RenumberRows(grid);
        EXPECT_EQ(tags(), c.tags);
        EXPECT_EQ(column(0), QStringList({"001", "002", "003", "004", "005"}));
    }
}

TEST_F(Sorting, RenumberRowsWritesPositionsInDisplayOrderWithoutResorting) {
    addAll({{"b", "1"}, {"c", "2"}, {"a", "3"}});
    grid::SortByColumnClick(grid, 1);  // c b a
    grid::RenumberRows(grid);
    EXPECT_EQ(column(0), QStringList({"001", "002", "003"}));
    EXPECT_EQ(tags(), QStringList({"2", "1", "3"}));
    EXPECT_EQ(column(1), QStringList({"c", "b", "a"})) << "only the row texts change";

    grid::SortByColumnClick(grid, 0);  // ascending by "Pos": already in order
    EXPECT_EQ(tags(), QStringList({"2", "1", "3"}));
    grid::SortByColumnClick(grid, 0);  // descending by "Pos": reversed, then numbered from the top again
    EXPECT_EQ(tags(), QStringList({"3", "1", "2"}));
    EXPECT_EQ(column(0), QStringList({"003", "002", "001"}));
    grid::RenumberRows(grid);
    EXPECT_EQ(column(0), QStringList({"001", "002", "003"}));
    EXPECT_EQ(tags(), QStringList({"3", "1", "2"})) << "renumbering a grid sorted by Pos does not re-sort it";
}

TEST_F(Sorting, RenumberRowsInStepsNumbersEveryRowAcrossTheSteps) {
    // More rows than two steps of the numbering, so that the edges between steps are crossed: on
    // one thread, and on several (a grid big enough to share its steps between threads).
    for (const int count : {40'000, 140'000}) {
        SCOPED_TRACE(count);
        grid.clearRows();
        std::vector<QStringList> rows(count, QStringList{{}, "v", "t"});
        ASSERT_EQ(grid.appendRows(rows, {}), count);
        int passes = 0;
        grid::RenumberRows(grid, [&passes] { ++passes; });
        for (const int row : {0, 998, 999, 16'383, 16'384, 32'767, 32'768, 39'999})
            EXPECT_EQ(grid.text(row), QString::number(row + 1).rightJustified(3, u'0')) << "row " << row;
        int numbered = 0;
        for (int row = 0; row < grid.count(); ++row) numbered += grid.text(row).toInt() == row + 1;
        EXPECT_EQ(numbered, count);
    }
}

// Row texts written by several threads at once: those that fit go in place, the others (too
// long for the row's room, or rows a sort plan holds) are made anew; every row ends with its text.
TEST_F(Sorting, RowTextsWrittenOnSeveralThreadsReachEveryRow) {
    std::vector<QStringList> rows(20'000, QStringList{{}, "v", "t"});
    ASSERT_EQ(grid.appendRows(rows, {}), 20'000);
    const QString longText(300, u'x');
    std::vector<QString> texts(4);
    const auto textOf = [&](int row, unsigned thread) -> grid::CellText {
        texts[thread] = row % 1000 == 7 ? longText : QString::number(row);
        return texts[thread];
    };
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "rows held by a plan" : "rows not held");
        const std::unique_ptr<grid::SortPlan> plan = grid.planSort(1, grid::Grid::Ascending);
        if (held) plan->take(grid);
        const quint64 changes = grid.changes();
        grid.setTextViews(0, grid.count(), 4, textOf);
        EXPECT_GT(grid.changes(), changes);
        int right = 0;
        for (int row = 0; row < grid.count(); ++row)
            right += grid.text(row) == (row % 1000 == 7 ? longText : QString::number(row)) &&
                     grid.cell(row, 1) == "v";
        EXPECT_EQ(right, grid.count());
    }
}

TEST_F(Sorting, RenumberRowsOnAnEmptyGridDoesNothing) {
    QSignalSpy changed(&grid, &grid::Grid::dataChanged);
    grid::RenumberRows(grid);
    EXPECT_EQ(grid.count(), 0);
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(Sorting, PositionsBeyond999AreLongerAndSortAsText) {
    std::vector<QStringList> rows(1001, QStringList{{}, "v", "t"});
    ASSERT_EQ(grid.appendRows(rows, {}), 1001);
    grid::RenumberRows(grid);
    EXPECT_EQ(grid.text(0), "001");
    EXPECT_EQ(grid.text(41), "042");
    EXPECT_EQ(grid.text(998), "999");
    EXPECT_EQ(grid.text(999), "1000");
    EXPECT_EQ(grid.text(1000), "1001");

    grid::SortByColumnClick(grid, 0);
    grid::SortByColumnClick(grid, 0);  // ascending by text
    EXPECT_EQ(grid.text(0), "001");
    EXPECT_EQ(grid.text(99), "100");
    EXPECT_EQ(grid.text(100), "1000") << "\"1000\" comes before \"101\"";
    EXPECT_EQ(grid.text(101), "1001");
    EXPECT_EQ(grid.text(102), "101");
    EXPECT_EQ(grid.text(1000), "999");
}

// --- a sort worked out away from the grid ---

// What a plan copies, orders and applies is what a click does at once: the same order, keys,
// check marks and persistent indexes; and the grid keeps its rows and state until it is applied.
TEST_F(Sorting, APlannedSortLeavesTheGridAloneUntilAppliedAndThenMatchesAClick) {
    grid.setCheckable(true);
    addAll({{"b", "1"}, {"c", "2"}, {"a", "3"}, {"b", "4"}, {"c", "5"}});
    grid.setChecked(2, true);
    const QPersistentModelIndex tagOfA(grid.index(2, 2));
    QSignalSpy layout(&grid, &grid::Grid::layoutChanged);
    const std::unique_ptr<grid::SortPlan> plan = grid.planSort(1, grid::Grid::Ascending);
    plan->take(grid);
    EXPECT_FALSE(grid.applySort(*plan)) << "not ordered yet";
    plan->run();
    EXPECT_EQ(tags(), QStringList({"1", "2", "3", "4", "5"}));
    EXPECT_FALSE(grid.isSorted());
    EXPECT_EQ(layout.count(), 0);

    ASSERT_TRUE(grid.applySort(*plan));
    EXPECT_EQ(tags(), QStringList({"3", "1", "4", "2", "5"}));
    EXPECT_TRUE(grid.isSorted());
    EXPECT_EQ(grid.sortKey(), 1);
    EXPECT_EQ(grid.sortOrder(), grid::Grid::Ascending);
    EXPECT_EQ(layout.count(), 1);
    for (const char* tag : {"1", "2", "3", "4", "5"})
        EXPECT_EQ(grid.cell(grid.rowOfKey(QString("#") + tag), 2), tag);
    EXPECT_TRUE(grid.checked(0));
    EXPECT_EQ(tagOfA.row(), 0);
    EXPECT_FALSE(grid.applySort(*plan)) << "a plan is applied once";
}

// Rows appended while a sort is worked out are still right after it: they follow the sorted
// rows, are found by their keys, and merge in on restore.
TEST_F(Sorting, RowsAppendedWhileASortIsWorkedOutFollowItAndMergeOnRestore) {
    addAll({{"b", "1"}, {"d", "2"}, {"a", "3"}});
    add("c", "4");
    const std::unique_ptr<grid::SortPlan> plan = grid.planSort(1, grid::Grid::Ascending);
    plan->take(grid);
    ASSERT_EQ(grid.appendRows({{{}, "0", "5"}, {{}, "e", "6"}}, {"#5", "#6"}), 2);  // before it runs
    plan->run();
    ASSERT_TRUE(grid.applySort(*plan));
    EXPECT_EQ(tags(), QStringList({"3", "1", "4", "2", "5", "6"}));
    for (const char* tag : {"1", "2", "3", "4", "5", "6"})
        EXPECT_EQ(grid.cell(grid.rowOfKey(QString("#") + tag), 2), tag);
    EXPECT_FALSE(grid.appendRow({{}, "x", "dup"}, "#5") >= 0) << "an appended row's key is still held";
    grid.restoreSortOrder();
    EXPECT_EQ(tags(), QStringList({"5", "3", "1", "4", "2", "6"}));
}

// A grid changed in anything but appended rows makes a plan's order wrong: it is refused then.
// The memory of the rows a plan took stays until the plan has read it, whatever went meanwhile
// (a sanitizer build sees any read of memory given back).
TEST_F(Sorting, APlanOfAGridChangedMeanwhileIsRefusedAndReadsTheRowsAsTaken) {
    const struct {
        const char* name;
        std::function<void(grid::Grid&)> change;
    } changes[] = {
        {"a cell of the sort column", [](grid::Grid& g) { g.setCell(0, 1, "z"); }},
        {"a cell of another column", [](grid::Grid& g) { g.setCell(0, 2, "9"); }},
        {"the row texts", [](grid::Grid& g) { grid::RenumberRows(g); }},
        {"a row removed", [](grid::Grid& g) { g.removeRowAt(1); }},
        {"rows filtered", [](grid::Grid& g) { g.removeRowsIf([](int row) { return row == 2; }); }},
        {"a key", [](grid::Grid& g) { g.setKey(0, "#new"); }},
        {"the rows cleared", [](grid::Grid& g) { g.clearRows(); }},
        {"the rows taken out", [](grid::Grid& g) { g.takeRows(); }},
        {"sorted at once", [](grid::Grid& g) { g.setSortState(2, grid::Grid::Descending, true); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        grid.clearRows();
        grid.setSortState(0, grid::Grid::Ascending, false);
        addAll({{"b", "1"}, {"c", "2"}, {"a", "3"}});
        const std::unique_ptr<grid::SortPlan> plan = grid.planSort(1, grid::Grid::Descending);
        plan->take(grid);
        c.change(grid);
        const QStringList before = tags();
        const bool sorted = grid.isSorted();
        plan->run();
        EXPECT_TRUE(plan->ran());
        EXPECT_FALSE(grid.applySort(*plan));
        EXPECT_EQ(tags(), before);
        EXPECT_EQ(grid.isSorted(), sorted);

        // Planned again, the order is right.
        const std::unique_ptr<grid::SortPlan> again = grid.planSort(1, grid::Grid::Descending);
        again->take(grid);
        again->run();
        ASSERT_TRUE(grid.applySort(*again));
        QStringList values = column(1);
        QStringList expected = values;
        std::sort(expected.begin(), expected.end(), std::greater<>());
        EXPECT_EQ(values, expected);
    }
}

// A plan stopped before it runs, or while it runs, leaves nothing to apply.
TEST_F(Sorting, AStoppedPlanLeavesNothingToApply) {
    addAll({{"b", "1"}, {"c", "2"}, {"a", "3"}});
    const std::unique_ptr<grid::SortPlan> plan = grid.planSort(1, grid::Grid::Ascending);
    plan->take(grid);
    plan->stop();
    plan->run();
    EXPECT_FALSE(plan->ran());
    EXPECT_FALSE(grid.applySort(*plan));
    EXPECT_EQ(tags(), QStringList({"1", "2", "3"}));
}

// A plan of many rows on several threads gives the order and the key index of a sort at once,
// in both directions, with ties in their first order.
TEST_F(Sorting, APlanOnSeveralThreadsMatchesASortAtOnce) {
    constexpr int kRows = 150'000;
    std::vector<QStringList> rows;
    std::vector<QString> keys;
    for (int i = 0; i < kRows; ++i) {
        // Few distinct texts, sharing long beginnings: big groups of ties at several depths.
        const int v = (i * 7919) % 1000;
        rows.push_back({{}, QStringLiteral("Name %1 %2").arg(v % 10).arg(v / 10), QString::number(i)});
        keys.push_back(i % 5 == 0 ? QString() : QStringLiteral("#%1").arg(i));
    }
    grid::Grid atOnce;
    for (int c = 0; c < 3; ++c) atOnce.appendColumn(QString::number(c));
    ASSERT_EQ(grid.appendRows(rows, keys), kRows);
    ASSERT_EQ(atOnce.appendRows(rows, keys), kRows);
    for (const auto order : {grid::Grid::Descending, grid::Grid::Ascending}) {
        SCOPED_TRACE(order == grid::Grid::Ascending ? "ascending" : "descending");
        atOnce.setSortState(1, order, true);
        const std::unique_ptr<grid::SortPlan> plan = grid.planSort(1, order);
        plan->take(grid);
        plan->run(4);
        ASSERT_TRUE(grid.applySort(*plan));
        int same = 0;
        for (int r = 0; r < kRows; ++r) same += grid.cellText(r, 2) == atOnce.cellText(r, 2);
        EXPECT_EQ(same, kRows);
        int found = 0;
        for (int r = 0; r < kRows; ++r) {
            const QString key = grid.key(r);
            found += key.isEmpty() || grid.rowOfKey(key) == r;
        }
        EXPECT_EQ(found, kRows);
    }
}

// The header click of a big grid: the order comes later, the old one stays until then; clicks
// while one is worked out flip from it; a grid changed meanwhile still ends in the right order.
TEST_F(Sorting, AHeaderClickOnABigGridKeepsTheOldOrderUntilTheNewOneIsInPlace) {
    grid::HeaderSort sort(grid, grid::HeaderSort::Numbering::Positions, 0);  // every grid counts as big
    QSignalSpy sorted(&sort, &grid::HeaderSort::sorted);
    addAll({{"b", "1"}, {"c", "2"}, {"a", "3"}});
    sort.click(1);
    EXPECT_TRUE(sort.busy());
    EXPECT_EQ(tags(), QStringList({"1", "2", "3"})) << "the old order until the new one is ready";
    EXPECT_FALSE(grid.isSorted());
    ASSERT_TRUE(test::waitFor([&] { return sorted.count() == 1; }));
    EXPECT_FALSE(sort.busy());
    EXPECT_EQ(tags(), QStringList({"2", "1", "3"})) << "descending first, as a click at once";
    EXPECT_EQ(column(0), QStringList({"001", "002", "003"})) << "numbered";

    sort.click(2);
    sort.click(2);  // flips from the click before, not from the order in place
    add("a", "0");
    grid.setCell(0, 2, "9");
    ASSERT_TRUE(test::waitFor([&] { return !sort.busy(); }));
    EXPECT_EQ(grid.sortKey(), 2);
    EXPECT_EQ(grid.sortOrder(), grid::Grid::Descending);
    EXPECT_EQ(tags(), QStringList({"9", "3", "1", "0"}));
    EXPECT_EQ(column(0), QStringList({"001", "002", "003", "004"}));
    EXPECT_GE(sorted.count(), 2);

    grid::HeaderSort atOnce(grid);  // a small grid: at once
    atOnce.click(1);
    EXPECT_FALSE(atOnce.busy());
    EXPECT_EQ(column(1), QStringList({"a", "a", "b", "c"})) << "ascending: flipped from the descending order";
}

}  // namespace
}  // namespace brantolo
