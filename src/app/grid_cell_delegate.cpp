#include "app/grid_cell_delegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace brantolo::app {

namespace {
// Enough for every cell a few screens of the largest grid show.
constexpr int kCachedTexts = 4096;
}  // namespace

GridCellDelegate::GridCellDelegate(QObject* parent) : QStyledItemDelegate(parent), texts_(kCachedTexts) {}

void GridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    // The view draws one focus frame around the whole current row; no cell draws its own.
    QStyleOptionViewItem item = option;
    item.state &= ~QStyle::State_HasFocus;
    // Check boxes (the column list, the teams list) are drawn by the style as usual.
    if (index.flags() & Qt::ItemIsUserCheckable) {
        QStyledItemDelegate::paint(painter, item, index);
        return;
    }
    initStyleOption(&item, index);
    const QString text = item.text;
    item.text.clear();
    const QWidget* widget = item.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    // Background and selection as the style draws them, without the text; a plain cell has
    // neither.
    const bool plain = !(item.state & QStyle::State_Selected) && item.backgroundBrush.style() == Qt::NoBrush;
    if (!plain) style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
    if (text.isEmpty()) return;

    const QRect room = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const int width = room.width() - 2 * margin;
    if (width <= 0) return;
    const QStaticText& laid = laidOut(text, item.font, width);
    const bool selected = item.state & QStyle::State_Selected;
    const QPalette::ColorGroup group =
        item.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    painter->save();
    painter->setFont(item.font);
    painter->setPen(item.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    const QSizeF size = laid.size();
    painter->drawStaticText(QPointF(room.left() + margin, room.top() + (room.height() - size.height()) / 2.0),
                            laid);
    painter->restore();
}

const QStaticText& GridCellDelegate::laidOut(const QString& text, const QFont& font, int width) const {
    QString key = text;
    key += QChar(0);
    key += QString::number(width);
    key += QChar(0);
    key += font.key();
    if (const QStaticText* cached = texts_.object(key)) return *cached;
    const QFontMetrics metrics(font);
    auto* laid = new QStaticText(metrics.elidedText(text, Qt::ElideRight, width));
    laid->setTextFormat(Qt::PlainText);
    laid->prepare(QTransform(), font);
    texts_.insert(key, laid);
    return *laid;
}

}  // namespace brantolo::app
