#include "app/grid_view.h"

#include "app/grid_cell_delegate.h"

#include <QHeaderView>

#include <cmath>

namespace brantolo::app {

int twipsToPixels(double twips) {
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

GridView::GridView(grid::Grid* grid, QWidget* parent) : QTreeView(parent), grid_(grid) {
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);  // keeps layout linear in the row count
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setModel(grid_);
    setItemDelegate(new GridCellDelegate(this));

    QHeaderView* head = header();
    head->setStretchLastSection(false);
    head->setSectionsMovable(false);
    head->setSectionsClickable(true);
    head->setSortIndicatorShown(false);
    head->setMinimumSectionSize(0);
    head->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    connect(head, &QHeaderView::sectionClicked, grid_, &grid::Grid::raiseColumnClick);
    connect(head, &QHeaderView::sectionResized, this, &GridView::onSectionResized);
    connect(grid_, &grid::Grid::columnWidthChanged, this, &GridView::applyWidth);
    connect(grid_, &QAbstractItemModel::columnsInserted, this, &GridView::applyAllWidths);
    connect(grid_, &QAbstractItemModel::modelReset, this, &GridView::applyAllWidths);
    applyAllWidths();
}

void GridView::applyWidth(int column) {
    if (column < 0 || column >= grid_->columns()) return;
    applying_ = true;
    const float twips = grid_->columnWidth(column);
    setColumnHidden(column, twips == 0.0F);
    if (twips != 0.0F) setColumnWidth(column, std::max(1, twipsToPixels(twips)));
    applying_ = false;
}

void GridView::applyAllWidths() {
    for (int c = 0; c < grid_->columns(); ++c) applyWidth(c);
}

void GridView::onSectionResized(int column, int, int newSize) {
    // Only a user's drag reaches the grid; our own width changes come from it.
    if (applying_ || column < 0 || column >= grid_->columns()) return;
    if (isColumnHidden(column)) return;
    grid_->setColumnWidth(column, static_cast<float>(newSize * kTwipsPerPixel));
}

}  // namespace brantolo::app
