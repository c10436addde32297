/*
 * Tests ResponseCache, which keeps response bodies as files in a directory, each named by the hex
 * SHA-256 of its key and given a lifetime when stored. The tests check where the freshness
 * boundary falls, using an injected clock; replacing and removing entries; and a per-key
 * generation number that makes a store fail when it was read before a removal. They also check
 * that a failed write is logged without the key's identity, that directory and file modes keep
 * entries private on non-Windows systems, and that a file the cache cannot parse counts as a miss.
 */
#include "FileMode.h"
#include "LogCapture.h"
#include "Services/ResponseCache.h"
#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace std::chrono_literals;

class ResponseCacheTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Because the name is the 64-character hex of a 32-byte SHA-256, text inside the key, such as
    // an identity, never reaches the file system.
    void fileNameIsTheSha256OfTheKey() {
        QCOMPARE(ResponseCache::fileNameFor(QStringLiteral("topPicks|abc")),
                 QString::fromLatin1(
                     QCryptographicHash::hash("topPicks|abc", QCryptographicHash::Sha256).toHex()));
        QTemporaryDir dir;
        ResponseCache cache(dir.path());
        cache.store(QStringLiteral("universityservices|someIdentity"), "[]", 10s);
        const QStringList files = QDir(dir.path()).entryList(QDir::Files);
        QCOMPARE(files.size(), 1);
        QVERIFY(!files.first().contains(QStringLiteral("someIdentity")));
        QCOMPARE(files.first().size(), 64);
    }

    void freshness_data() {
        QTest::addColumn<int>("elapsedMs");
        QTest::addColumn<bool>("fresh");
        QTest::newRow("just stored") << 0 << true;
        // 600000 ms is exactly the 600 s lifetime: an end equal to now is still fresh, and one
        // millisecond later it is not.
        QTest::newRow("end equals now") << 600000 << true;
        QTest::newRow("one millisecond past") << 600001 << false;
        QTest::newRow("long past") << 86400000 << false;
    }
    void freshness() {
        QFETCH(int, elapsedMs);
        QFETCH(bool, fresh);
        QTemporaryDir dir;
        QDateTime now = QDateTime::fromMSecsSinceEpoch(1700000000000, Qt::UTC);
        // The clock captures now by reference, so moving now forward at the next step ages the
        // entry without waiting.
        ResponseCache cache(dir.path(), [&now] { return now; });
        cache.store(QStringLiteral("k"), "body", 600s);
        now = now.addMSecs(elapsedMs);
        QCOMPARE(cache.lookupFresh(QStringLiteral("k")).has_value(), fresh);
        // A stale entry is still there for lookup; only its freshness changed.
        QVERIFY(cache.lookup(QStringLiteral("k")).has_value());
        QCOMPARE(cache.lookup(QStringLiteral("k"))->bytes, QByteArray("body"));
    }

    void storeReplacesAndRemoveDeletes() {
        QTemporaryDir dir;
        ResponseCache cache(dir.path());
        cache.store(QStringLiteral("k"), "one", 10s);
        // A second store under the same key replaces the first entry instead of adding another.
        cache.store(QStringLiteral("k"), "two", 10s);
        QCOMPARE(cache.lookup(QStringLiteral("k"))->bytes, QByteArray("two"));
        cache.remove(QStringLiteral("k"));
        QVERIFY(!cache.lookup(QStringLiteral("k")));
        // Removing a key that was never stored is expected to do nothing.
        cache.remove(QStringLiteral("never stored")); // no error
    }

    // An answer of a request started before its list changed (the entry was removed) is not stored.
    void changesInvalidateAnswersStartedBefore() {
        QTemporaryDir dir;
        ResponseCache cache(dir.path());
        const QString key = QStringLiteral("identity|7");
        // The generation is read as a request would read it when it starts; the remove below
        // raises it, so a store carrying the older number returns false and writes nothing.
        const quint64 before = cache.generation(key);
        cache.remove(key); // a favourite was deleted meanwhile
        QVERIFY(!cache.store(key, "[old]", 10s, before));
        QVERIFY(!cache.lookup(key));
        // A store that carries the current generation succeeds.
        QVERIFY(cache.store(key, "[new]", 10s, cache.generation(key)));
        QCOMPARE(cache.lookup(key)->bytes, QByteArray("[new]"));
        // Another key's change leaves this one alone.
        const quint64 current = cache.generation(key);
        // Removing identity|8 leaves identity|7's generation as it was, so the store with current
        // still succeeds.
        cache.remove(QStringLiteral("identity|8"));
        QVERIFY(cache.store(key, "[newer]", 10s, current));
    }

    void unwritableCacheReportsInsteadOfThrowing() {
        QTemporaryDir dir;
        // A plain file named blocker makes blocker/responses impossible to create as a directory,
        // so every store must fail.
        QFile blocker(dir.filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        ResponseCache cache(dir.filePath(QStringLiteral("blocker/responses")));
        LogCapture log;
        QVERIFY(!cache.store(QStringLiteral("topPicks|someIdentity"), "[]", 10s));
        // The failure is logged under the cache's name but without the identity part of the key.
        QVERIFY(log.contains(QStringLiteral("response cache")));
        QVERIFY(log.firstLineWithAny({QStringLiteral("someIdentity")}).isEmpty());
    }

#if !defined(Q_OS_WIN)
    // Answers hold names and e-mail addresses: for the user alone.
    void entriesAreTheUsersOnly() {
        QTemporaryDir dir;
        ResponseCache cache(dir.filePath("cache/responses"));
        cache.store(QStringLiteral("k"), "one", 10s);
        // Both the parent directory and the cache directory are created with mode 0700, and entry
        // files with 0600.
        QCOMPARE(fileMode(dir.filePath("cache")), 0700u);
        QCOMPARE(fileMode(dir.filePath("cache/responses")), 0700u);
        const QString path = cache.pathFor(QStringLiteral("k"));
        QCOMPARE(fileMode(path), 0600u);
        // An entry left readable by an earlier version is taken back when it is replaced.
        QVERIFY(QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ReadOther));
        // Storing over an existing file sets its mode back to 0600 rather than keeping the
        // permissions it found.
        cache.store(QStringLiteral("k"), "two", 10s);
        QCOMPARE(fileMode(path), 0600u);
        QCOMPARE(cache.lookup(QStringLiteral("k"))->bytes, QByteArray("two"));
    }
#endif

    void unreadableEntryIsAMiss() {
        QTemporaryDir dir;
        ResponseCache cache(dir.path());
        // pathFor gives the file the entry would live in; bytes written there directly, outside
        // the cache's own format, make lookup return nothing instead of those bytes.
        QFile file(cache.pathFor(QStringLiteral("k")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("garbage");
        file.close();
        QVERIFY(!cache.lookup(QStringLiteral("k")));
    }
};

TDL_TEST_GUILESS_MAIN(ResponseCacheTest)
#include "tst_ResponseCache.moc"
