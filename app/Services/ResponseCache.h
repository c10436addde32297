#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

// The file cache of backend answers (and images): one file per key, named by the SHA-256 hex of
// the key, holding the time until which the entry is valid and the stored bytes. The key itself is
// never written anywhere.
class ResponseCache {
public:
    using Clock = std::function<QDateTime()>;

    struct Entry {
        QByteArray bytes;
        QDateTime validUntil;
    };

    explicit ResponseCache(QString directory, Clock clock = {});

    // The application's one shared instance, under the user's cache folder.
    static ResponseCache* shared();

    // The entry of a key, fresh or not, without using the network. A missing or unreadable file
    // gives nothing.
    std::optional<Entry> lookup(const QString& key) const;
    // An entry that is still valid now (its end equal to now counts as valid).
    std::optional<Entry> lookupFresh(const QString& key) const;
    bool isFresh(const Entry& entry) const { return entry.validUntil >= now(); }
    // The generation of a key, moved on by every removal (a change of the list the key holds). A
    // request takes it when it starts and hands it to store().
    quint64 generation(const QString& key) const { return m_generations.value(key) + m_clears; }
    // Stores bytes valid for maxAge from now, replacing an earlier entry. Nothing is stored, and
    // false returned, when the key changed since startedAt (the answer predates the change) or
    // when the entry cannot be written; the latter writes a debug line. The caller still uses
    // the answer either way.
    bool store(const QString& key, const QByteArray& bytes, std::chrono::seconds maxAge,
               std::optional<quint64> startedAt = std::nullopt);
    void remove(const QString& key);
    // Removes every entry; answers that were under way are not stored afterwards. False when a
    // file stayed.
    bool clear();

    QDateTime now() const;
    void setClock(Clock clock) { m_clock = std::move(clock); }
    QString directory() const { return m_directory; }
    QString pathFor(const QString& key) const;
    static QString fileNameFor(const QString& key);

private:
    QString m_directory;
    Clock m_clock;
    QHash<QString, quint64> m_generations; // for this run: a request never outlives it
    quint64 m_clears = 0;                  // moves every key's generation on
};
