// A build tool: writes the window icon as its premultiplied pixels, so that the host draws it
// without asking the image plug-ins at start-up.
// Usage: tdl_icon_pixels <picture> <output>
// Output: "TDLI", width and height (32-bit little-endian), then width × height premultiplied
// ARGB32 pixels, row after row.
#include <QDataStream>
#include <QFile>
#include <QImage>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: tdl_icon_pixels <picture> <output>\n", stderr);
        return 2;
    }
    const QImage image =
        QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        std::fprintf(stderr, "tdl_icon_pixels: %s is not a readable picture\n", argv[1]);
        return 1;
    }
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "tdl_icon_pixels: cannot write %s\n", argv[2]);
        return 1;
    }
    QDataStream stream(&out);
    stream.setByteOrder(QDataStream::LittleEndian);
    stream.writeRawData("TDLI", 4);
    stream << quint32(image.width()) << quint32(image.height());
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            stream << row[x];
    }
    return stream.status() == QDataStream::Ok && out.flush() ? 0 : 1;
}
