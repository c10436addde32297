// The file backend: recovery of damaged files, file clean-up, locking, durability and the
// behaviour when file calls fail.
#include "FaultyFileSystem.h"
#include "FileMode.h"
#include "StoreTestFiles.h"
#include "TestEnvironment.h"
#include "store/BinaryWriterImpl.h"
#include "store/Crc32.h"
#include "store/StorageBackendVm.h"
#include "store/VornImpl.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <system_error>

using namespace vorn;
using StoreTestFiles::read;

namespace {

// Five frames "r0" ... "r4" under keys 0 ... 4; answers their start offsets and the file size.
std::vector<qint64> fiveFrames(const TypeRegistry& registry, QByteArray& out) {
    // The writer is built on the registry that is passed in, which is the store under test, so the
    // frames are encoded as that store would encode them.
    BinaryWriterImpl writer(registry);
    std::vector<qint64> starts;
    for (int i = 0; i < 5; ++i) {
        // Each frame's start offset is taken before it is written, so starts[i] is where frame i
        // begins.
        starts.push_back(static_cast<qint64>(writer.size()));
        writer.writeFrame(Frame::withValue(Key(std::int64_t{i}), Value("r" + std::to_string(i))));
    }
    // The final push records the image size, so starts has six entries and starts[n] is also the
    // exact size of a file that keeps only the first n frames.
    starts.push_back(static_cast<qint64>(writer.size()));
    out = StoreTestFiles::bytes(writer.toBytes());
    return starts;
}

} // namespace

// For each test, init() makes a fresh temporary folder, a fresh FaultyFileSystem and a fresh
// store, and cleanup() tears them down again.
class FileBackendTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Shared with m_store and with every store built by newStore, so faults, hooks and the
    // recorded call list set on it cover all of those stores.
    std::shared_ptr<FaultyFileSystem> m_fs;
    std::unique_ptr<VornImpl> m_store;
    // Collects the debug lines of every store built by newStore; the tests look in it for the
    // recovery and compaction messages.
    QStringList m_log;

    QString filePath(const QString& name) const { return m_dir->filePath(name); }

    std::unique_ptr<VornImpl> newStore() {
        auto store = std::make_unique<VornImpl>(m_fs);
        // The log is attached before init, so lines the store writes from then on are captured.
        store->setDebugLog([this](const std::string& line) { m_log << QString::fromStdString(line); });
        store->init(StoreTestFiles::path(m_dir->path()));
        return store;
    }

