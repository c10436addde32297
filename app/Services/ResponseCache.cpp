/*
 * Keeps each cached answer as one file: an eight-byte marker, an eight-byte expiry in milliseconds
 * since the epoch, then the stored bytes. Lookups read the whole file and check the marker.
 * Freshness compares the expiry with a clock that can be replaced. Writes go through a save file
 * committed in one step, and are refused when the key's generation moved since the request began.
 * Generations live only in memory: remove advances one key's, clear advances every key's.
 */
#include "ResponseCache.h"

#include "Utils/Logging.h"
#include "Utils/PrivateFiles.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
constexpr char kMagic[] = "TDLRC001";
constexpr int kMagicSize = 8;
constexpr int kHeaderSize = kMagicSize + 8;
} // namespace

ResponseCache::ResponseCache(QString directory, Clock clock)
    : m_directory(std::move(directory)), m_clock(std::move(clock)) {}

ResponseCache* ResponseCache::shared() {
    // A function-local static, created on the first call and kept until the program ends.
    static ResponseCache cache(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                               QStringLiteral("/responses"));
    return &cache;
}

QString ResponseCache::fileNameFor(const QString& key) {
    return QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString ResponseCache::pathFor(const QString& key) const {
    return m_directory + QLatin1Char('/') + fileNameFor(key);
}

QDateTime ResponseCache::now() const {
    return m_clock ? m_clock() : QDateTime::currentDateTimeUtc();
}

std::optional<ResponseCache::Entry> ResponseCache::lookup(const QString& key) const {
    QFile file(pathFor(key));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray data = file.readAll();
    // A file shorter than the 16-byte header, or one without the marker, counts as absent. A file
    // of exactly 16 bytes gives an entry with empty bytes.
    if (data.size() < kHeaderSize || data.left(kMagicSize) != QByteArray(kMagic, kMagicSize))
        return std::nullopt;
    // QDataStream reads the expiry in its default big-endian order, the same order store writes it
    // in.
    QDataStream stream(data.mid(kMagicSize, 8));
    qint64 validUntilMs = 0;
    stream >> validUntilMs;
    return Entry{data.mid(kHeaderSize), QDateTime::fromMSecsSinceEpoch(validUntilMs, Qt::UTC)};
}

std::optional<ResponseCache::Entry> ResponseCache::lookupFresh(const QString& key) const {
    std::optional<Entry> entry = lookup(key);
    if (entry && isFresh(*entry))
        return entry;
    return std::nullopt;
}

bool ResponseCache::store(const QString& key, const QByteArray& bytes, std::chrono::seconds maxAge,
                          std::optional<quint64> startedAt) {
    // For example, a request takes generation 0, remove(key) moves it to 1 while the answer is in
    // flight, and store(..., 0) then returns false without writing.
    if (startedAt && *startedAt != generation(key)) {
        qCDebug(lcBackend) << "response cache: an answer older than a change of its list is not stored";
        return false;
    }
    // Answers hold names and e-mail addresses: for the user's eyes only.
    const QString path = pathFor(key);
    PrivateFiles::prepareFile(path);
    QSaveFile file(path);
    QByteArray header(kMagic, kMagicSize);
    QDataStream stream(&header, QIODevice::Append);
    // Appending after the marker puts the expiry at offset 8, where lookup reads it.
    stream << qint64(now().addSecs(maxAge.count()).toMSecsSinceEpoch());
    // QSaveFile writes to a temporary file and replaces the old entry only on commit, so a failed
    // write leaves the earlier entry in place.
    if (!file.open(QIODevice::WriteOnly) || file.write(header) != header.size() ||
        file.write(bytes) != bytes.size() || !file.commit()) {
        // The key names the user; the file's error text is enough.
        qCDebug(lcBackend).noquote()
            << QStringLiteral("response cache: an entry could not be written (%1)").arg(file.errorString());
        return false;
    }
    return true;
}

void ResponseCache::remove(const QString& key) {
    // Advanced before the file is deleted, so a request still in flight cannot write the entry
    // back.
    ++m_generations[key];
    QFile::remove(pathFor(key));
}

bool ResponseCache::clear() {
    ++m_clears;
    return PrivateFiles::emptyFolder(m_directory);
}
