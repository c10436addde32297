// Damage, failing file calls, killed writers and second processes: no record that was reported
// stored is ever lost.
#include "FaultyFileSystem.h"
#include "StoreTestFiles.h"
#include "TestEnvironment.h"
#include "TestRecord.h"
#include "store/BinaryWriterImpl.h"
#include "store/VornImpl.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <map>
#include <set>

using namespace vorn;
using StoreTestFiles::read;

namespace {

// Gives the value stored under integer key i, for example 7 gives "value-7"; runScenario writes it
// and verify compares against it.
std::string text(std::int64_t i) {
    return "value-" + std::to_string(i);
}

// What a scenario was told: records reported stored, deletions reported done, what was tried.
struct Ledger {
    // Keys whose put returned, with the value written; a put that threw never reaches this map.
    std::map<std::int64_t, std::string> stored;
    // Every integer key a put was tried for, whether or not it returned; verify accepts any
    // integer key in the box that is listed here.
    std::set<std::int64_t> attempted;
    // Victims whose deletion was tried; verify skips these in the lost-record check, since the
    // ledger cannot tell whether a failed deletion took effect.
    std::set<std::int64_t> deleteAttempted;
    std::set<std::int64_t> deleted;
    // The last counter value whose put returned and the last one tried; -1 means none, and
    // together they bound the counter verify may find.
    std::int64_t counterReported = -1;
    std::int64_t counterAttempted = -1;
};

// Opens, writes, overwrites (enough to compact), deletes and closes, going on after every error.
void runScenario(VornImpl& store, Ledger& ledger) {
    std::shared_ptr<BoxImpl<Value>> box;
    try {
        // If opening fails nothing is reported, so the ledger keeps only what it came in with.
        box = store.openBox<Value>("faults");
    } catch (const std::exception&) {
        return;
    }
    // Every tenth step (i = 9, 19, ..., 89) deletes key i - 5; other even steps overwrite the
    // single "counter" key, 45 times in all; the remaining odd steps put integer keys 1, 3, 5, 7,
    // 11, ...
    for (std::int64_t i = 0; i < 90; ++i) {
        try {
            if (i % 10 == 9) {
                const std::int64_t victim = i - 5;
                // The attempt is recorded before the call and the success after it, so an
                // exception leaves only the attempt in the ledger.
                ledger.deleteAttempted.insert(victim);
                box->deleteKey(Key(victim));
                ledger.deleted.insert(victim);
            } else if (i % 2 == 0) {
                ledger.counterAttempted = i;
                box->put(Key(std::string("counter")), Value(i));
                ledger.counterReported = i;
            } else {
                ledger.attempted.insert(i);
                box->put(Key(i), Value(text(i)));
                ledger.stored[i] = text(i);
            }
        } catch (const std::exception&) {
        }
    }
    // Errors from compaction and closing are swallowed too: the records already reported must
    // survive them.
    try {
        box->compact();
    } catch (const std::exception&) {
    }
    try {
        box->close();
    } catch (const std::exception&) {
    }
}

// Reopens with the platform's file layer and checks the box against the ledger.
QString verify(const QString& dir, const Ledger& ledger) {
    // Reopens without the faulty layer, so verify reads what actually reached the files.
    VornImpl store;
    store.setDebugLog({});
    store.init(StoreTestFiles::path(dir));
    std::shared_ptr<BoxImpl<Value>> box;
    try {
        box = store.openBox<Value>("faults");
    } catch (const std::exception& e) {
        return QStringLiteral("reopening failed: ") + e.what();
    }
    for (const auto& [key, value] : ledger.stored) {
        if (ledger.deleteAttempted.count(key))
            continue;
        const auto found = box->get(Key(key));
        if (!found || !(*found == Value(value)))
            return QStringLiteral("lost record %1").arg(key);
    }
    // A deletion that returned must stay done after reopening.
    for (const auto key : ledger.deleted) {
        if (box->get(Key(key)))
            return QStringLiteral("deleted record %1 came back").arg(key);
    }
    for (const auto& k : box->keys()) {
        // get_if keeps only integer keys, so the string key "counter" is not checked against the
        // attempted set.
        if (const auto* i = std::get_if<std::int64_t>(&k); i && !ledger.attempted.count(*i))
            return QStringLiteral("unknown record %1").arg(*i);
    }
    const auto counter = box->get(Key(std::string("counter")));
    // Counter values only rise, so any value from the last reported to the last tried is
    // acceptable; with 40 reported and the put of 42 failing, 40 through 42 pass. When no put
    // returned, any counter or none passes.
    if (ledger.counterReported >= 0) {
        if (!counter)
            return QStringLiteral("lost counter");
        const auto value = counter->as<std::int64_t>();
        if (value < ledger.counterReported || value > ledger.counterAttempted)
            return QStringLiteral("counter %1 outside %2 ... %3")
                .arg(value)
                .arg(ledger.counterReported)
                .arg(ledger.counterAttempted);
    }
    // An empty string means no problem was found; callers test it with isEmpty.
    return {};
}

} // namespace

