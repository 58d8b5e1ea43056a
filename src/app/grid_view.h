// GridView: a report-style list view of a Grid. Maps the grid's twips to pixels, hides columns
// of width 0, turns header clicks into the grid's columnClick, and writes a user's column drag
// back into the grid's width.
//
// A flat table view underneath: a tree view lays out every row again whenever rows are added,
// which made an import cost the square of the rows it brought; this view's cost per added row
// does not depend on the rows already held. It shows and answers as a report list does: one
// selected row at a time, the focus frame around the whole row, Home and End to the first and
// last row, Left and Right scrolling sideways, no grid lines and no row header.
#pragma once

#include "grid/grid.h"
#include "grid/twips.h"

#include <QTableView>

#include <utility>
#include <vector>

class QHeaderView;

namespace brantolo::app {

class GridView final : public QTableView {
    Q_OBJECT

public:
    explicit GridView(grid::Grid* grid, QWidget* parent = nullptr);
    Q_DISABLE_COPY_MOVE(GridView)

    grid::Grid* grid() const { return grid_; }

    // While the view's painting is held (updates off), laying out its rows and scroll bars after
    // rows were added waits for the next paint: every layout reads the position of every row.
    void doItemsLayout() override;

    // The row of column captions.
    QHeaderView* header() const { return horizontalHeader(); }
    void setHeaderHidden(bool hide);
    bool isHeaderHidden() const;

    // While a pass reads the grid on another thread its columns hold still: header clicks are
    // off and a user's drag of a divider reaches the grid only once the hold ends.
    void holdColumns(bool hold);

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyWidth(int column);
    void applyAllWidths();
    void applyRowHeight();
    void onSectionResized(int column, int oldSize, int newSize);

    grid::Grid* grid_;
    bool applying_ = false;
    bool layoutPending_ = false;
    bool holding_ = false;
    std::vector<std::pair<int, int>> heldWidths_;  // (column, pixels) dragged while holding
};

}  // namespace brantolo::app