private Q_SLOTS:
    // QtTest runs this before every test function and before every data row, so no file, fault or
    // log line carries over from one case to the next.
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        m_fs = std::make_shared<FaultyFileSystem>();
        m_log.clear();
        m_store = newStore();
    }
    void cleanup() {
        // The store is dropped before the folder it works in is removed.
        m_store.reset();
        m_dir.reset();
    }

    void damagedTailIsCutAndKept_data() {
        QTest::addColumn<int>("damage"); // 0: last frame cut in half, 1: byte flipped in the third frame
        QTest::addColumn<int>("recordsLeft");
        // Cutting the last frame in half leaves frames 0 to 3 intact, so 4 records remain.
        QTest::newRow("last frame cut off halfway") << 0 << 4;
        // Damage in frame 2 loses that frame and every frame after it, so only frames 0 and 1
        // remain.
        QTest::newRow("flipped byte in the third frame") << 1 << 2;
    }
    void damagedTailIsCutAndKept() {
        QFETCH(int, damage);
        QFETCH(int, recordsLeft);
        QByteArray file;
        const auto starts = fiveFrames(*m_store, file);
        if (damage == 0) {
            // The midpoint between the start and the end of the last frame makes the file end
            // inside that frame.
            file.truncate(static_cast<qsizetype>((starts[4] + starts[5]) / 2));
        } else {
            // XOR with 0x40 flips one bit six bytes into frame 2, so that frame no longer matches
            // its stored check.
            file[static_cast<qsizetype>(starts[2] + 6)] = static_cast<char>(file.at(starts[2] + 6) ^ 0x40);
        }
        // The damaged image is put in place before the box is opened, so the opening has to deal
        // with it.
        QVERIFY(StoreTestFiles::write(filePath("books.vorn"), file));

        auto box = m_store->openBox<Value>("books");
        QCOMPARE(box->length(), static_cast<std::size_t>(recordsLeft));
        QVERIFY(m_log.contains("Recovering corrupted box."));
        // The data file is cut back to the end of the last intact frame. For example, with 4
        // records left its size is starts[4], the end of frame 3.
        QCOMPARE(QFileInfo(filePath("books.vorn")).size(), starts[static_cast<std::size_t>(recordsLeft)]);
        // Every byte of the damaged file is kept beside it.
        QCOMPARE(read(filePath("books.vorn.damaged")), file);

        // Writes after recovery must append behind a clean frame boundary and survive a reopening;
        // the reopened box has one more record than was recovered.
        box->put(Key(std::int64_t{9}), Value("after"));
        box->close();
        auto again = m_store->openBox<Value>("books");
        QCOMPARE(again->length(), static_cast<std::size_t>(recordsLeft + 1));
        QVERIFY(again->get(Key(std::int64_t{9})) == Value("after"));
    }

    // A crash during a write on a full disk: the copy of the damaged file cannot be written, and
    // the records before the damage must still open.
    void damagedTailOpensWhenNoCopyCanBeWritten_data() {
        // Each row names one file call of making the copy, and that call fails.
        QTest::addColumn<QString>("failingCall");
        QTest::newRow("creating the copy") << "open books.vorn.damaged";
        QTest::newRow("writing the copy") << "write books.vorn.damaged";
        QTest::newRow("flushing the copy") << "sync books.vorn.damaged";
    }
    void damagedTailOpensWhenNoCopyCanBeWritten() {
        QFETCH(QString, failingCall);
        QByteArray file;
        const auto starts = fiveFrames(*m_store, file);
        file.truncate(static_cast<qsizetype>((starts[4] + starts[5]) / 2));
        QVERIFY(StoreTestFiles::write(filePath("books.vorn"), file));

        // The fault is armed only while the box opens and is turned off again straight after, so
        // the later writes succeed.
        m_fs->failFrom(1, failingCall.toStdString());
        auto box = m_store->openBox<Value>("books");
        m_fs->off();
        QCOMPARE(box->length(), std::size_t{4});
        // Even without a copy, the file is still cut back to the last intact frame, and no partly
        // written copy is left behind.
        QCOMPARE(QFileInfo(filePath("books.vorn")).size(), starts[4]);
        QVERIFY(!QFileInfo::exists(filePath("books.vorn.damaged")));
        box->put(Key(std::int64_t{9}), Value("after"));
        box->close();
        // The 4 recovered records plus the one written afterwards make 5.
        QCOMPARE(m_store->openBox<Value>("books")->length(), std::size_t{5});
    }

    // Each copy is as large as the box: a box keeps one, of its latest damage. The numbered
    // copies that earlier versions kept side by side go with it.
    void aSecondRecoveryReplacesTheDamagedCopyAndAClearTakesIt() {
        QByteArray file;
        fiveFrames(*m_store, file);
        // A numbered copy left over from an earlier version, which the recovery is expected to
        // remove.
        QVERIFY(StoreTestFiles::write(filePath("books.vorn.damaged.2"), "an earlier version's copy"));
        for (int round = 0; round < 3; ++round) {
            // Each round appends a different number of junk bytes (1, 2, then 3), so every
            // reopening recovers again and the copy must match that round's file, not an earlier
            // one.
            QVERIFY(StoreTestFiles::write(filePath("books.vorn"), file + QByteArray(1 + round, 'x')));
            // Opening and closing the box is enough to run the recovery.
            m_store->openBox<Value>("books")->close();
            QCOMPARE(read(filePath("books.vorn.damaged")), file + QByteArray(1 + round, 'x'));
        }
        // Only the one unnumbered copy is left; the numbered copy is gone as well.
        QCOMPARE(QDir(m_dir->path()).entryList({"books.vorn.damaged*"}, QDir::Files),
                 QStringList{"books.vorn.damaged"});

        // Clearing the box (a sign-out) takes its records' copy with it; other boxes keep theirs.
        QVERIFY(StoreTestFiles::write(filePath("notes.vorn"), file + QByteArray(1, 'x')));
        m_store->openBox<Value>("notes")->close();
        auto box = m_store->openBox<Value>("books");
        // clear() returns the number of records it removed: all five.
        QCOMPARE(box->clear(), std::size_t{5});
        QVERIFY(!QFileInfo::exists(filePath("books.vorn.damaged")));
        QVERIFY(QFileInfo::exists(filePath("notes.vorn.damaged")));
        box->put(Key(std::int64_t{1}), Value("after"));
        box->close();
        // The cleared box keeps working: after one new write it reopens with exactly one record.
        QCOMPARE(m_store->openBox<Value>("books")->length(), std::size_t{1});
    }

    void emptyFileOpensQuietly() {
        // A zero-length data file counts as an empty box, not as damage.
        QVERIFY(StoreTestFiles::write(filePath("empty.vorn"), {}));
        QVERIFY(m_store->openBox<Value>("empty")->isEmpty());
        // Nothing at all is logged, so no recovery ran.
        QVERIFY(m_log.isEmpty());
    }

    // Opening reads the file in chunks: frames that straddle a chunk's end, a frame larger than a
    // chunk and damage found in a later chunk must load as they would from one whole image.
    void largeFilesLoadAcrossReadChunks_data() {
        QTest::addColumn<int>(
            "damage"); // 0: none, 1: big frame cut, 2: flip after the first chunk, 3: 2 bytes left
        QTest::newRow("intact") << 0;
        QTest::newRow("frame larger than a chunk cut off halfway") << 1;
        QTest::newRow("flipped byte in a frame across the first chunk's end") << 2;
        QTest::newRow("two bytes of a last frame") << 3;
    }
    void largeFilesLoadAcrossReadChunks() {
        QFETCH(int, damage);
        // kSmall small records come before the one big frame and kSmall come after it. kChunk is
        // the chunk size this test assumes; it is used only to find the frame that crosses the
        // first chunk's end.
        constexpr int kSmall = 3000;
        constexpr std::size_t kChunk = 256 * 1024;
        BinaryWriterImpl writer(*m_store);
        std::vector<qint64> starts;
        // 2 * kSmall + 1 gives 6001 frames: keys 0 to 2999 and 3001 to 6000 are small text
        // records, and key 3000 holds 600000 bytes, more than two 262144-byte chunks.
        for (int i = 0; i < 2 * kSmall + 1; ++i) {
            starts.push_back(static_cast<qint64>(writer.size()));
            const Key key(std::int64_t{i});
            if (i == kSmall)
                writer.writeFrame(Frame::withValue(key, Value(Value::Bytes(600000, std::uint8_t(i)))));
            else
                writer.writeFrame(
                    Frame::withValue(key, Value("record " + std::to_string(i) + std::string(80, '.'))));
        }
        starts.push_back(static_cast<qint64>(writer.size()));
        QByteArray file = StoreTestFiles::bytes(writer.toBytes());
        // With no damage, all 6001 records load.
        std::size_t expected = starts.size() - 1;
        if (damage == 1) {
            // Ending the file 300000 bytes into the big frame keeps only the 3000 records before
            // it.
            file.truncate(static_cast<qsizetype>(starts[kSmall] + 300000));
            expected = kSmall;
        } else if (damage == 2) {
            std::size_t straddling = 0;
            // The loop stops at the first frame whose successor starts after kChunk, so frame
            // "straddling" begins at or before the chunk's end and ends after it.
            while (starts[straddling + 1] <= static_cast<qint64>(kChunk))
                ++straddling;
            // The frame must begin strictly before kChunk, so that it really crosses the chunk
            // boundary.
            QVERIFY(starts[straddling] < static_cast<qint64>(kChunk));
            const auto at = static_cast<qsizetype>(starts[straddling] + 10);
            // Flipping a bit ten bytes into that frame loses it and every frame after it, which
            // leaves exactly "straddling" records.
            file[at] = static_cast<char>(file.at(at) ^ 0x01);
            expected = straddling;
        } else if (damage == 3) {
            // starts[size - 2] is the start of the last frame (key 6000); keeping two of its bytes
            // leaves 6000 whole frames.
            file.truncate(static_cast<qsizetype>(starts[starts.size() - 2] + 2));
            expected = starts.size() - 2;
        }
        QVERIFY(StoreTestFiles::write(filePath("big.vorn"), file));

        auto box = m_store->openBox<Value>("big");
        QCOMPARE(box->length(), expected);
        // The recovery message appears exactly in the damaged rows.
        QCOMPARE(m_log.contains("Recovering corrupted box."), damage != 0);
        // The data file ends where the first lost frame began, or at starts[6001] when it is
        // intact.
        QCOMPARE(QFileInfo(filePath("big.vorn")).size(), starts[expected]);
        if (damage != 0)
            QCOMPARE(read(filePath("big.vorn.damaged")), file);
        // The big record is checked only where it survives, which is when more than kSmall records
        // are kept.
        if (expected > kSmall)
            QCOMPARE(box->get(Key(std::int64_t{kSmall}))->as<Value::Bytes>().size(), std::size_t{600000});
        // In every row the last kept key holds a small text record, so its value can be rebuilt
        // here.
        const auto last = static_cast<std::int64_t>(expected - 1);
        QVERIFY(box->get(Key(last)) == Value("record " + std::to_string(last) + std::string(80, '.')));
    }

    void undecodableFrameStopsTheOpening() {
        BinaryWriterImpl writer(*m_store);
        writer.writeFrame(Frame::withValue(Key(std::int64_t{0}), Value("ok")));
        // After one good frame, ten hand-written bytes and four zero bytes are appended as a
        // second frame.
        QVERIFY(StoreTestFiles::write(filePath("odd.vorn"), StoreTestFiles::bytes(writer.toBytes()) +
                                                                QByteArray::fromHex("0e000000"
                                                                                    "00"
                                                                                    "01000000"
                                                                                    "28") +
                                                                QByteArray(4, 0)));
        // Put the right CRC on the second frame so that it passes as a good frame.
        QByteArray file = read(filePath("odd.vorn"));
        // The appended frame is the last 14 bytes; the checksum covers its first ten, and the last
        // four hold the checksum.
        const auto second = file.mid(file.size() - 14, 10);
        const auto sum = Crc32::compute(reinterpret_cast<const std::uint8_t*>(second.constData()), 0, 10);
        for (int i = 0; i < 4; ++i)
            file[file.size() - 4 + i] = static_cast<char>((sum >> (8 * i)) & 0xFF);
        QVERIFY(StoreTestFiles::write(filePath("odd.vorn"), file));

        // A frame that passes its check but cannot be decoded fails the opening with VornError
        // instead of being cut off as damage.
        QVERIFY_THROWS_EXCEPTION(VornError, m_store->openBox<Value>("odd"));
        // The file is left exactly as it was: nothing is truncated and nothing is copied.
        QCOMPARE(read(filePath("odd.vorn")), file);
        // The failed opening leaves the box neither open nor marked as being opened.
        QVERIFY(!m_store->isBoxOpen("odd") && !m_store->isBoxBeingOpened("odd"));
        // No lock file stays behind after the failed opening.
        QVERIFY(!QFileInfo::exists(filePath("odd.lock")));
    }

    void homeFolderWithTrailingSeparator() {
        VornImpl store(m_fs);
        store.setDebugLog({});
        // The home path ends in a separator and its folders do not exist yet.
        store.init(StoreTestFiles::path(m_dir->path() + "/nested/deeper/"));
        auto box = store.openBox<Value>("Books");
        // The name "Books" becomes the lower-case file books.vorn, joined to the home folder with
        // a single separator.
        QCOMPARE(QString::fromStdString(box->path()), m_dir->path() + "/nested/deeper/books.vorn");
    }

    void staleCompactionFileIsDeleted() {
        QByteArray file;
        fiveFrames(*m_store, file);
        QVERIFY(StoreTestFiles::write(filePath("books.vorn"), file));
        // A compaction file beside an existing data file counts as an unfinished compaction.
        QVERIFY(StoreTestFiles::write(filePath("books.vornc"), "half a compaction"));
        // The data file is used as it is, with all five records, and the compaction file is
        // deleted.
        QCOMPARE(m_store->openBox<Value>("books")->length(), std::size_t{5});
        QVERIFY(!QFileInfo::exists(filePath("books.vornc")));
    }

    void loneCompactionFileIsRestored() {
        QByteArray file;
        fiveFrames(*m_store, file);
        // With no data file, the compaction file alone holds the box.
        QVERIFY(StoreTestFiles::write(filePath("books.vornc"), file));
        QCOMPARE(m_store->openBox<Value>("books")->length(), std::size_t{5});
        QVERIFY(m_log.contains("Restoring compacted file."));
        QVERIFY(!QFileInfo::exists(filePath("books.vornc")));
        // It is moved into place as books.vorn, byte for byte.
        QCOMPARE(read(filePath("books.vorn")), file);
    }

    void secondOpenerGetsTheLockError() {
        auto first = m_store->openBox<Value>("shared");
        first->add(Value("one"));
        // A second store in the same folder, on the same file system, competes for the same box.
        auto other = newStore();
        try {
            other->openBox<Value>("shared");
            QFAIL("the second opener got the box");
        } catch (const std::system_error& e) {
            // The lock that is already held is reported as a system_error with EWOULDBLOCK.
            QCOMPARE(e.code().value(), EWOULDBLOCK);
        }
        // The failed attempt leaves no trace of the box in the second store.
        QVERIFY(!other->isBoxOpen("shared") && !other->isBoxBeingOpened("shared"));
        // The failed opening left the holder's lock file alone, and the holder keeps working.
        QVERIFY(QFileInfo::exists(filePath("shared.lock")));
        first->add(Value("two"));
        // The lock stays held across the holder's writes, so a second attempt fails again.
        QVERIFY_THROWS_EXCEPTION(std::system_error, other->openBox<Value>("shared"));
        first->close();
        // Closing the holder's box removes its lock file, and only then can the other store open
        // it.
        QVERIFY(!QFileInfo::exists(filePath("shared.lock")));
        // The second store sees both of the holder's records.
        QCOMPARE(other->openBox<Value>("shared")->length(), std::size_t{2});
    }

    // Another holder works on the box until just before the opener gets the lock: the opener
    // must see the file as the holder left it, not as it was when the opening began.
    void openingReadsTheFileOnlyUnderTheLock_data() {
        QTest::addColumn<bool>("compacts");
        QTest::newRow("holder appends") << false;
        QTest::newRow("holder compacts") << true;
    }
    void openingReadsTheFileOnlyUnderTheLock() {
        QFETCH(bool, compacts);
        // The holder lives in a separate store so that it can change the box while the tested
        // store is opening it.
        VornImpl holderStore;
        holderStore.setDebugLog({});
        holderStore.init(StoreTestFiles::path(m_dir->path()));
        auto holder = holderStore.openBox<Value>("shared");
        // Five writes to key 0 leave obsolete frames, so the holder's compaction has something to
        // remove.
        for (int i = 0; i < 5; ++i)
            holder->put(Key(std::int64_t{0}), Value("first " + std::to_string(i)));
        // This hook runs just before the opener's lock call, so the holder's last write, its
        // optional compaction and its close all happen after the opening began but before the
        // opener holds the lock.
        m_fs->beforeCall("lock shared.lock", [&] {
            holder->put(Key(std::int64_t{1}), Value("holder's"));
            if (compacts)
                holder->compact();
            holder->close();
        });
        auto box = m_store->openBox<Value>("shared");
        // Key 1 is visible only if the file was read after the lock was taken.
        QVERIFY(box->get(Key(std::int64_t{1})) == Value("holder's"));
        box->put(Key(std::int64_t{2}), Value("opener's"));
        box->close();

        auto store = newStore();
        auto again = store->openBox<Value>("shared");
        // A fresh store sees the three keys, with key 0 at its final value "first 4".
        QCOMPARE(again->length(), std::size_t{3});
        QVERIFY(again->get(Key(std::int64_t{0})) == Value("first 4"));
        QVERIFY(again->get(Key(std::int64_t{1})) == Value("holder's"));
        QVERIFY(again->get(Key(std::int64_t{2})) == Value("opener's"));
        // The opener did not take the changed or rewritten file for damage.
        QVERIFY(!m_log.contains("Recovering corrupted box."));
    }

    // A second opener that does not get the lock must not touch the holder's files.
    void lockedOutOpenerLeavesTheCompactionFileAlone() {
        auto box = m_store->openBox<Value>("busy");
        // Ten writes alternating between keys 0 and 1 leave 8 obsolete frames; the last values are
        // 8 and 9.
        for (int i = 0; i < 10; ++i)
            box->put(Key(std::int64_t{i % 2}), Value(i));
        VornImpl other;
        other.setDebugLog({});
        other.init(StoreTestFiles::path(m_dir->path()));
        bool lockedOut = false;
        // This hook runs just before the compaction's rename, while busy.vornc exists, and makes
        // another store try to open the box at that moment.
        m_fs->beforeCall("rename busy.vornc", [&] {
            try {
                other.openBox<Value>("busy");
            } catch (const std::system_error&) {
                lockedOut = true;
            }
        });
        box->compact();
        // The other store was refused by the lock, so it never reached the clean-up of compaction
        // files.
        QVERIFY(lockedOut);
        QVERIFY(!QFileInfo::exists(filePath("busy.vornc")));
        // The compaction finished normally: no compaction file is left and no obsolete frames
        // remain.
        QCOMPARE(box->keystore().deletedEntries(), std::int64_t{0});
        QByteArray live;
        {
            BinaryWriterImpl writer(*m_store);
            writer.writeFrame(Frame::withValue(Key(std::int64_t{0}), Value(8)));
            writer.writeFrame(Frame::withValue(Key(std::int64_t{1}), Value(9)));
            live = StoreTestFiles::bytes(writer.toBytes());
        }
        // The compacted file holds exactly the two live frames, key 0 = 8 and then key 1 = 9.
        QCOMPARE(read(filePath("busy.vorn")), live);
    }

    // A compaction copies the whole file: after one failed, none runs again, asked for or started
    // by a write, until the box is opened again; one asked for says so. Nothing of the failed one
    // stays behind.
    void failedCompactionIsNotRetriedBeforeReopening_data() {
        QTest::addColumn<QString>("failingCall");
        QTest::newRow("creating the compaction file") << "open again.vornc";
        QTest::newRow("reading the data file") << "read again.vorn";
        QTest::newRow("writing the compaction file") << "write again.vornc";
        QTest::newRow("flushing the compaction file") << "sync again.vornc";
        QTest::newRow("closing the compaction file") << "close again.vornc";
        // Each row names one file call that a compaction makes, and that call fails.
        QTest::newRow("renaming") << "rename";
    }
    void failedCompactionIsNotRetriedBeforeReopening() {
        QFETCH(QString, failingCall);
        auto box = m_store->openBox<Value>("again");
        // Ten writes to two keys leave 8 obsolete frames for the compaction.
        for (int i = 0; i < 10; ++i)
            box->put(Key(std::int64_t{i % 2}), Value(i));
        const auto before = QFileInfo(filePath("again.vorn")).size();
        m_fs->failOnce(1, failingCall.toStdString());
        QVERIFY_THROWS_EXCEPTION(std::system_error, box->compact());
        m_fs->off();
        // The failed compaction leaves the data file at its old size and removes its compaction
        // file.
        QCOMPARE(QFileInfo(filePath("again.vorn")).size(), before);
        QVERIFY(!QFileInfo::exists(filePath("again.vornc")));
        // The call list is emptied so that the check below sees only calls made from here on.
        m_fs->state().calls.clear();
        try {
            // A compaction asked for directly is refused with VornError until the box is reopened.
            box->compact();
            QFAIL("a compaction asked for after a failed one answered success");
        } catch (const VornError& e) {
            QCOMPARE(QString::fromStdString(e.message()),
                     QStringLiteral("Could not compact box: a compaction of this box failed; it compacts "
                                    "again once it is reopened."));
        }
        // Enough obsolete frames that a write would start a compaction.
        for (int i = 0; i < 70; ++i)
            box->put(Key(std::int64_t{i % 2}), Value(i));
        const auto& calls = m_fs->state().calls;
        // No call touched again.vornc, so none of the 70 writes started a compaction.
        QVERIFY(std::none_of(calls.begin(), calls.end(), [](const std::string& call) {
            return call.find("again.vornc") != std::string::npos;
        }));
        box->close();
        auto reopened = m_store->openBox<Value>("again");
        // 8 obsolete frames from the first ten writes plus 70 from the later ones make 78.
        QCOMPARE(reopened->keystore().deletedEntries(), std::int64_t{78});
        reopened->put(Key(std::int64_t{1}), Value("compacts"));
        // After the reopening, the next write starts a compaction again, which brings the count to
        // 0.
        QCOMPARE(reopened->keystore().deletedEntries(), std::int64_t{0});
        QVERIFY(QFileInfo(filePath("again.vorn")).size() < before);
        // The last even i below 70 is 68, so that is key 0's value.
        QVERIFY(reopened->get(Key(std::int64_t{0})) == Value(68));
    }

    // A compaction that runs out of room gives back the room its partial copy took: the writes
    // after it need it.
    void compactionOnAFullDiskGivesItsRoomBack() {
        auto box = m_store->openBox<Value>("full");
        const std::string text(2000, 'x');
        // 160 writes to keys 0 to 99 replace 60 records, which leaves 60 obsolete frames.
        for (int i = 0; i < 160; ++i) // 100 live records, 60 obsolete frames: no compaction yet
            box->put(Key(std::int64_t{i % 100}), Value(text + std::to_string(i)));
        QCOMPARE(box->keystore().deletedEntries(), std::int64_t{60});
        // The 100 live records of more than 2000 bytes each need roughly 200 kB, twice the room
        // allowed.
        constexpr std::int64_t kFree = 100 * 1000; // less than the compacted file needs
        m_fs->limitFreeBytes(kFree);
        try {
            box->compact();
            QFAIL("the compaction fitted");
        } catch (const std::system_error& e) {
            // Running out of room shows as a system_error with ENOSPC.
            QCOMPARE(e.code().value(), ENOSPC);
        }
        QVERIFY(!QFileInfo::exists(filePath("full.vornc")));
        // Once the partial copy is deleted, the free room is exactly what it was before the
        // compaction.
        QCOMPARE(m_fs->freeBytes(), kFree);
        int failed = 0;
        // Each of the 70 small writes must fit in the room that was given back; failed counts the
        // ones that do not.
        for (int i = 0; i < 70; ++i) {
            try {
                box->put(Key(std::int64_t{1000 + i}), Value("small " + std::to_string(i)));
            } catch (const std::system_error&) {
                ++failed;
            }
        }
        QCOMPARE(failed, 0);
        box->close();
        // Limits are lifted before the reopening, so it cannot fail for lack of room.
        m_fs->off();
        auto again = m_store->openBox<Value>("full");
        // 100 records from the first loop plus 70 small ones make 170.
        QCOMPARE(again->length(), std::size_t{170});
        QVERIFY(again->get(Key(std::int64_t{1069})) == Value("small 69"));
        // Key 59 was last written with i = 159, since 159 % 100 = 59.
        QVERIFY(again->get(Key(std::int64_t{59})) == Value(text + "159"));
    }

    // A deletion or a clear that succeeds leaves the key gone, also when an earlier one of the
    // same key failed while it was pending (a full disk): the failed one puts the record back in
    // the index, the later one must take it out again, in the index and in the file.
    void removalAfterAFailedOneRemoves_data() {
        QTest::addColumn<bool>("firstClears");
        QTest::addColumn<bool>("secondClears");
        QTest::newRow("deletion after a failed deletion") << false << false;
        QTest::newRow("clear after a failed deletion") << false << true;
        QTest::newRow("deletion after a failed clear") << true << false;
        QTest::newRow("clear after a failed clear") << true << true;
    }
    void removalAfterAFailedOneRemoves() {
        QFETCH(bool, firstClears);
        QFETCH(bool, secondClears);
        auto box = m_store->openBox<Value>("removal");
        box->put(Key(std::int64_t{1}), Value("removed"));
        box->put(Key(std::int64_t{2}), Value("other"));
        // This starts a clear or a deletion of key 1 without waiting and returns a function that
        // waits for its result, so both removals can be pending before either is awaited.
        const auto ask = [&box](bool clears) -> std::function<void()> {
            if (clears) {
                const Pending<std::size_t> cleared = box->clearAsync();
                return [cleared] { cleared.get(); };
            }
            const Pending<void> deleted = box->deleteKeyAsync(Key(std::int64_t{1}));
            return [deleted] { deleted.get(); };
        };
        // The first removal's file call fails: a clear cuts the file, while a deletion writes a
        // frame.
        m_fs->failOnce(1, firstClears ? "truncate removal.vorn" : "write removal.vorn");
        const auto first = ask(firstClears);
        // The second removal is started while the first is still pending.
        const auto second = ask(secondClears);
        // Waiting on the first removal raises its error.
        QVERIFY_THROWS_EXCEPTION(std::system_error, first());
        second();
        m_fs->off();
        // A clear also removes key 2, which leaves 0 records; a deletion leaves key 2, so 1
        // remains.
        const std::size_t left = secondClears ? 0 : 1;
        QVERIFY(!box->get(Key(std::int64_t{1})));
        QCOMPARE(box->length(), left);
        box->close();
        // The reopened file agrees with the index: key 1 stays gone.
        auto again = m_store->openBox<Value>("removal");
        QVERIFY(!again->get(Key(std::int64_t{1})));
        QCOMPARE(again->length(), left);
    }

