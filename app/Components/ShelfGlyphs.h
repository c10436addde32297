#pragma once

#include <QColor>
#include <QPixmap>

// The icons of the collection cards and filter rows, drawn in any colour and size: the rating
// star, the light bulb of the summaries, the download arrow and the crossed-out download of the
// delete control.
class ShelfGlyphs {
public:
    enum class Glyph { Star, Bulb, Download, DownloadOff };

    static QPixmap pixmap(Glyph glyph, const QColor& color, int size);
};
