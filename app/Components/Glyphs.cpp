/*
 * Draws every icon as vector shapes on a 24-unit grid and scales that grid onto a square pixmap of
 * the asked size times the device pixel ratio. The pixmaps are kept in Qt's pixmap cache. pixmap()
 * is the one drawing entry: it looks up the cache, else fills a transparent pixmap, scales the
 * painter and calls draw(). icon() wraps a pixmap at ratio 1. starPath() serves both the Star
 * glyph and callers elsewhere.
 */
#include "Glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

#include <cmath>

namespace {
// Every glyph is drawn on a 24 × 24 grid.
void draw(QPainter& p, Glyphs::Glyph glyph, const QColor& color) {
    // The stroke shared by the line glyphs is 2.2 grid units wide, with round caps and joins.
    // Because the painter is scaled, it is 2.2 pixels at side 24 and 4.4 at side 48. The filled
    // glyphs fill with the colour and do not use it.
    QPen pen(color, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    switch (glyph) {
    case Glyphs::Glyph::Home: {
        QPainterPath path;
        // The outline runs from the roof's peak round the house. The door is a notch in the
        // outline between x 9.5 and 14.5, not a hole, so one fill draws the whole house.
        path.moveTo(12, 3);
        path.lineTo(22, 12);
        path.lineTo(19, 12);
        path.lineTo(19, 21);
        path.lineTo(14.5, 21);
        path.lineTo(14.5, 15);
        path.lineTo(9.5, 15);
        path.lineTo(9.5, 21);
        path.lineTo(5, 21);
        path.lineTo(5, 12);
        path.lineTo(2, 12);
        path.closeSubpath();
        p.fillPath(path, color);
        break;
    }
    case Glyphs::Glyph::Book: {
        QPainterPath path;
        path.addRoundedRect(QRectF(5, 2.5, 14, 19), 1.5, 1.5);
        p.fillPath(path, color);
        // The spine and title line are drawn in white whatever the colour, over the filled cover.
        p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8.5, 2.5), QPointF(8.5, 21.5));
        p.drawLine(QPointF(11, 7), QPointF(16, 7));
        break;
    }
    case Glyphs::Glyph::Heart: {
        QPainterPath path;
        // Four curves run from the bottom tip up the left lobe to the notch at (12, 6.5) and down
        // the right lobe. The two halves mirror each other about x = 12.
        path.moveTo(12, 21);
        path.cubicTo(4, 15, 1.5, 11, 2.5, 7.5);
        path.cubicTo(3.5, 3.5, 9, 2.5, 12, 6.5);
        path.cubicTo(15, 2.5, 20.5, 3.5, 21.5, 7.5);
        path.cubicTo(22.5, 11, 20, 15, 12, 21);
        p.fillPath(path, color);
        break;
    }
    case Glyphs::Glyph::Person: {
        QPainterPath path;
        // The head ends at y 12 and the shoulders start at 13.5. The two shapes never overlap, so
        // one fill of the combined path draws both.
        path.addEllipse(QPointF(12, 7.5), 4.5, 4.5);
        path.moveTo(3.5, 21);
        path.cubicTo(3.5, 15, 8, 13.5, 12, 13.5);
        path.cubicTo(16, 13.5, 20.5, 15, 20.5, 21);
        path.closeSubpath();
        p.fillPath(path, color);
        break;
    }
    case Glyphs::Glyph::ArrowForward:
    case Glyphs::Glyph::ArrowBack: {
        p.save();
        // Mirroring maps x to 24 − x, so the forward arrow's tip at (20, 12) lands at (4, 12).
        // Save and restore give the transform back unchanged.
        if (glyph == Glyphs::Glyph::ArrowBack) {
            p.translate(24, 0);
            p.scale(-1, 1);
        }
        p.setPen(pen);
        p.drawLine(QPointF(4, 12), QPointF(20, 12));
        p.drawPolyline(QPolygonF({QPointF(13, 5), QPointF(20, 12), QPointF(13, 19)}));
        p.restore();
        break;
    }
    case Glyphs::Glyph::Logout: {
        p.setPen(pen);
        // An open bracket for the door, with an arrow leaving through its open side.
        p.drawPolyline(QPolygonF({QPointF(11, 3.5), QPointF(4, 3.5), QPointF(4, 20.5), QPointF(11, 20.5)}));
        p.drawLine(QPointF(9, 12), QPointF(21, 12));
        p.drawPolyline(QPolygonF({QPointF(16.5, 7.5), QPointF(21, 12), QPointF(16.5, 16.5)}));
        break;
    }
    case Glyphs::Glyph::Close: {
        p.setPen(pen);
        p.drawLine(QPointF(5, 5), QPointF(19, 19));
        p.drawLine(QPointF(19, 5), QPointF(5, 19));
        break;
    }
    case Glyphs::Glyph::ArrowUp:
    case Glyphs::Glyph::ArrowDown: {
        p.save();
        // Mirroring maps y to 24 − y, so the up chevron's apex at (12, 9) moves to (12, 15) and it
        // points down.
        if (glyph == Glyphs::Glyph::ArrowDown) {
            p.translate(0, 24);
            p.scale(1, -1);
        }
        p.setPen(pen);
        p.drawPolyline(QPolygonF({QPointF(6, 15), QPointF(12, 9), QPointF(18, 15)}));
        p.restore();
        break;
    }
    case Glyphs::Glyph::ChevronLeft:
    case Glyphs::Glyph::ChevronRight: {
        p.save();
        // The same mirror turns the right chevron's point at (15, 12) into (9, 12).
        if (glyph == Glyphs::Glyph::ChevronLeft) {
            p.translate(24, 0);
            p.scale(-1, 1);
        }
        p.setPen(pen);
        p.drawPolyline(QPolygonF({QPointF(9, 6), QPointF(15, 12), QPointF(9, 18)}));
        p.restore();
        break;
    }
    case Glyphs::Glyph::Bookmark: {
        QPainterPath path;
        // Only the outline is stroked. The notch at (12, 16.5) makes the ribbon's forked end.
        path.moveTo(6, 3);
        path.lineTo(18, 3);
        path.lineTo(18, 21);
        path.lineTo(12, 16.5);
        path.lineTo(6, 21);
        path.closeSubpath();
        p.setPen(pen);
        p.drawPath(path);
        break;
    }
    case Glyphs::Glyph::Speaker: {
        QPainterPath body;
        body.moveTo(3, 9);
        body.lineTo(7, 9);
        body.lineTo(12, 4.5);
        body.lineTo(12, 19.5);
        body.lineTo(7, 15);
        body.lineTo(3, 15);
        body.closeSubpath();
        p.fillPath(body, color);
        p.setPen(pen);
        // Arc angles are in sixteenths of a degree, and 0 points right. Starting at −60° with a
        // span of 120° centres each wave on the right of the cone, and the larger rectangle gives
        // the outer wave.
        p.drawArc(QRectF(10, 8, 7, 8), -60 * 16, 120 * 16);
        p.drawArc(QRectF(9, 4.5, 12, 15), -60 * 16, 120 * 16);
        break;
    }
    case Glyphs::Glyph::Stop: {
        QPainterPath path;
        path.addRoundedRect(QRectF(6, 6, 12, 12), 1.5, 1.5);
        p.fillPath(path, color);
        break;
    }
    case Glyphs::Glyph::Settings: {
        p.setPen(pen);
        p.drawEllipse(QPointF(12, 12), 3, 3);
        // Eight ticks 45° apart. Each tick is drawn straight up from radius 7 to 9.5 after turning
        // about the centre. Save and restore undo each turn, so the rotations do not add up.
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(12, 12);
            p.rotate(i * 45);
            p.drawLine(QPointF(0, -7), QPointF(0, -9.5));
            p.restore();
        }
        p.drawEllipse(QPointF(12, 12), 7, 7);
        break;
    }
    case Glyphs::Glyph::MoreVertical: {
        QPainterPath dots;
        for (qreal y : {5.0, 12.0, 19.0})
            dots.addEllipse(QPointF(12, y), 2, 2);
        p.fillPath(dots, color);
        break;
    }
    case Glyphs::Glyph::Search: {
        p.setPen(pen);
        p.drawEllipse(QPointF(10, 10), 6, 6);
        p.drawLine(QPointF(14.5, 14.5), QPointF(20.5, 20.5));
        break;
    }
    case Glyphs::Glyph::Menu: {
        p.setPen(pen);
        for (qreal y : {6.0, 12.0, 18.0})
            p.drawLine(QPointF(4, y), QPointF(20, y));
        break;
    }
    case Glyphs::Glyph::SystemUpdate: {
        p.setPen(pen);
        p.drawRoundedRect(QRectF(5, 2, 14, 20), 2, 2);
        p.drawLine(QPointF(12, 7), QPointF(12, 15));
        p.drawPolyline(QPolygonF({QPointF(8.5, 11.5), QPointF(12, 15), QPointF(15.5, 11.5)}));
        p.drawLine(QPointF(9, 18.5), QPointF(15, 18.5));
        break;
    }
    case Glyphs::Glyph::Star:
        // The star's outer radius is 10.5 and its inner radius 4.6, through starPath().
        p.fillPath(Glyphs::starPath(QPointF(12, 12.5), 10.5, 4.6), color);
        break;
    case Glyphs::Glyph::Download:
    case Glyphs::Glyph::DownloadOff: {
        p.setPen(pen);
        p.drawLine(QPointF(12, 3), QPointF(12, 15));
        p.drawPolyline(QPolygonF({QPointF(7, 10.5), QPointF(12, 15.5), QPointF(17, 10.5)}));
        // The open tray below the arrow.
        p.drawPolyline(QPolygonF({QPointF(4, 16), QPointF(4, 20.5), QPointF(20, 20.5), QPointF(20, 16)}));
        if (glyph == Glyphs::Glyph::DownloadOff)
            p.drawLine(QPointF(3, 3), QPointF(21, 21));
        break;
    }
    case Glyphs::Glyph::Plus:
        p.setPen(pen);
        p.drawLine(QPointF(12, 4), QPointF(12, 20));
        p.drawLine(QPointF(4, 12), QPointF(20, 12));
        break;
    case Glyphs::Glyph::Lightbulb: {
        QPainterPath bulb;
        bulb.moveTo(9, 17);
        bulb.cubicTo(9, 14, 5, 12.5, 5, 8.5);
        bulb.cubicTo(5, 4.5, 8.2, 2, 12, 2);
        bulb.cubicTo(15.8, 2, 19, 4.5, 19, 8.5);
        bulb.cubicTo(19, 12.5, 15, 14, 15, 17);
        bulb.closeSubpath();
        p.fillPath(bulb, color);
        p.setPen(pen);
        p.drawLine(QPointF(9.5, 19.5), QPointF(14.5, 19.5));
        p.drawLine(QPointF(10.5, 22), QPointF(13.5, 22));
        break;
    }
    case Glyphs::Glyph::Check:
        // A thicker stroke than the shared pen.
        p.setPen(QPen(color, 2.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(4.5, 12.5), QPointF(9.5, 17.5), QPointF(19.5, 6.5)}));
        break;
    case Glyphs::Glyph::Visibility:
    case Glyphs::Glyph::VisibilityOff: {
        // An eye; crossed out when the text it stands for is hidden.
        QPainterPath eye;
        eye.moveTo(2, 12);
        eye.quadTo(12, 2, 22, 12);
        eye.quadTo(12, 22, 2, 12);
        p.setPen(pen);
        p.drawPath(eye);
        QPainterPath pupil;
        pupil.addEllipse(QPointF(12, 12), 3.2, 3.2);
        p.fillPath(pupil, color);
        if (glyph == Glyphs::Glyph::VisibilityOff)
            p.drawLine(QPointF(4, 3.5), QPointF(20, 20.5));
        break;
    }
    case Glyphs::Glyph::Note: {
        p.setPen(pen);
        p.drawRoundedRect(QRectF(4, 3, 16, 18), 2, 2);
        p.drawLine(QPointF(8, 8.5), QPointF(16, 8.5));
        p.drawLine(QPointF(8, 12.5), QPointF(16, 12.5));
        p.drawLine(QPointF(8, 16.5), QPointF(13, 16.5));
        break;
    }
    case Glyphs::Glyph::Edit: {
        // A pencil leaning right, its point at the bottom left.
        QPainterPath pencil;
        // The pencil's body is one four-sided shape. The cap is a separate shape just past its
        // upper end.
        pencil.moveTo(3, 21);
        pencil.lineTo(4, 16.5);
        pencil.lineTo(16, 4.5);
        pencil.lineTo(19.5, 8);
        pencil.lineTo(7.5, 20);
        pencil.closeSubpath();
        p.fillPath(pencil, color);
        QPainterPath cap;
        cap.moveTo(17.3, 3.2);
        cap.lineTo(18.6, 1.9);
        cap.quadTo(19.6, 1, 20.6, 1.9);
        cap.lineTo(22.1, 3.4);
        cap.quadTo(23, 4.4, 22.1, 5.4);
        cap.lineTo(20.8, 6.7);
        cap.closeSubpath();
        p.fillPath(cap, color);
        break;
    }
    case Glyphs::Glyph::Info: {
        p.setPen(pen);
        p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
        // The stem is stroked, and the dot above it is a filled circle.
        p.drawLine(QPointF(12, 11), QPointF(12, 17));
        QPainterPath dot;
        dot.addEllipse(QPointF(12, 7.3), 1.4, 1.4);
        p.fillPath(dot, color);
        break;
    }
    }
}
} // namespace

