/*
 * Builds the app's fonts by family. It makes sure each family is loaded first and falls back to
 * "Sans Serif". Pixel sizes are rounded and kept at 1 or more.
 */
#include "AppFonts.h"

#include "Utils/FontLoader.h"

#include <QStringList>

namespace {
int pixels(qreal pixelSize) {
    // For example, 13.6 becomes 14 and 0.4 rounds to 0, which is raised to 1.
    return qMax(1, qRound(pixelSize));
}

QFont make(const QString& family, qreal pixelSize, QFont::Weight weight) {
    // A screen built before the rest of the files are loaded still draws in its own font.
    FontLoader::loadFamily(family);
    QFont font(family);
    font.setFamilies({family, QStringLiteral("Sans Serif")});
    font.setPixelSize(pixels(pixelSize));
    font.setWeight(weight);
    return font;
}
} // namespace

QFont AppFonts::murecho(qreal pixelSize, QFont::Weight weight) {
    return make(QStringLiteral("Murecho"), pixelSize, weight);
}

QFont AppFonts::outfit(qreal pixelSize, QFont::Weight weight) {
    return make(QStringLiteral("Outfit"), pixelSize, weight);
}

QFont AppFonts::dmSans(qreal pixelSize, QFont::Weight weight) {
    return make(QStringLiteral("DM Sans"), pixelSize, weight);
}

int AppFonts::outfitLineHeight(qreal pixelSize) {
    const int size = pixels(pixelSize);
    // For example, size 20 gives 20 + round(5.2) = 25.
    return size + qRound(size * 0.26);
}
