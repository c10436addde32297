#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

// Pictures decoded and scaled to the size a screen shows them, kept in the cache folder, so that
// the next start draws them without decoding and scaling the file again (the splash's picture
// alone takes tens of milliseconds of processor time). An entry belongs to the file's path, size
// and modification time and to the size shown. Entries are read back as the untrusted files they
// are: anything malformed is a miss. Safe to use from any thread.
class PictureCache {
public:
    struct Entry {
        QImage image; // premultiplied ARGB32
        QSize sourceSize;
    };

    // The entry of a picture file at a target box in a scaling mode, if one is kept.
    static std::optional<Entry> find(const QString& path, QSize box, int mode);
    // Keeps an entry. Only the first readings of each file in a process are kept (the sizes of the
    // start); the sizes of a window being resized would only wear the disk.
    static void store(const QString& path, QSize box, int mode, const Entry& entry);

    static QString directory();
    static constexpr int maxEntries = 16;
    static constexpr qint64 maxBytes = 64 * 1024 * 1024;
    static constexpr int readingsKeptPerFile = 2;
    static constexpr int maxSide = 16384;
};
