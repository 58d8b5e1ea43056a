// Draws the plain text cells of a grid view from a small cache of laid-out texts. A division
// import lets the window repaint after every team, and laying out every visible cell's text anew
// each time was most of what the window did between two downloads.
#pragma once

#include <QCache>
#include <QStaticText>
#include <QStyledItemDelegate>

namespace brantolo::app {

class GridCellDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit GridCellDelegate(QObject* parent = nullptr);
    Q_DISABLE_COPY_MOVE(GridCellDelegate)

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    // A cell's text elided to the room it has, laid out once.
    const QStaticText& laidOut(const QString& text, const QFont& font, int width) const;

    mutable QCache<QString, QStaticText> texts_;
};

}  // namespace brantolo::app