class ReliabilityTest : public QObject {
    Q_OBJECT

    // Five small frames under keys 0 ... 4; their start offsets and the end.
    QByteArray m_fixture;
    // Holds six offsets: the start of each of the five frames, then the end, so frame k spans
    // m_starts[k] up to m_starts[k + 1].
    std::vector<qsizetype> m_starts;

    // Writes the bytes as fixture.vorn, opens the box "fixture" over it and returns how many
    // records it holds, or -1 if a leading record differs from "record <i>".
    int openAndCount(const QString& dir, const QByteArray& file) {
        StoreTestFiles::write(dir + "/fixture.vorn", file);
        VornImpl store;
        store.setDebugLog({});
        store.init(StoreTestFiles::path(dir));
        auto box = store.openBox<Value>("fixture");
        const auto count = static_cast<int>(box->length());
        // Whatever is left is exactly the leading records.
        for (int i = 0; i < count; ++i) {
            if (!(box->get(Key(std::int64_t{i})) == Value("record " + std::to_string(i))))
                return -1;
        }
        return count;
    }

private Q_SLOTS:
    void initTestCase() {
        VornImpl registry;
        BinaryWriterImpl writer(registry);
        for (int i = 0; i < 5; ++i) {
            // The writer's size before each frame is that frame's start offset; the last push
            // after the loop is the end of the fixture.
            m_starts.push_back(static_cast<qsizetype>(writer.size()));
            writer.writeFrame(Frame::withValue(Key(std::int64_t{i}), Value("record " + std::to_string(i))));
        }
        m_starts.push_back(static_cast<qsizetype>(writer.size()));
        m_fixture = StoreTestFiles::bytes(writer.toBytes());
    }

    void truncatedAtEveryOffsetOfTheLastFrame() {
        // Cuts the fixture at every offset from the start of the last frame to one byte before its
        // end; each cut must leave four records and a file trimmed to the fourth frame's end.
        for (qsizetype cut = m_starts[4]; cut < m_starts[5]; ++cut) {
            QTemporaryDir dir;
            QCOMPARE(openAndCount(dir.path(), m_fixture.left(cut)), 4);
            QCOMPARE(QFileInfo(dir.filePath("fixture.vorn")).size(), m_starts[4]);
            // A copy of the cut file is expected as fixture.vorn.damaged only when the cut lies
            // inside the frame; at exactly m_starts[4] the file ends on a frame boundary, so no
            // matching copy is expected.
            QCOMPARE(read(dir.filePath("fixture.vorn.damaged")) == m_fixture.left(cut), cut != m_starts[4]);
        }
    }

