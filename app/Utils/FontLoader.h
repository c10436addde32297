#pragma once

#include <QString>

// Makes the bundled font files (data/assets/fonts/, one file per family and weight) known to the
// application. Each file is loaded once: a screen's fonts when it first asks for them, all the
// others after the first frame. Families that are missing fall back to the system's sans font.
class FontLoader {
public:
    // Loads the file of a family ("Outfit", "Murecho", "DM Sans") in the bundled weight nearest to
    // the given one (400 to 700), unless it is loaded already. False when there is no such file.
    static bool loadFace(const QString& family, int weight);
    // Loads every bundled file; the number of files that are loaded.
    static int loadBundledFonts();
};
