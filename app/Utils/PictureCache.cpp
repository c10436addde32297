/*
 * Keeps scaled pictures as files in the cache folder. Each file is named by a hash of the source's
 * path, size, modification time, target box, mode and format version, so a changed source or size
 * looks up another name. An entry is a 24-byte little-endian header followed by raw pixel rows.
 * find checks every header field and the exact file length before copying pixels, and store writes
 * through QSaveFile, then prunes.
 */
#include "PictureCache.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <cstring>

namespace {
constexpr char kMagic[4] = {'T', 'D', 'L', 'P'};
constexpr quint32 kVersion = 1;
// Four marker bytes, then five 32-bit fields: version, width, height, source width, source height.
constexpr qint64 kHeaderSize = 4 + 5 * 4;

// The entry's file name: changes with the file's contents as far as its size and time tell.
QString entryPath(const QString& path, QSize box, int mode) {
    const QFileInfo file(path);
    if (!file.isFile())
        return {};
    QByteArray key = file.absoluteFilePath().toUtf8();
    key += '\n' + QByteArray::number(file.size()) + '\n' +
           QByteArray::number(file.lastModified().toMSecsSinceEpoch()) + '\n' +
           QByteArray::number(box.width()) + 'x' + QByteArray::number(box.height()) + '\n' +
           QByteArray::number(mode) + '\n' + QByteArray::number(kVersion);
    const QByteArray name = QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex();
    return PictureCache::directory() + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".pic");
}

bool validSide(quint32 side, quint32 largest) {
    // Zero fails as well, so an empty header is a miss.
    return side >= 1 && side <= largest;
}

// Oldest entries go once there are more, or more bytes, than the cache keeps.
void prune() {
    QDir dir(PictureCache::directory());
    const QFileInfoList entries =
        dir.entryInfoList({QStringLiteral("*.pic")}, QDir::Files, QDir::Time /* newest first */);
    qint64 bytes = 0;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        bytes += entries.at(i).size();
        // The running total counts removed files too, so once it passes maxBytes every older file
        // goes. For example, with 30 MB entries the first two (60 MB) stay and the third (90 MB)
        // goes.
        if (i >= PictureCache::maxEntries || bytes > PictureCache::maxBytes)
            QFile::remove(entries.at(i).absoluteFilePath());
    }
}
} // namespace

QString PictureCache::directory() {
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/pictures");
}

std::optional<PictureCache::Entry> PictureCache::find(const QString& path, QSize box, int mode) {
    const QString name = entryPath(path, box, mode);
    if (name.isEmpty())
        return std::nullopt;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    char magic[4];
    if (file.read(magic, 4) != 4 || std::memcmp(magic, kMagic, 4) != 0)
        return std::nullopt;
    QDataStream header(file.read(kHeaderSize - 4));
    header.setByteOrder(QDataStream::LittleEndian);
    quint32 version = 0, width = 0, height = 0, sourceWidth = 0, sourceHeight = 0;
    header >> version >> width >> height >> sourceWidth >> sourceHeight;
    if (header.status() != QDataStream::Ok || version != kVersion || !validSide(width, maxSide) ||
        !validSide(height, maxSide) || !validSide(sourceWidth, 1u << 20) ||
        !validSide(sourceHeight, 1u << 20))
        return std::nullopt;
    // 64-bit, so 16384 x 16384 x 4 cannot overflow. For example, 100 x 50 needs 20000 bytes, so
    // the file must be exactly 20024.
    const qint64 bytes = qint64(width) * height * 4;
    if (file.size() != kHeaderSize + bytes)
        return std::nullopt;
    QImage image(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
    // The pixels are read in one block, which needs unpadded rows.
    if (image.isNull() || image.bytesPerLine() != qsizetype(width) * 4)
        return std::nullopt;
    if (file.read(reinterpret_cast<char*>(image.bits()), bytes) != bytes)
        return std::nullopt;
    return Entry{image, QSize(int(sourceWidth), int(sourceHeight))};
}

void PictureCache::store(const QString& path, QSize box, int mode, const Entry& entry) {
    {
        static QMutex mutex;
        static QHash<QString, int> readings;
        QMutexLocker lock(&mutex);
        int& count = readings[path];
        // After readingsKeptPerFile (2) stores of a path, counted over all boxes and modes, later
        // calls return before any conversion or disk access.
        if (count >= readingsKeptPerFile)
            return;
        ++count;
    }
    const QImage image = entry.image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Rejects what find would refuse to read back.
    if (image.isNull() || image.width() > maxSide || image.height() > maxSide || entry.sourceSize.isEmpty())
        return;
    const QString name = entryPath(path, box, mode);
    if (name.isEmpty() || !QDir().mkpath(directory()))
        return;
    QByteArray header(kMagic, 4);
    {
        QDataStream out(&header, QIODevice::Append);
        out.setByteOrder(QDataStream::LittleEndian);
        out << kVersion << quint32(image.width()) << quint32(image.height())
            << quint32(entry.sourceSize.width()) << quint32(entry.sourceSize.height());
    }
    // The entry is replaced only on commit; returning earlier discards the temporary file, so find
    // never sees half an entry.
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly) || file.write(header) != header.size())
        return;
    const qint64 rowBytes = qint64(image.width()) * 4;
    for (int y = 0; y < image.height(); ++y) {
        if (file.write(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes) != rowBytes)
            return;
    }
    // Prunes only after a successful commit.
    if (file.commit())
        prune();
}