    void everyByteOfAMiddleFrameFlipped() {
        for (qsizetype at = m_starts[2]; at < m_starts[3]; ++at) {
            // Flips the lowest bit, the highest bit and all eight bits of each byte of the third
            // frame; every case must keep records 0 and 1, cut the file at m_starts[2] and keep
            // the whole damaged file beside it.
            for (const int mask : {0x01, 0x80, 0xFF}) {
                QTemporaryDir dir;
                QByteArray damaged = m_fixture;
                damaged[at] = static_cast<char>(damaged.at(at) ^ mask);
                QCOMPARE(openAndCount(dir.path(), damaged), 2);
                QCOMPARE(QFileInfo(dir.filePath("fixture.vorn")).size(), m_starts[2]);
                QCOMPARE(read(dir.filePath("fixture.vorn.damaged")), damaged);
            }
        }
    }

    void failingFileCalls_data() {
        QTest::addColumn<bool>("fromThenOn");
        QTest::newRow("failing once") << false;
        QTest::newRow("failing from then on") << true;
    }
    void failingFileCalls() {
        QFETCH(bool, fromThenOn);
        int runs = 0;
        // n is the index of the file call the faulty layer makes fail; the data row chooses
        // between failOnce and failFrom for it.
        for (long n = 1;; ++n) {
            QTemporaryDir dir;
            // Start from a box that already holds records, so that opening and compaction have work.
            {
                VornImpl seed;
                seed.setDebugLog({});
                seed.init(StoreTestFiles::path(dir.path()));
                auto box = seed.openBox<Value>("faults");
                for (std::int64_t i = 1000; i < 1010; ++i)
                    box->put(Key(i), Value(text(i)));
                box->close();
            }
            Ledger ledger;
            // The seeded records count as stored and attempted, so verify also checks that no
            // failure during opening or compaction loses them.
            for (std::int64_t i = 1000; i < 1010; ++i) {
                ledger.stored[i] = text(i);
                ledger.attempted.insert(i);
            }
            auto fs = std::make_shared<FaultyFileSystem>();
            if (fromThenOn)
                fs->failFrom(n);
            else
                fs->failOnce(n);
            {
                VornImpl store(fs);
                store.setDebugLog({});
                store.init(StoreTestFiles::path(dir.path()));
                runScenario(store, ledger);
                fs->off();
            }
            // Each value of n gets a fresh directory, so one run's damage never carries into the
            // next.
            const QString problem = verify(dir.path(), ledger);
            QVERIFY2(problem.isEmpty(),
                     qPrintable(QStringLiteral("failing call %1: %2").arg(n).arg(problem)));
            ++runs;
            // No failure happened means n is past the scenario's last file call, so every call
            // index has been tried.
            if (fs->state().failures == 0)
                break; // the scenario ran through without reaching call n
            QVERIFY(n < 5000);
        }
        // More than 100 runs means the scenario made over 100 file calls, so the loop really went
        // through them.
        QVERIFY(runs > 100);
    }

    void killedWriterLosesNothingReported() {
        QTemporaryDir dir;
        // Filled from the child's "stored <key> <i>" lines; a later kill can move a key to a newer
        // i. The map, like the directory, carries over across all twelve kills.
        std::map<std::int64_t, std::int64_t> stored; // key → i
        std::int64_t counter = -1;
        auto* random = QRandomGenerator::global();
        for (int kill = 0; kill < 12; ++kill) {
            QProcess child;
            child.start(QStringLiteral(TDL_STORE_CHILD), {QStringLiteral("write"), dir.path()});
            QVERIFY(child.waitForStarted());
            // Waits for the first output so the kill falls after writing has begun, then a random
            // 5 to 79 milliseconds more.
            QVERIFY(child.waitForReadyRead(10000));
            QTest::qWait(static_cast<int>(random->bounded(5, 80)));
            child.kill();
            QVERIFY(child.waitForFinished(10000));
            const QList<QByteArray> lines = child.readAllStandardOutput().split('\n');
            // The last piece may be a line cut by the kill: only whole lines count.
            for (qsizetype l = 0; l + 1 < lines.size(); ++l) {
                const QList<QByteArray> parts = lines[l].split(' ');
                if (parts[0] == "stored")
                    stored[parts[1].toLongLong()] = parts[2].toLongLong();
                else if (parts[0] == "counter")
                    counter = std::max<std::int64_t>(counter, parts[1].toLongLong());
            }

            VornImpl store;
            store.setDebugLog({});
            store.init(StoreTestFiles::path(dir.path()));
            auto box = store.openBox<Value>("crash");
            for (const auto& [key, i] : stored) {
                const auto value = box->get(Key(key));
                // rfind with position 0 is a prefix test: the value must begin with "record-<i>".
                QVERIFY2(value && value->as<std::string>().rfind("record-" + std::to_string(i), 0) == 0,
                         qPrintable(QStringLiteral("kill %1 lost key %2").arg(kill).arg(key)));
            }
            if (counter >= 0)
                QVERIFY(box->get(Key(std::string("counter")))->as<std::int64_t>() >= counter);
            box->close();
        }
        // Fails if no kill saw any stored line, since then nothing would have been checked.
        QVERIFY(!stored.empty());
    }

