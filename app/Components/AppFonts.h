#pragma once

#include <QFont>

// The screens' font families: "Murecho" for buttons and form fields, "Outfit" for titles and
// body text, "DM Sans" for the statistics' user lists. Sizes are in logical pixels, as the screens compute
// them from the window.
class AppFonts {
public:
    static QFont murecho(qreal pixelSize, QFont::Weight weight = QFont::Normal);
    static QFont outfit(qreal pixelSize, QFont::Weight weight = QFont::Normal);
    static QFont dmSans(qreal pixelSize, QFont::Weight weight = QFont::Normal);

    // The height of one line of Outfit at the given size, known without loading the font (its
    // ascent is one em and its descent 0.26 em): room kept for a text not drawn yet.
    static int outfitLineHeight(qreal pixelSize);
};
