#pragma once

#include <QColor>
#include <QPixmap>

// The icons of the statistics tiles, drawn in any colour and size.
class StatisticsGlyphs {
public:
    enum class Glyph {
        Person,
        Timer,
        Search,
        Book,
        Calendar,
        Clock,
        Login,
        Forward,
        Back,
        Up,
        Down,
        Download,
        Blank, // nothing: an empty trailing circle
    };

    static QPixmap pixmap(Glyph glyph, const QColor& color, int size, qreal devicePixelRatio = 1.0);

    // The grey of the tiles' icons.
    static QColor iconGrey() { return QColor(0xFF7A7A7A); }
};