    // A program that ends with work of the application's store still under way (a tool, a test, a
    // path through exit()) finishes that work whole: a compaction that moves the places of the
    // documents left in the file outlives every other static of the program.
    void workUnderWayAtTheProgramsEndIsFinished_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("returning from main") << "return";
        QTest::newRow("calling exit()") << "exit";
    }
    void workUnderWayAtTheProgramsEndIsFinished() {
        QFETCH(QString, how);
        QTemporaryDir dir;
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The child runs in "pending" mode, ending by returning from main or by calling exit() as
        // the row says; its error output is forwarded here.
        child.start(QStringLiteral(TDL_STORE_CHILD), {QStringLiteral("pending"), dir.path(), how});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(child.readAllStandardOutput(), QByteArray("pending\n"));

        // The .vornc file, which the compaction in tst_StoredRecords renames onto the box file,
        // must not be left behind.
        QVERIFY(!QFileInfo::exists(dir.filePath("pending.vornc")));
        VornImpl store;
        store.setDebugLog({});
        // The adapter lets the reopened store read the child's TestDocument records.
        store.registerAdapter(TestDocumentAdapter(0));
        store.init(StoreTestFiles::path(dir.path()));
        auto box = store.openBox<TestDocument>("pending");
        QCOMPARE(box->keys(), (std::vector<Key>{Key(std::int64_t{1}), Key(std::int64_t{2})}));
        QCOMPARE(box->keystore().deletedEntries(), std::int64_t{0}); // compacted
        // Keys 1 and 2 each hold a 1536 KiB document filled with 'b' and 'c' respectively.
        for (std::int64_t n = 1; n < 3; ++n)
            QVERIFY(*box->get(Key(n))->bytes.load() ==
                    StoredBytes::Bytes(1536 * 1024, static_cast<std::uint8_t>('a' + n)));
        box->close();
    }

    void secondProcessGetsTheLockError() {
        QTemporaryDir dir;
        VornImpl store;
        store.setDebugLog({});
        store.init(StoreTestFiles::path(dir.path()));
        auto box = store.openBox<Value>("crash");
        box->add(Value("mine"));

        QProcess child;
        child.start(QStringLiteral(TDL_STORE_CHILD), {QStringLiteral("tryopen"), dir.path()});
        QVERIFY(child.waitForFinished(10000));
        // Exit code 3 and the "locked" line carrying EWOULDBLOCK are how the child reports that
        // the box is held by this process.
        QCOMPARE(child.exitCode(), 3);
        QVERIFY(child.readAllStandardOutput().startsWith("locked " + QByteArray::number(EWOULDBLOCK)));

        // The holder keeps working and its lock file stays.
        box->add(Value("still mine"));
        QVERIFY(QFileInfo::exists(dir.filePath("crash.lock")));
        QCOMPARE(box->length(), std::size_t{2});
        box->close();

        // Once the holder has closed the box, the same child opens it and exits with 0.
        child.start(QStringLiteral(TDL_STORE_CHILD), {QStringLiteral("tryopen"), dir.path()});
        QVERIFY(child.waitForFinished(10000));
        QCOMPARE(child.exitCode(), 0);
    }
};

TDL_TEST_GUILESS_MAIN(ReliabilityTest)
#include "tst_Reliability.moc"
