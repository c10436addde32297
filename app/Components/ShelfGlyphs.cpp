/*
 * Draws the shelf icons into transparent square pixmaps. pixmap scales a 24-unit grid to the side
 * it is asked for and passes the painter to draw. The star is filled, and every other glyph is
 * stroked with a round-capped pen 2.2 units wide.
 */
#include "ShelfGlyphs.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {
// Every glyph is drawn on a 24 × 24 grid.
void download(QPainter& p, const QPen& pen) {
    p.setPen(pen);
    p.drawLine(QPointF(12, 3.5), QPointF(12, 15));
    p.drawPolyline(QPolygonF({QPointF(7, 10.5), QPointF(12, 15.5), QPointF(17, 10.5)}));
    p.drawLine(QPointF(5, 20), QPointF(19, 20));
}

void draw(QPainter& p, ShelfGlyphs::Glyph glyph, const QColor& color) {
    const QPen pen(color, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    switch (glyph) {
    case ShelfGlyphs::Glyph::Star: {
        QPainterPath path;
        // Ten points alternate between radius 10.5 and 4.5, 36° apart, starting straight up at
        // −π/2 around (12, 12.8). For example, i = 0 gives (12, 2.3).
        for (int i = 0; i < 10; ++i) {
            const double radius = i % 2 == 0 ? 10.5 : 4.5;
            const double angle = -M_PI / 2 + i * M_PI / 5;
            const QPointF point(12 + radius * std::cos(angle), 12.8 + radius * std::sin(angle));
            if (i == 0)
                path.moveTo(point);
            else
                path.lineTo(point);
        }
        path.closeSubpath();
        p.fillPath(path, color);
        break;
    }
    case ShelfGlyphs::Glyph::Bulb: {
        p.setPen(pen);
        QPainterPath bulb;
        bulb.moveTo(9, 16);
        bulb.cubicTo(9, 13, 5.5, 12, 5.5, 8.5);
        bulb.cubicTo(5.5, 5, 8.5, 2.5, 12, 2.5);
        bulb.cubicTo(15.5, 2.5, 18.5, 5, 18.5, 8.5);
        bulb.cubicTo(18.5, 12, 15, 13, 15, 16);
        bulb.closeSubpath();
        p.drawPath(bulb);
        p.drawLine(QPointF(9.5, 19), QPointF(14.5, 19));
        p.drawLine(QPointF(10.5, 21.5), QPointF(13.5, 21.5));
        break;
    }
    case ShelfGlyphs::Glyph::Download:
        download(p, pen);
        break;
    case ShelfGlyphs::Glyph::DownloadOff:
        // The crossed-out form is the download arrow with a diagonal stroke from corner to corner
        // drawn over it.
        download(p, pen);
        p.setPen(pen);
        p.drawLine(QPointF(3.5, 3.5), QPointF(20.5, 20.5));
        break;
    }
}
} // namespace

QPixmap ShelfGlyphs::pixmap(Glyph glyph, const QColor& color, int size) {
    // A size of zero or below still gives a 1 × 1 pixmap.
    const int side = qMax(1, size);
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(side / 24.0, side / 24.0);
    draw(p, glyph, color);
    p.end();
    return pixmap;
}
