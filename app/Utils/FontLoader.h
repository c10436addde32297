#pragma once

// Makes the bundled font files (data/assets/fonts/) known to the application. Families that are
// missing fall back to the system's sans font.
class FontLoader {
public:
    // The number of font files loaded.
    static int loadBundledFonts();
};