// The ten corners alternate between the outer radius (even) and the inner radius (odd), 36° apart,
// starting straight up at −π/2 because y grows downward. With centre (12, 12.5) and outer radius
// 10.5, corner 0 is (12, 2). Corner 1, at −54° and radius 4.6, is about (14.7, 8.8).
QPainterPath Glyphs::starPath(QPointF centre, qreal outer, qreal inner) {
    QPainterPath path;
    for (int point = 0; point < 10; ++point) {
        const qreal radius = point % 2 == 0 ? outer : inner;
        const qreal angle = -M_PI / 2 + point * M_PI / 5;
        const QPointF corner(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
        if (point == 0)
            path.moveTo(corner);
        else
            path.lineTo(corner);
    }
    path.closeSubpath();
    return path;
}

QPixmap Glyphs::pixmap(Glyph glyph, const QColor& color, int size, qreal devicePixelRatio) {
    // The cards of a long list ask for the same few icons again and again.
    const QString key = QStringLiteral("tdl-glyph-%1-%2-%3-%4")
                            .arg(int(glyph))
                            .arg(color.rgba())
                            .arg(size)
                            .arg(devicePixelRatio);
    QPixmap cached;
    // The cache may have evicted an entry, so a miss simply draws the pixmap again.
    if (QPixmapCache::find(key, &cached))
        return cached;
    // For size 24 at ratio 1.5, the side is 36 pixels and the painter scale is 1.5, so the 24-unit
    // grid fills it. int() truncates 31.25 to 31, and qMax keeps a size of 0 at 1 pixel.
    const int side = qMax(1, int(size * devicePixelRatio));
    QPixmap pixmap(side, side);
    // A new QPixmap's contents are undefined, so it is cleared to keep the corners transparent.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(side / 24.0, side / 24.0);
    draw(p, glyph, color);
    p.end();
    // With the ratio set, the pixmap lays out at the logical size asked for while holding device
    // pixels.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QIcon Glyphs::icon(Glyph glyph, const QColor& color, int size) {
    // Ratio 1, so the pixmap is exactly size pixels across.
    return QIcon(pixmap(glyph, color, size));
}
