// A build tool: writes the font inside a WOFF file as plain TrueType/OpenType data, so that the
// application registers its fonts without unpacking them at each start.
// Usage: tdl_font_unpack <woff file> <output>
#include "WoffFont.h"

#include <QFile>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: tdl_font_unpack <woff file> <output>\n", stderr);
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly) || in.size() > WoffFont::maxFileSize) {
        std::fprintf(stderr, "tdl_font_unpack: cannot read %s\n", argv[1]);
        return 1;
    }
    const QByteArray sfnt = WoffFont::toSfnt(in.readAll());
    if (sfnt.isEmpty()) {
        std::fprintf(stderr, "tdl_font_unpack: %s is not a WOFF 1.0 font\n", argv[1]);
        return 1;
    }
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly) || out.write(sfnt) != sfnt.size() || !out.flush()) {
        std::fprintf(stderr, "tdl_font_unpack: cannot write %s\n", argv[2]);
        out.remove();
        return 1;
    }
    return 0;
}
