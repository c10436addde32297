/*
 * Draws the statistics icons as vector shapes on a transparent pixmap. pixmap scales a painter so
 * that the 24-unit grid fills the requested size, then draw picks the shapes of one glyph in a
 * switch. Most glyphs are round-capped strokes in the given colour. Person is filled, Book is a
 * filled card with white lines over it, and Blank draws nothing.
 */
#include "StatisticsGlyphs.h"

#include <QPainter>
#include <QPainterPath>

namespace {
// Every glyph is drawn on a 24 × 24 grid.
void chevron(QPainter& p, QPointF a, QPointF b, QPointF c) {
    QPainterPath path(a);
    path.lineTo(b);
    path.lineTo(c);
    p.drawPath(path);
}

void draw(QPainter& p, StatisticsGlyphs::Glyph glyph, const QColor& color) {
    using Glyph = StatisticsGlyphs::Glyph;
    // The pen width is in grid units and scales with the painter: at size 48 it is drawn 4.4
    // pixels wide.
    p.setPen(QPen(color, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    switch (glyph) {
    case Glyph::Person:
        // Person drops the stroke and fills its shapes: a head circle of radius 4.5 above a
        // rounded body.
        p.setBrush(color);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(12, 7.5), 4.5, 4.5);
        p.drawRoundedRect(QRectF(3.5, 14, 17, 8), 4, 4);
        break;
    case Glyph::Timer:
        p.drawEllipse(QPointF(12, 13.5), 8, 8);
        p.drawLine(QPointF(12, 13.5), QPointF(12, 9));
        p.drawLine(QPointF(9.5, 2.5), QPointF(14.5, 2.5));
        p.drawLine(QPointF(18.5, 6.5), QPointF(20, 5));
        break;
    case Glyph::Search:
        p.drawEllipse(QPointF(10, 10), 6.5, 6.5);
        p.drawLine(QPointF(15, 15), QPointF(21, 21));
        break;
    case Glyph::Book: {
        QPainterPath path;
        path.addRoundedRect(QRectF(5, 2.5, 14, 19), 1.5, 1.5);
        // fillPath fills with the colour whatever the pen is. The pen then turns white so that the
        // spine and the line show over the filled card.
        p.fillPath(path, color);
        p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8.5, 2.5), QPointF(8.5, 21.5));
        p.drawLine(QPointF(11, 7), QPointF(16, 7));
        break;
    }
    case Glyph::Calendar:
        p.drawRoundedRect(QRectF(3.5, 5, 17, 16), 2, 2);
        p.drawLine(QPointF(3.5, 10), QPointF(20.5, 10));
        p.drawLine(QPointF(8, 3), QPointF(8, 6.5));
        p.drawLine(QPointF(16, 3), QPointF(16, 6.5));
        break;
    case Glyph::Clock:
        p.drawEllipse(QPointF(12, 12), 9, 9);
        chevron(p, QPointF(12, 6.5), QPointF(12, 12), QPointF(16, 14));
        break;
    case Glyph::Login:
        p.drawEllipse(QPointF(12, 12), 9, 9);
        p.drawLine(QPointF(7, 12), QPointF(16, 12));
        chevron(p, QPointF(12.5, 8.5), QPointF(16, 12), QPointF(12.5, 15.5));
        break;
    case Glyph::Forward:
        p.drawLine(QPointF(4, 12), QPointF(19, 12));
        chevron(p, QPointF(13, 6), QPointF(19, 12), QPointF(13, 18));
        break;
    case Glyph::Back:
        p.drawLine(QPointF(20, 12), QPointF(5, 12));
        chevron(p, QPointF(11, 6), QPointF(5, 12), QPointF(11, 18));
        break;
    case Glyph::Up:
        chevron(p, QPointF(6, 15), QPointF(12, 9), QPointF(18, 15));
        break;
    case Glyph::Down:
        chevron(p, QPointF(6, 9), QPointF(12, 15), QPointF(18, 9));
        break;
    // Blank leaves the pixmap fully transparent.
    case Glyph::Blank:
        break;
    case Glyph::Download:
        p.drawLine(QPointF(12, 3.5), QPointF(12, 15));
        chevron(p, QPointF(7, 10.5), QPointF(12, 15.5), QPointF(17, 10.5));
        p.drawLine(QPointF(4.5, 20), QPointF(19.5, 20));
        break;
    }
}
} // namespace

QPixmap StatisticsGlyphs::pixmap(Glyph glyph, const QColor& color, int size, qreal devicePixelRatio) {
    // The backing store has size × ratio device pixels, for example 48×48 for size 24 at ratio 2.
    // setDevicePixelRatio keeps it laid out as 24 logical pixels.
    QPixmap pixmap(QSize(size, size) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Painting is in logical units, so scaling by size/24 maps the grid onto the pixmap. Size 12
    // halves every coordinate and the pen width.
    painter.scale(size / 24.0, size / 24.0);
    draw(painter, glyph, color);
    return pixmap;
}
