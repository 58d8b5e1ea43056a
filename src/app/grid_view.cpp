#include "app/grid_view.h"

#include "app/grid_cell_delegate.h"

#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <cmath>

namespace brantolo::app {

namespace {

// The column captions. A column dragged to width 0 keeps a divider to drag it open by, as in a
// report list: the header view finds such a column by itself from the left edge of the column
// after it; a last column of width 0 has no column after it and is found here, just right of
// the end of the columns.
class GridHeader final : public QHeaderView {
public:
    explicit GridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

protected:
    void mousePressEvent(QMouseEvent* event) override {
        const int x = event->position().toPoint().x();
        const int shut = event->button() == Qt::LeftButton ? shutLastSectionAt(x) : -1;
        if (shut < 0) {
            QHeaderView::mousePressEvent(event);
            return;
        }
        opening_ = shut;
        pressX_ = x;
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        const int x = event->position().toPoint().x();
        if (opening_ >= 0) {
            resizeSection(opening_, std::max(0, x - pressX_));
            return;
        }
        const bool overShut = event->buttons() == Qt::NoButton && shutLastSectionAt(x) >= 0;
        if (overShut != splitCursor_) {
            splitCursor_ = overShut;
            if (overShut)
                setCursor(Qt::SplitHCursor);
            else
                unsetCursor();
        }
        if (!overShut) QHeaderView::mouseMoveEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (opening_ < 0) {
            QHeaderView::mouseReleaseEvent(event);
            return;
        }
        opening_ = -1;
    }

private:
    // The last shown column when it is 0 wide and x lies on its divider, else -1.
    int shutLastSectionAt(int x) const {
        for (int visual = count() - 1; visual >= 0; --visual) {
            const int logical = logicalIndex(visual);
            if (isSectionHidden(logical)) continue;
            if (sectionSize(logical) != 0) return -1;
            const int end = sectionViewportPosition(logical);
            const int grip = style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this);
            return x > end && x <= end + grip ? logical : -1;
        }
        return -1;
    }

    int opening_ = -1;  // the column being dragged open
    int pressX_ = 0;
    bool splitCursor_ = false;
};

}  // namespace

GridView::GridView(grid::Grid* grid, QWidget* parent) : QTableView(parent), grid_(grid) {
    setHorizontalHeader(new GridHeader(this));
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setTabKeyNavigation(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    QHeaderView* rows = verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(1);
    setModel(grid_);
    setItemDelegate(new GridCellDelegate(this));

    QHeaderView* head = horizontalHeader();
    head->setHighlightSections(false);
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
    applyRowHeight();
}

void GridView::setHeaderHidden(bool hide) {
    horizontalHeader()->setHidden(hide);
}

bool GridView::isHeaderHidden() const {
    return horizontalHeader()->isHidden();
}

void GridView::holdColumns(bool hold) {
    if (hold == holding_) return;
    holding_ = hold;
    horizontalHeader()->setSectionsClickable(!hold);
    if (hold) return;
    const std::vector<std::pair<int, int>> dragged = std::exchange(heldWidths_, {});
    for (const auto& [column, pixels] : dragged)
        if (column < grid_->columns() && !isColumnHidden(column))
            grid_->setColumnWidth(column, static_cast<float>(pixels * grid::kTwipsPerPixel));
}

void GridView::applyWidth(int column) {
    if (column < 0 || column >= grid_->columns()) return;
    applying_ = true;
    const float twips = grid_->columnWidth(column);
    // A width of 0 hides the column, except when the user's own drag made it 0: then its
    // divider stays, so that the same drag can open it again.
    const bool draggedShut = twips == 0.0F && !isColumnHidden(column) && columnWidth(column) == 0;
    setColumnHidden(column, twips == 0.0F && !draggedShut);
    if (twips != 0.0F) setColumnWidth(column, std::max(1, grid::TwipsToPixels(twips)));
    applying_ = false;
}

void GridView::applyAllWidths() {
    for (int c = 0; c < grid_->columns(); ++c) applyWidth(c);
}

void GridView::onSectionResized(int column, int, int newSize) {
    // Only a user's drag reaches the grid; our own width changes come from it.
    if (applying_ || column < 0 || column >= grid_->columns()) return;
    if (isColumnHidden(column)) return;
    if (holding_) {
        heldWidths_.emplace_back(column, newSize);
        return;
    }
    grid_->setColumnWidth(column, static_cast<float>(newSize * grid::kTwipsPerPixel));
}

void GridView::applyRowHeight() {
    // Every row is one line of text (and a check box where the list has them), so all rows are
    // as high as the style makes such an item.
    QStyleOptionViewItem item;
    initViewItemOption(&item);
    item.features |= QStyleOptionViewItem::HasDisplay;
    item.text = QStringLiteral("Xg");
    if (grid_->isCheckable()) {
        item.features |= QStyleOptionViewItem::HasCheckIndicator;
        item.checkState = Qt::Checked;
    }
    const int height = style()->sizeFromContents(QStyle::CT_ItemViewItem, &item, QSize(), this).height();
    verticalHeader()->setDefaultSectionSize(std::max(1, height));
}

void GridView::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) applyRowHeight();
}

QModelIndex GridView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    switch (cursorAction) {
        case MoveHome:
        case MoveEnd: {
            // The first or last row, not the first or last cell of the row.
            const QModelIndex row = QTableView::moveCursor(cursorAction, modifiers | Qt::ControlModifier);
            const QModelIndex current = currentIndex();
            return row.isValid() && current.isValid() ? row.siblingAtColumn(current.column()) : row;
        }
        case MoveLeft:
        case MoveRight: {
            // The whole row is the item: sideways keys scroll the columns.
            QScrollBar* bar = horizontalScrollBar();
            bar->setValue(bar->value() + (cursorAction == MoveLeft ? -1 : 1) * bar->singleStep());
            return currentIndex();
        }
        default:
            return QTableView::moveCursor(cursorAction, modifiers);
    }
}

void GridView::doItemsLayout() {
    if (!updatesEnabled()) {
        layoutPending_ = true;
        return;
    }
    layoutPending_ = false;
    QTableView::doItemsLayout();
}

void GridView::paintEvent(QPaintEvent* event) {
    // A layout held back while painting was held is done before the rows are drawn, as a tree
    // view does its pending layout.
    if (layoutPending_) doItemsLayout();
    QTableView::paintEvent(event);
    // One focus frame around the current row, drawn over its cells (which draw none).
    const QModelIndex current = currentIndex();
    if (!current.isValid() || !(hasFocus() || viewport()->hasFocus())) return;
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    frame.state |= QStyle::State_KeyboardFocusChange;
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Normal : QPalette::Disabled;
    const bool selected = selectionModel() && selectionModel()->isSelected(current);
    frame.backgroundColor = palette().color(group, selected ? QPalette::Highlight : QPalette::Window);
    const QHeaderView* head = horizontalHeader();
    frame.rect =
        QRect(-head->offset(), rowViewportPosition(current.row()), head->length(), rowHeight(current.row()));
    QPainter painter(viewport());
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
}

}  // namespace brantolo::app
