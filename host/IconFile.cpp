// A build tool: writes the Windows icon file of the executable (icon group 101) from the project's
// icon: one 32 × 32 image of 32 bits per pixel, stored as a bitmap with its transparency mask, the
// form every Windows version reads.
// Usage: tdl_icon_file <picture> <output.ico>
#include <QDataStream>
#include <QFile>
#include <QImage>

#include <cstdio>

namespace {
constexpr int kSide = 32;
constexpr quint32 kHeaderBytes = 40;
constexpr quint32 kColourBytes = kSide * kSide * 4;
constexpr quint32 kMaskRowBytes = (kSide + 31) / 32 * 4; // rows of the mask end on 4-byte bounds
constexpr quint32 kMaskBytes = kMaskRowBytes * kSide;
constexpr quint32 kImageBytes = kHeaderBytes + kColourBytes + kMaskBytes;
constexpr quint32 kImageOffset = 6 + 16; // after the file header and the one directory entry
} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: tdl_icon_file <picture> <output.ico>\n", stderr);
        return 2;
    }
    QImage image(QString::fromLocal8Bit(argv[1]));
    if (image.isNull()) {
        std::fprintf(stderr, "tdl_icon_file: %s is not a readable picture\n", argv[1]);
        return 1;
    }
    if (image.size() != QSize(kSide, kSide))
        image = image.scaled(kSide, kSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image = image.convertToFormat(QImage::Format_ARGB32); // straight alpha, as the bitmap wants
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "tdl_icon_file: cannot write %s\n", argv[2]);
        return 1;
    }
    QDataStream stream(&out);
    stream.setByteOrder(QDataStream::LittleEndian);
    // File header: reserved, type 1 (icon), one image; then its directory entry.
    stream << quint16(0) << quint16(1) << quint16(1);
    stream << quint8(kSide) << quint8(kSide) << quint8(0) << quint8(0) << quint16(1) << quint16(32)
           << kImageBytes << kImageOffset;
    // The bitmap's header: its height counts the colour rows and the mask rows.
    stream << kHeaderBytes << qint32(kSide) << qint32(2 * kSide) << quint16(1) << quint16(32) << quint32(0)
           << (kColourBytes + kMaskBytes) << qint32(0) << qint32(0) << quint32(0) << quint32(0);
    // Colours, bottom row first, each pixel as blue, green, red, alpha.
    for (int y = kSide - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
        for (int x = 0; x < kSide; ++x)
            stream << row[x];
    }
    // The mask, bottom row first: a set bit marks a fully transparent pixel.
    for (int y = kSide - 1; y >= 0; --y) {
        QByteArray bits(kMaskRowBytes, '\0');
        for (int x = 0; x < kSide; ++x)
            if (qAlpha(image.pixel(x, y)) == 0)
                bits[x / 8] = char(bits[x / 8] | (0x80 >> (x % 8)));
        stream.writeRawData(bits.constData(), int(bits.size()));
    }
    return stream.status() == QDataStream::Ok && out.flush() ? 0 : 1;
}
