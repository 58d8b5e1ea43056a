/*
 * Paints two fixed-size pixmaps with QPainter, an icon and a badge, anew on each call. Both use
 * one helper for the ball, scaled by its radius. The helper leaves its own pen and brush set on
 * the painter, so whatever is drawn after it must choose its own.
 */
#include "app/artwork.h"

#include "app/program_name.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace brantolo::app {

namespace {

// A ball: white disc with a dark pentagon in the middle.
void drawBall(QPainter& p, QPointF centre, double radius) {
    p.setPen(QPen(QColor(30, 30, 30), radius / 6));
    p.setBrush(Qt::white);
    p.drawEllipse(centre, radius, radius);
    QPainterPath pentagon;
    for (int i = 0; i < 5; ++i) {
        // Screen y grows downwards, so -90 degrees puts the first corner straight above the
        // centre, 4.05 pixels up for radius 9; the others follow every 72 degrees.
        const double angle = -M_PI / 2 + i * 2 * M_PI / 5;
        const QPointF corner = centre + QPointF(std::cos(angle), std::sin(angle)) * radius * 0.45;
        i == 0 ? pentagon.moveTo(corner) : pentagon.lineTo(corner);
    }
    pentagon.closeSubpath();
    p.setBrush(QColor(30, 30, 30));
    p.drawPath(pentagon);
}

}  // namespace

QIcon WindowIcon() {
    QPixmap icon(16, 16);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(46, 125, 50));
    p.drawRoundedRect(QRectF(0, 0, 16, 16), 3, 3);
    // Half the outline lies outside the radius: 5.5 + 5.5 / 12 is about 5.96, which leaves about 2
    // pixels of green on each side.
    drawBall(p, {8, 8}, 5.5);
    return QIcon(icon);
}

QPixmap Badge() {
    // A new pixmap's pixels are undefined; no fill is needed because the six stripes of 20 cover
    // all 120.
    QPixmap badge(120, 60);
    QPainter p(&badge);
    p.setRenderHint(QPainter::Antialiasing);
    // A striped pitch with its halfway line, a ball and the program's name.
    for (int stripe = 0; stripe < 6; ++stripe)
        p.fillRect(stripe * 20, 0, 20, 60, stripe % 2 ? QColor(56, 142, 60) : QColor(67, 160, 71));
    p.setPen(QPen(QColor(255, 255, 255, 170), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(3, 3, 114, 54));
    p.drawLine(QPointF(3, 30), QPointF(117, 30));
    drawBall(p, {20, 30}, 9);
    QFont font(QStringLiteral("Sans Serif"));
    font.setPixelSize(13);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(34, 5, 84, 24), Qt::AlignCenter, QLatin1String(kProgramName));
    font.setPixelSize(9);
    font.setBold(false);
    p.setFont(font);
    p.drawText(QRectF(34, 32, 84, 22), Qt::AlignCenter, QStringLiteral("league scout"));
    return badge;
}

}  // namespace brantolo::app
