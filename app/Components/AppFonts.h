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
};