#if !defined(Q_OS_WIN)
    // Box files hold names and e-mail addresses: nobody but the user may read them.
    void filesAndFoldersAreTheUsersOnly() {
        const QString home = m_dir->path() + "/made/here";
        VornImpl store(m_fs);
        store.setDebugLog({});
        store.init(StoreTestFiles::path(home));
        auto box = store.openBox<Value>("private");
        // Both folders that init created, the outer one and the home folder, get mode 0700.
        QCOMPARE(fileMode(m_dir->path() + "/made"), 0700u);
        QCOMPARE(fileMode(home), 0700u);
        QCOMPARE(fileMode(home + "/private.vorn"), 0600u);
        // The data file and the lock file get mode 0600.
        QCOMPARE(fileMode(home + "/private.lock"), 0600u);
        // Repeated writes to one key leave obsolete frames for the compaction below.
        for (int i = 0; i < 4; ++i)
            box->put(Key(std::int64_t{0}), Value(i));
        // The compaction file's mode is checked just before it is renamed into place.
        m_fs->beforeCall("rename private.vornc", [&] { QCOMPARE(fileMode(home + "/private.vornc"), 0600u); });
        box->compact();
        // After the rename, the data file still has mode 0600.
        QCOMPARE(fileMode(home + "/private.vorn"), 0600u);
        box->close();
        // A damaged tail is kept in a copy, which is private too.
        QFile data(home + "/private.vorn");
        QVERIFY(data.open(QIODevice::Append));
        // Two stray bytes make a damaged tail, so the next opening recovers and writes a copy.
        data.write("xx");
        data.close();
        store.openBox<Value>("private")->close();
        QCOMPARE(fileMode(home + "/private.vorn.damaged"), 0600u);
        // A home folder that exists already is the user's to set.
        QVERIFY(QFile::setPermissions(home, QFile::permissions(home) | QFileDevice::ReadOther |
                                                QFileDevice::ExeOther));
        store.openBox<Value>("private")->close();
        // 0700 plus read and execute for others gives 0705, and the reopening leaves it that way.
        QCOMPARE(fileMode(home), 0705u);
    }
