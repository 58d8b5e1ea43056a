// The grid view as a report list: its keys, and column dividers a user drags shut and open again.
#include "app/grid_view.h"
#include "common/test_support.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace brantolo {
namespace {

using app::GridView;

class GridViewWidget : public ::testing::Test {
protected:
    // Three columns of 100 pixels (1500 twips) and `rows` rows, in a view of 400 x 200 pixels.
    void make(int rows, float width = 1500.0F) {
        for (const char* caption : {"A", "B", "C"}) grid.appendColumn(QLatin1String(caption), width);
        for (int r = 0; r < rows; ++r)
            grid.appendRow({QString::number(r), QStringLiteral("b"), QStringLiteral("c")});
        view = std::make_unique<GridView>(&grid);
        view->resize(400, 200);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }

    QWidget* headerArea() const { return view->header()->viewport(); }
    int y() const { return view->header()->height() / 2; }
    // A drag on the header from x to x + dx, as the user's mouse makes it.
    void drag(int x, int dx) {
        QTest::mousePress(headerArea(), Qt::LeftButton, {}, QPoint(x, y()));
        QTest::mouseMove(headerArea(), QPoint(x + dx / 2, y()));
        QTest::mouseMove(headerArea(), QPoint(x + dx, y()));
        QTest::mouseRelease(headerArea(), Qt::LeftButton, {}, QPoint(x + dx, y()));
    }
    int start(int column) const { return view->header()->sectionViewportPosition(column); }
    int end(int column) const { return start(column) + view->header()->sectionSize(column); }

    grid::Grid grid;
    std::unique_ptr<GridView> view;
};

TEST_F(GridViewWidget, AColumnDraggedShutCanBeDraggedOpenAgain) {
    make(3);
    drag(end(1) - 1, -150);  // the divider right of B, far to the left
    EXPECT_EQ(grid.columnWidth(1), 0.0F);
    EXPECT_FALSE(view->isColumnHidden(1)) << "its divider stays";
    EXPECT_EQ(start(2), 100);

    // Just right of the divider A|B lies B's own divider, as in a report list.
    drag(start(2) + 1, 40);
    EXPECT_EQ(grid.columnWidth(1), 600.0F);
    EXPECT_EQ(view->columnWidth(1), 40);
    EXPECT_EQ(grid.columnWidth(0), 1500.0F) << "A keeps its width";

    // Just left of that place the divider still moves A.
    drag(end(0) - 1, 10);
    EXPECT_EQ(grid.columnWidth(0), 1650.0F);
    EXPECT_EQ(grid.columnWidth(1), 600.0F);
}

TEST_F(GridViewWidget, TheLastColumnDraggedShutCanBeDraggedOpenAgain) {
    make(3);
    drag(end(2) - 1, -150);
    EXPECT_EQ(grid.columnWidth(2), 0.0F);
    ASSERT_FALSE(view->isColumnHidden(2));
    // No column follows it: its divider is just right of the end of the columns.
    drag(end(1) + 1, 30);
    EXPECT_EQ(grid.columnWidth(2), 450.0F);
    EXPECT_EQ(grid.columnWidth(1), 1500.0F);
}

TEST_F(GridViewWidget, AWidthOfZeroSetByTheProgramHidesTheColumn) {
    make(3);
    grid.setColumnWidth(1, 0.0F);
    EXPECT_TRUE(view->isColumnHidden(1));
    // A hidden column offers no divider: just right of A|C the drag moves A.
    drag(end(0) + 1, 30);
    EXPECT_EQ(grid.columnWidth(0), 1950.0F);
    EXPECT_EQ(grid.columnWidth(1), 0.0F);
    EXPECT_TRUE(view->isColumnHidden(1));
    grid.setColumnWidth(1, 750.0F);
    EXPECT_FALSE(view->isColumnHidden(1));
    EXPECT_EQ(view->columnWidth(1), 50);
}

TEST_F(GridViewWidget, KeysMoveTheSelectedRowAndScrollSideways) {
    make(30, 3000.0F);  // 600 pixels of columns in 400: the view scrolls sideways
    struct Step {
        Qt::Key key;
        int row;        // the current and selected row after the key
        bool scrolled;  // the columns are scrolled to the right
    };
    // A row key brings the first column back into view.
    const Step steps[] = {
        {Qt::Key_Down, 6, false},      {Qt::Key_End, 29, false}, {Qt::Key_Home, 0, false},
        {Qt::Key_Right, 0, true},      {Qt::Key_Right, 0, true}, {Qt::Key_Left, 0, true},
        {Qt::Key_Down, 1, false},      {Qt::Key_Right, 1, true}, {Qt::Key_Up, 0, false},
        {Qt::Key_PageDown, -1, false},
    };
    view->setFocus();
    view->setCurrentIndex(grid.index(5, 0));
    for (const Step& step : steps) {
        SCOPED_TRACE(QKeySequence(step.key).toString().toStdString());
        QTest::keyClick(view.get(), step.key);
        const QModelIndex current = view->currentIndex();
        if (step.row >= 0) {
            EXPECT_EQ(current.row(), step.row);
        } else {
            EXPECT_GT(current.row(), 5) << "a page down";
        }
        EXPECT_EQ(current.column(), 0);
        EXPECT_TRUE(view->selectionModel()->isRowSelected(current.row(), {}));
        EXPECT_EQ(view->selectionModel()->selectedRows().size(), 1);
        EXPECT_EQ(view->horizontalScrollBar()->value() > 0, step.scrolled);
    }
}

}  // namespace
}  // namespace brantolo
