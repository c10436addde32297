#pragma once

#include <QString>

// Makes the bundled font files (data/assets/fonts/, one file per family and weight) known to the
// application. Each file is loaded once: a screen's fonts when it first asks for them, all the
// others after the first frame. Families that are missing fall back to the system's sans font.
class FontLoader {
public:
    // Loads the files of a family ("Outfit", "Murecho", "DM Sans"), all its weights, unless they are
    // loaded already. False when the family has no file.
    static bool loadFamily(const QString& family);
    // Loads every bundled file; the number of files that are loaded.
    static int loadBundledFonts();
};