#endif

    void writesAndCompactionsReachTheDiskFirst() {
        auto box = m_store->openBox<Value>("durable");
        m_fs->state().calls.clear();
        box->add(Value("x"));
        const auto writeCalls = m_fs->state().calls;
        // One added record is exactly one write followed by one sync of the data file.
        QVERIFY((writeCalls == std::vector<std::string>{"write durable.vorn", "sync durable.vorn"}));

        box->put(Key(std::int64_t{0}), Value("y"));
        m_fs->state().calls.clear();
        box->compact();
        const auto& calls = m_fs->state().calls;
        auto at = [&](const std::string& call) {
            // This gives the index of the first matching call, or calls.size() when there is none.
            return std::find(calls.begin(), calls.end(), call) - calls.begin();
        };
        const auto rename = at("rename durable.vornc durable.vorn");
        // A rename that never happened would sit at calls.size(), so this checks that it did
        // happen.
        QVERIFY(rename < static_cast<long>(calls.size()));
        QVERIFY(at("sync durable.vornc") < rename);
        // The compaction file is synced and closed before it replaces the data file.
        QVERIFY(at("close durable.vornc") < rename);
        // The folder, named by its last path component, is synced after the rename so that the
        // rename itself reaches the disk.
        QVERIFY(at("syncdir " + QFileInfo(m_dir->path()).fileName().toStdString()) > rename);
    }

    void failedRenameKeepsTheBoxUsable() {
        auto box = m_store->openBox<Value>("renaming");
        // Five writes to key 0 leave obsolete frames, so the compaction has work to do.
        for (int i = 0; i < 5; ++i)
            box->put(Key(std::int64_t{0}), Value(i));
        const auto before = read(filePath("renaming.vorn"));
        m_fs->failOnce(1, "rename");
        QVERIFY_THROWS_EXCEPTION(std::system_error, box->compact());
        m_fs->off();
        // The failed rename leaves the data file byte for byte as it was and removes the
        // compaction file.
        QCOMPARE(read(filePath("renaming.vorn")), before);
        QVERIFY(!QFileInfo::exists(filePath("renaming.vornc")));
        box->add(Value("after"));
        // The box keeps serving from the old file, and key 0 still reads 4.
        QVERIFY(box->get(Key(std::int64_t{0})) == Value(4));
        box->close();
        auto again = m_store->openBox<Value>("renaming");
        QCOMPARE(again->length(), std::size_t{2});
        // The added record got key 1, which makes two records together with key 0.
        QVERIFY(again->get(Key(std::int64_t{1})) == Value("after"));
    }

    void failedWriteAfterACompactionKeepsTheNewFile() {
        auto box = m_store->openBox<Value>("offsets");
        // Twenty writes to keys 0 to 3 leave the values 16 to 19, so key 3 holds 19.
        for (int i = 0; i < 20; ++i)
            box->put(Key(std::int64_t{i % 4}), Value(i));
        // After this, the box's frame offsets point into the new, compacted file.
        box->compact();
        const auto compacted = QFileInfo(filePath("offsets.vorn")).size();
        m_fs->failOnce(1, "write");
        QVERIFY_THROWS_EXCEPTION(std::system_error, box->put(Key(std::int64_t{7}), Value("lost")));
        m_fs->off();
        // The failed write is undone in the index, and the file did not grow.
        QVERIFY(!box->get(Key(std::int64_t{7})));
        QCOMPARE(QFileInfo(filePath("offsets.vorn")).size(), compacted);
        box->put(Key(std::int64_t{8}), Value("kept"));
        box->put(Key(std::int64_t{0}), Value("replaced"));
        // A second compaction copies from the offsets of the new file.
        box->compact();
        box->close();
        auto again = m_store->openBox<Value>("offsets");
        // Keys 0 to 3 plus key 8 make five records.
        QCOMPARE(again->length(), std::size_t{5});
        QVERIFY(again->get(Key(std::int64_t{0})) == Value("replaced"));
        QVERIFY(again->get(Key(std::int64_t{3})) == Value(19));
        QVERIFY(again->get(Key(std::int64_t{8})) == Value("kept"));
        QVERIFY(!m_log.contains("Recovering corrupted box."));
    }

    void failedCompactionAfterAWriteIsOnlyLogged() {
        auto box = m_store->openBox<Value>("logged");
        // 61 writes to one key leave 60 obsolete frames, one short of starting a compaction.
        for (int i = 0; i < 61; ++i)
            box->put(Key(std::int64_t{0}), Value(i));
        QCOMPARE(box->keystore().deletedEntries(), std::int64_t{60});
        m_fs->failOnce(1, "rename");
        // The failing rename makes this write's compaction fail, yet the write itself succeeds and
        // the failure is only logged.
        box->put(Key(std::int64_t{0}), Value("stored")); // the 61st obsolete frame starts a compaction
        m_fs->off();
        QVERIFY(std::any_of(m_log.begin(), m_log.end(), [](const QString& l) {
            return l.startsWith("Compaction of box \"logged\" failed");
        }));
        // The stored value is in the index and also survives reopening.
        QVERIFY(box->get(Key(std::int64_t{0})) == Value("stored"));
        box->close();
        QVERIFY(m_store->openBox<Value>("logged")->get(Key(std::int64_t{0})) == Value("stored"));
    }

    void compactionFindingAShortFileFails() {
        auto box = m_store->openBox<Value>("short");
        for (int i = 0; i < 3; ++i)
            box->put(Key(std::int64_t{i}), Value(std::string(100, 'x')));
        // Replacing key 0 leaves one obsolete frame, so there is something to compact.
        box->put(Key(std::int64_t{0}), Value("y"));
        // Cut the file behind the box's back.
        QFile f(filePath("short.vorn"));
        // Only the first 50 bytes stay, less than even the first 100-character record.
        QVERIFY(f.resize(50));
        try {
            box->compact();
            QFAIL("no error");
        } catch (const VornError& e) {
            QCOMPARE(QString::fromStdString(e.message()),
                     QStringLiteral("Could not compact box: Unexpected EOF."));
        }
        // The failed compaction neither restores nor cuts the file further: it stays at 50 bytes.
        QCOMPARE(QFileInfo(filePath("short.vorn")).size(), qint64{50});
    }
};

TDL_TEST_GUILESS_MAIN(FileBackendTest)
#include "tst_FileBackend.moc"
