#pragma once

#include <QByteArray>

// The font inside a WOFF 1.0 file as the plain SFNT (TrueType/OpenType) data it wraps. FreeType
// reads WOFF itself but unpacks the file again each time it opens it (once to register the font,
// once more for each face drawn); handing it the unpacked data spares that.
class WoffFont {
public:
    static bool isWoff(const QByteArray& data);
    // The SFNT data; empty when the file is not well-formed WOFF 1.0 or unpacks to more than the
    // sizes allow.
    static QByteArray toSfnt(const QByteArray& woff);

    static constexpr qsizetype maxFileSize = 16 * 1024 * 1024;
    static constexpr qsizetype maxSfntSize = 64 * 1024 * 1024;
};
