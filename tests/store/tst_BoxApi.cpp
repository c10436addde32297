// The store root and the box operations: registry, opening, writes, compaction thresholds, close.
#include "FaultyFileSystem.h"
#include "StoreTestFiles.h"
#include "TestEnvironment.h"
#include "TestRecord.h"
#include "store/BinaryWriterImpl.h"
#include "store/StorageBackendVm.h"
#include "store/VornImpl.h"
#include "store/VornListImpl.h"
#include "store/VornX.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <future>
#include <limits>
#include <thread>

using namespace vorn;
using StoreTestFiles::read;

namespace {

// Runs the call and turns its outcome into text so tests can compare exact error messages. The
// VornError branch comes first, so such an error is reported by its own message() even if it is
// also a std::exception; anything else derived from std::exception gets the "other: " prefix,
// which tests use to tell store errors from foreign ones.
QString message(const std::function<void()>& call) {
    try {
        call();
    } catch (const VornError& e) {
        return QString::fromStdString(e.message());
    } catch (const std::exception& e) {
        return QStringLiteral("other: ") + QString::fromUtf8(e.what());
    }
    return QStringLiteral("no error");
}

struct RefusedValue {
    const char* name;
    Key key;
    Value value;
};

// Built once on first use and returned by reference; the _data function and the test both index it
// by position, so the order of the rows must stay as it is.
const std::vector<RefusedValue>& refusedValues() {
    static const std::vector<RefusedValue> values = [] {
        const Key key(std::int64_t{3});
        // Only the second element of each list is too large, so a check that stops at the first
        // element would let these rows through.
        const std::int64_t nearTop = std::numeric_limits<std::int64_t>::max() - 300;
        // Derived from kMaxDateTimeMilliseconds so that both it and its negation fall outside the
        // accepted range, as the row names say.
        const std::int64_t outside = (kMaxDateTimeMilliseconds + 1) * 1000;
        std::vector<RefusedValue> v;
        // One below the value at 807 that still round trips, so the two rows pin the top edge that
        // the reader accepts.
        v.push_back({"integer 2^63 - 512", key, Value(std::int64_t{9223372036854775807LL - 511})});
        v.push_back({"largest integer", key, Value(std::numeric_limits<std::int64_t>::max())});
        v.push_back({"integer list", key, Value(Value::IntList{1, nearTop})});
        v.push_back({"integer in a mixed list", key, Value(Value::List{Value(1), Value(nearTop)})});
        v.push_back({"date-time after the range", key, Value(DateTime{outside, true})});
        v.push_back({"date-time before the range", key, Value(DateTime{-outside, false})});
        v.push_back({"local date-time after the range", key, Value(DateTimeWithoutTZ{outside})});
        v.push_back({"text not UTF-8", key, Value(std::string("caf\xE9"))});
        v.push_back({"text with a surrogate", key, Value(std::string("\xED\xA0\x80"))});
        v.push_back({"text in a list", key, Value(Value::StringList{"ok", "\xC3"})});
        v.push_back({"map key not UTF-8", key, Value(Value::Map{{Value("\xFF"), Value(1)}})});
        v.push_back({"record text not UTF-8", key, Value(std::make_shared<const TestRecord>("\xC0\xAF"))});
        // Unlike the rows above, the key rather than the value is refused here.
        v.push_back({"key not UTF-8", Key(std::string("k\xFE")), Value("fine")});
        return v;
    }();
    return values;
}

} // namespace

class BoxApiTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Recreated for every test function by init(), so each test starts on an empty directory with
    // only the TestRecord adapter registered as typeId 0.
    std::unique_ptr<VornImpl> m_store;
    // Collects every debug log line of m_store; tests check it for warnings and for the recovery
    // message.
    QStringList m_log;

    QString filePath(const QString& name) const { return m_dir->filePath(name); }

    // Writes a box file holding `live` records (keys 0 ... live-1) and `obsolete` earlier frames.
    void writeFixture(const QString& name, int live, int obsolete) {
        // The frames are written straight to the file without a box, so the box opened later has
        // to count the obsolete ones itself.
        BinaryWriterImpl writer(*m_store);
        // Key i % live makes each old frame a superseded version of a live key; live must be above
        // zero or this divides by zero.
        for (int i = 0; i < obsolete; ++i)
            writer.writeFrame(Frame::withValue(Key(std::int64_t{i % live}), Value("old")));
        // The live frames come last, so on opening every "old" frame counts as obsolete: with live
        // 100 and obsolete 60 the box holds 100 records and 60 deleted entries.
        for (int i = 0; i < live; ++i)
            writer.writeFrame(Frame::withValue(Key(std::int64_t{i}), Value("live")));
        QVERIFY(StoreTestFiles::write(filePath(name), StoreTestFiles::bytes(writer.toBytes())));
    }

private Q_SLOTS:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        m_store = std::make_unique<VornImpl>();
        m_log.clear();
        // Captures this, so the log only works while the test object lives, which holds since the
        // store is reset in cleanup().
        m_store->setDebugLog([this](const std::string& line) { m_log << QString::fromStdString(line); });
        m_store->registerAdapter(TestRecordAdapter(0));
        m_store->init(StoreTestFiles::path(m_dir->path()));
    }
    // The store goes first, while its directory still exists, so its teardown can still reach its
    // files and locks.
    void cleanup() {
        m_store.reset();
        m_dir.reset();
    }

    void addHandsOutKeysFromZero() {
        auto box = m_store->openBox<Value>("numbers");
        QCOMPARE(box->add(Value("a")), std::int64_t{0});
        QCOMPARE(box->add(Value("b")), std::int64_t{1});
        // clear() returns the number of records removed, and the next add starts from key 0 again.
        QCOMPARE(box->clear(), std::size_t{2});
        QCOMPARE(box->add(Value("c")), std::int64_t{0});
    }

    void namesAreLowerCasedAndOpenBoxesShared() {
        auto box = m_store->openBox<TestRecord>("bookshelfDatabase");
        QVERIFY(QFileInfo::exists(filePath("bookshelfdatabase.vorn")));
        QVERIFY(QFileInfo::exists(filePath("bookshelfdatabase.lock")));
        QVERIFY(m_store->isBoxOpen("BookshelfDatabase"));
        // Any case of the name yields the very same box object, not a second one on the same file.
        QCOMPARE(m_store->openBox<TestRecord>("BOOKSHELFDATABASE").get(), box.get());
        QCOMPARE(m_store->box<TestRecord>("bookshelfdatabase").get(), box.get());
        // Asking for the same name with another record type is refused, with the name shown in
        // lower case.
        QCOMPARE(
            message([this] { m_store->openBox<Value>("bookshelfDatabase"); }),
            QStringLiteral("The box \"bookshelfdatabase\" is already open and of type Box<TestRecord>."));
        QCOMPARE(message([this] { m_store->box<TestRecord>("other"); }),
                 QStringLiteral("Box not found. Did you forget to call Vorn.openBox()?"));
        // The lookups of the key lists and of the unregistering take the name in any case too.
        QCOMPARE(m_store->getBoxWithoutCheckInternal("BookshelfDatabase"),
                 static_cast<BoxBaseImpl*>(box.get()));
        // Only drops the registry entry; the box itself stays usable and is closed explicitly
        // afterwards.
        m_store->unregisterBox("BookshelfDatabase");
        QVERIFY(!m_store->isBoxOpen("bookshelfdatabase"));
        QCOMPARE(m_store->getBoxWithoutCheckInternal("bookshelfdatabase"), nullptr);
        box->close();
    }

    void recordsSurviveARestart() {
        auto box = m_store->openBox<TestRecord>("profileDatabase");
        box->add(std::make_shared<const TestRecord>("Ada"));
        box->put(Key(std::string("named")), std::make_shared<const TestRecord>("Grace"));
        box->close();
        // The first store must go before the second opens the same directory, or the box would
        // still be held by the first one.
        m_store.reset();

        VornImpl fresh;
        fresh.setDebugLog({});
        // The adapter has to be registered before the box is opened, so the stored records can be
        // read back as TestRecord.
        fresh.registerAdapter(TestRecordAdapter(0));
        fresh.init(StoreTestFiles::path(m_dir->path()));
        auto again = fresh.openBox<TestRecord>("profileDatabase");
        QCOMPARE(again->length(), std::size_t{2});
        QCOMPARE(again->get(Key(std::int64_t{0}))->text, std::string("Ada"));
        QCOMPARE(again->get(Key(std::string("named")))->text, std::string("Grace"));
        // An absent key gives an empty result rather than an error.
        QVERIFY(!again->get(Key(std::int64_t{7})));
        std::vector<std::string> texts;
        for (const auto& record : again->values())
            texts.push_back(record->text);
        QVERIFY((texts == std::vector<std::string>{"Ada", "Grace"}));
    }

    void registryRefusesBadTypeIds() {
        // Together with 414, this accepts 223 and refuses 224 and -1 as typeIds.
        QCOMPARE(message([this] { m_store->registerAdapter(TestRecordAdapter(224)); }),
                 QStringLiteral("TypeId 224 not allowed."));
        QCOMPARE(message([this] { m_store->registerAdapter(TestRecordAdapter(-1)); }),
                 QStringLiteral("TypeId -1 not allowed."));
        // typeId 0 is already taken by the adapter registered in init().
        QCOMPARE(message([this] { m_store->registerAdapter(TestRecordAdapter(0)); }),
                 QStringLiteral("There is already a TypeAdapter for typeId 0."));
        m_store->registerAdapter(TestRecordAdapter(223));
        // The lookup at 255 is expected to find the adapter registered as typeId 223.
        QCOMPARE(m_store->findAdapterForTypeId(255)->adapter->typeId(), 223);
    }

    void catchAllAdapterIsWarnedAbout() {
        class AnyRecordAdapter : public TypeAdapter<Record> {
        public:
            AnyRecordAdapter() : TypeAdapter<Record>(9) {}
            std::shared_ptr<const Record> read(BinaryReader&) const override { return nullptr; }
            void write(BinaryWriter&, const Record&) const override {}
        };
        m_store->registerAdapter(AnyRecordAdapter());
        // Exactly one log line: registering the catch-all adapter for Record warns once and does
        // nothing else that logs.
        QVERIFY(m_log.size() == 1 && m_log.first().startsWith("Registering type adapters for dynamic type"));
        // The exact type still wins over the catch-all.
        QCOMPARE(m_store->findAdapterForValue(Value(std::make_shared<const TestRecord>()))->typeCode, 32);
    }

    void openingBeforeInitFails() {
        VornImpl uninitialised;
        QCOMPARE(message([&] { uninitialised.openBox<Value>("books"); }),
                 QStringLiteral("You need to initialize Vorn or provide a path to store the box."));
        // A failed opening leaves no trace in the registry, neither as open nor as under way.
        QVERIFY(!uninitialised.isBoxOpen("books"));
        QVERIFY(!uninitialised.isBoxBeingOpened("books"));
    }

    // Box names become file names: anything but letters, digits and "_" is refused.
    void unsafeBoxNamesAreRefused_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("parent") << "../escape";
        QTest::newRow("separator") << "a/b";
        QTest::newRow("backslash") << "a\\b";
        QTest::newRow("empty") << "";
        // One character over the limit: 64 characters still open in safeBoxNamesOpen.
        QTest::newRow("65 characters") << QString(65, 'a');
        QTest::newRow("dot") << "books.vorn";
        QTest::newRow("non-ASCII") << "bücher";
        // fromLatin1 with an explicit length keeps the embedded NUL, and toStdString passes it on
        // into the name.
        QTest::newRow("NUL") << QString::fromLatin1("a\0b", 3);
    }
    void unsafeBoxNamesAreRefused() {
        QFETCH(QString, name);
        const std::string raw = name.toStdString();
        QVERIFY(message([&] { m_store->openBox<Value>(raw); }).startsWith("Invalid box name"));
        // The refusal happens before anything touches the disk: no box or lock file was created in
        // the store directory.
        QVERIFY(QDir(m_dir->path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
        // Also nothing outside it, for the "../escape" row.
        QVERIFY(!QFileInfo::exists(QFileInfo(m_dir->path()).dir().filePath("escape.vorn")));
    }
    void safeBoxNamesOpen() {
        QVERIFY(m_store->openBox<Value>(std::string(64, 'a')));
        QVERIFY(m_store->openBox<Value>("tamsel_summaries"));
    }

    // Row names give obsolete frames against live records after the add: 500 live plus the new one
    // is 501, and 61 obsolete there is not enough, while 61 against 101 is and 60 against 101 is
    // not.
    void compactionThresholds_data() {
        QTest::addColumn<int>("live");
        QTest::addColumn<int>("obsolete");
        QTest::addColumn<bool>("compacts");
        QTest::newRow("61 of 501") << 500 << 61 << false;
        QTest::newRow("61 of 101") << 100 << 61 << true;
        QTest::newRow("60 of 101") << 100 << 60 << false;
    }
    void compactionThresholds() {
        QFETCH(int, live);
        QFETCH(int, obsolete);
        QFETCH(bool, compacts);
        writeFixture("fixture.vorn", live, obsolete);
        auto box = m_store->openBox<Value>("fixture");
        // Opening the fixture counts every superseded frame as deleted.
        QCOMPARE(box->keystore().deletedEntries(), std::int64_t{obsolete});
        // Adding a new key supersedes nothing; it only gives the box the chance to check its
        // thresholds.
        box->add(Value("new"));
        QCOMPARE(box->keystore().deletedEntries(), compacts ? std::int64_t{0} : std::int64_t{obsolete});
        // Compacted: only the live frames are left, in their former order, back to back.
        const QByteArray file = read(filePath("fixture.vorn"));
        // The sum of the lengths of the frames the keystore still points at; an uncompacted file
        // also holds the obsolete frames and is larger.
        const qint64 liveBytes = [&] {
            qint64 sum = 0;
            for (const auto& frame : box->keystore().frames())
                sum += *frame->length;
            return sum;
        }();
        QCOMPARE(file.size() == liveBytes, compacts);
        if (compacts) {
            // Each frame has to start where the previous one ended, from offset 0.
            std::int64_t offset = 0;
            for (const auto& frame : box->keystore().frames()) {
                QCOMPARE(frame->offset, offset);
                offset += *frame->length;
            }
            box->close();
            // Reopening confirms the compacted file holds every live record plus the added one,
            // with nothing obsolete.
            auto again = m_store->openBox<Value>("fixture");
            QCOMPARE(again->length(), static_cast<std::size_t>(live + 1));
            QCOMPARE(again->keystore().deletedEntries(), std::int64_t{0});
        }
    }

    void explicitCompactionDropsDeletionFrames() {
        auto box = m_store->openBox<Value>("compactme");
        for (int i = 0; i < 10; ++i)
            box->add(Value(i));
        // Key 99 does not exist and is ignored; with deleteAt(0) removing key 0, ten records
        // become seven.
        box->deleteAll({Key(std::int64_t{1}), Key(std::int64_t{3}), Key(std::int64_t{99})});
        box->deleteAt(0);
        QCOMPARE(box->length(), std::size_t{7});
        box->compact();
        QCOMPARE(box->keystore().deletedEntries(), std::int64_t{0});
        // The temporary file of the compaction is gone once it finished.
        QVERIFY(!QFileInfo::exists(filePath("compactme.vornc")));
        box->close();
        auto again = m_store->openBox<Value>("compactme");
        QCOMPARE(again->keystore().deletedEntries(), std::int64_t{0});
        QCOMPARE(again->length(), std::size_t{7});
        // Key 2 is the first one left, since keys 0, 1 and 3 were deleted.
        QVERIFY(again->get(Key(std::int64_t{2})) == Value(2));
        // After a compaction the counter follows the keys that are left.
        QCOMPARE(again->add(Value("next")), std::int64_t{10});
    }

    // A compaction keeps the frames that the writes pending at its start replaced (a failed write
    // puts them back): they stay counted as obsolete, as the next opening counts them.
    void compactionCountsTheFramesItKeeps() {
        auto box = m_store->openBox<Value>("counted");
        // Ten puts, then five rewrites of key 0: five obsolete frames before the compaction.
        for (int i = 0; i < 10; ++i)
            box->put(Key(std::int64_t{i}), Value(i));
        for (int i = 0; i < 5; ++i)
            box->put(Key(std::int64_t{0}), Value(100 + i));
        // Both are still pending when compact() runs; the compaction drops the five old frames of
        // key 0 but keeps the two frames these writes replace.
        const Pending<void> replaced = box->putAsync(Key(std::int64_t{1}), Value("new"));
        const Pending<void> deleted = box->deleteKeyAsync(Key(std::int64_t{2}));
        box->compact();
        QVERIFY(replaced.isDone() && deleted.isDone());
        // The two kept frames: the old value of key 1 and the old record of key 2.
        QCOMPARE(box->keystore().deletedEntries(), std::int64_t{2});
        box->close();
        auto again = m_store->openBox<Value>("counted");
        QCOMPARE(again->keystore().deletedEntries(), std::int64_t{2});
        // Key 2 deleted out of ten gives nine records.
        QCOMPARE(again->length(), std::size_t{9});
        QVERIFY(again->get(Key(std::int64_t{1})) == Value("new"));
    }

    // The file work runs on the box's own thread: the caller reads its writes at once from the
    // index, and the operations complete in the order asked, also when a write waits for the
    // compaction it started while later ones have finished their file work.
    void operationsCompleteInTheOrderAsked() {
        auto fs = std::make_shared<FaultyFileSystem>();
        VornImpl store(fs);
        store.setDebugLog({});
        store.init(StoreTestFiles::path(m_dir->path()));
        // Fixture with 100 live and 60 obsolete frames, one obsolete frame short of a compaction.
        writeFixture("ordered.vorn", 100, 60);
        auto box = store.openBox<Value>("ordered");
        std::promise<void> gate;
        std::shared_future<void> released = gate.get_future().share();
        std::thread::id fileThread;
        // Runs once, before the first write to the box file: it records the thread doing the file
        // work and holds it until the gate opens, so nothing can complete before 574.
        fs->beforeCall("write ordered.vorn", [&fileThread, released] {
            fileThread = std::this_thread::get_id();
            // released is captured by value, so the hook keeps its own shared state of the future.
            released.wait();
        });
        QStringList done;
        // Returns a callback that records the given name in done when an operation completes.
        const auto note = [&done](const char* name) { return [&done, name] { done << name; }; };

        // The 61st obsolete frame: this write starts a compaction and completes with it.
        const Pending<void> replaced = box->putAsync(Key(std::int64_t{0}), Value("replaced"));
        replaced.onDone(note("replace"));
        const Pending<std::int64_t> added = box->addAsync(Value("added"));
        added.onDone(note("add"));
        // No such key exists, yet its completion still waits for the operations asked before it.
        const Pending<void> nothing = box->deleteKeyAsync(Key(std::int64_t{999})); // no file work
        nothing.onDone(note("delete of nothing"));
        const Pending<void> deleted = box->deleteAtAsync(1);
        deleted.onDone(note("delete at 1"));
        // The index already shows the writes while the file thread is still held: 100 records plus
        // the added one minus the one deleted at position 1 is again 100.
        QVERIFY(box->get(Key(std::int64_t{0})) == Value("replaced"));
        QVERIFY(!box->get(Key(std::int64_t{1})));
        QCOMPARE(box->length(), std::size_t{100});
        QVERIFY(done.isEmpty());
        // Must come before any get(), or the test would wait on a file thread that itself waits
        // for this gate.
        gate.set_value();
        // The last operation asked; once it is done every earlier one must be done as well.
        deleted.get();
        QCOMPARE(done, (QStringList{"replace", "add", "delete of nothing", "delete at 1"}));
        // Keys 0 to 99 came from the fixture, so the added record gets key 100.
        QCOMPARE(added.get(), std::int64_t{100});
        // The hook did run, and on a thread other than the test's.
        QVERIFY(fileThread != std::thread::id() && fileThread != std::this_thread::get_id());
        // Compacted; the frame that the deletion pending at the compaction's start replaced stays in
        // the file, and counted.
        QCOMPARE(box->keystore().deletedEntries(), std::int64_t{1});

        const Pending<std::size_t> cleared = box->clearAsync();
        cleared.onDone(note("clear"));
        // The clear shows at once in the index, before its file work is done.
        QVERIFY(box->isEmpty());
        const Pending<std::int64_t> afterClear = box->addAsync(Value("after the clear"));
        afterClear.onDone(note("add after the clear"));
        const Pending<void> closed = box->closeAsync();
        closed.onDone(note("close"));
        closed.get();
        QCOMPARE(done, (QStringList{"replace", "add", "delete of nothing", "delete at 1", "clear",
                                    "add after the clear", "close"}));
        QCOMPARE(cleared.get(), std::size_t{100});
        // The add after the clear starts the keys from 0 again.
        QCOMPARE(afterClear.get(), std::int64_t{0});
        // Only the record added after the clear reached the file.
        auto again = store.openBox<Value>("ordered");
        QCOMPARE(again->length(), std::size_t{1});
        QVERIFY(again->get(Key(std::int64_t{0})) == Value("after the clear"));
    }

    // The end of a run finishes, while the callers still exist, what is under way in every box and
    // what that work starts, with the completions of all of it: also of a box closed before.
    void pendingWorkIsFinishedOnRequest_data() {
        // Each row ends the run by another call; both must run the pending work and its
        // completions to the end.
        QTest::addColumn<bool>("closing");
        QTest::newRow("finishing the pending work") << false;
        QTest::newRow("closing every box") << true;
    }
    void pendingWorkIsFinishedOnRequest() {
        QFETCH(bool, closing);
        // Before the store, which finishes what is left when it goes.
        QStringList done;
        const auto note = [&done](const char* name) { return [&done, name] { done << name; }; };
        // The fixture of this store puts compacting one obsolete frame short of a compaction, as
        // in the previous test.
        auto fs = std::make_shared<FaultyFileSystem>();
        VornImpl store(fs);
        store.setDebugLog({});
        store.init(StoreTestFiles::path(m_dir->path()));
        writeFixture("compacting.vorn", 100, 60);
        auto compacting = store.openBox<Value>("compacting");
        auto slow = store.openBox<Value>("slow");
        // The delays keep both writes under way when closeAll or finishPendingWork is called.
        fs->beforeCall("write slow.vorn",
                       [] { std::this_thread::sleep_for(std::chrono::milliseconds(200)); });
        // Still under way when the end comes: a write that completed before it may rightly compact.
        fs->beforeCall("write compacting.vorn",
                       [] { std::this_thread::sleep_for(std::chrono::milliseconds(500)); });
        // The 61st obsolete frame: the write completes with the compaction it starts.
        compacting->putAsync(Key(std::int64_t{0}), Value("replaced")).onDone(note("write that compacts"));
        // Closing slow right behind its write: the close still has to wait for the write and
        // complete after it.
        slow->addAsync(Value("slow")).onDone(note("slow write"));
        slow->closeAsync().onDone(note("close"));
        if (closing)
            store.closeAll();
        else
            store.finishPendingWork();
        // The order across two boxes is not fixed, so only the set of completions is compared.
        done.sort();
        QCOMPARE(done, (QStringList{"close", "slow write", "write that compacts"}));
        // A box being closed starts no compaction.
        QCOMPARE(compacting->isOpen(), !closing);
        // Closes everything left open, so both boxes are read again from their files below.
        store.closeAll();
        QCOMPARE(store.openBox<Value>("slow")->length(), std::size_t{1});
        auto reopened = store.openBox<Value>("compacting");
        QVERIFY(reopened->get(Key(std::int64_t{0})) == Value("replaced"));
        // Closed at once, the box kept all 61 obsolete frames; left open, its write had started
        // the compaction that removed them.
        QCOMPARE(reopened->keystore().deletedEntries(), closing ? std::int64_t{61} : std::int64_t{0});
    }

    void deleteAtOutsideTheBoxWritesNothing() {
        auto box = m_store->openBox<Value>("positions");
        box->add(Value(1));
        const auto before = read(filePath("positions.vorn"));
        // Position 1 is past the only record; the throw leaves the file byte for byte as it was.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, box->deleteAt(1));
        QCOMPARE(read(filePath("positions.vorn")), before);
        box->deleteAt(0);
        QVERIFY(box->isEmpty());
    }

    void closedBoxRefusesEverything() {
        auto box = m_store->openBox<Value>("closing");
        box->add(Value(1));
        box->close();
        const QString closed = QStringLiteral("Box has already been closed.");
        QCOMPARE(message([&] { box->values(); }), closed);
        QCOMPARE(message([&] { box->length(); }), closed);
        QCOMPARE(message([&] { box->add(Value(2)); }), closed);
        QCOMPARE(message([&] { box->clear(); }), closed);
        QCOMPARE(message([&] { box->get(Key(std::int64_t{0})); }), closed);
        // A second close is accepted without an error.
        box->close();
        QVERIFY(!m_store->isBoxOpen("closing"));
        // Closing releases the lock file but keeps the data file.
        QVERIFY(!QFileInfo::exists(filePath("closing.lock")));
        QVERIFY(QFileInfo::exists(filePath("closing.vorn")));
        // Opening the name again gives a new box that reads the file again.
        auto again = m_store->openBox<Value>("closing");
        QVERIFY(again.get() != box.get());
        QCOMPARE(again->length(), std::size_t{1});
    }

    void clearEmptiesTheFile() {
        auto box = m_store->openBox<Value>("five");
        for (int i = 0; i < 5; ++i)
            box->add(Value(i));
        QCOMPARE(box->clear(), std::size_t{5});
        // Clearing truncates the file to zero bytes rather than writing deletion frames.
        QCOMPARE(QFileInfo(filePath("five.vorn")).size(), qint64{0});
        QVERIFY(box->isEmpty());
    }

    void unwritableValuesLeaveTheBoxAsItWas() {
        // No adapter exists for this type, so writing it has to fail.
        class Stranger : public Record {};
        auto box = m_store->openBox<Value>("mixed");
        box->put(Key(std::int64_t{1}), Value("kept"));
        const auto before = read(filePath("mixed.vorn"));
        QVERIFY(message([&] {
                    box->put(Key(std::int64_t{1}), Value(std::make_shared<const Stranger>()));
                }).startsWith("Cannot write, unknown type: Stranger."));
        QVERIFY(box->get(Key(std::int64_t{1})) == Value("kept"));
        // The failed write left both the index and the file untouched.
        QCOMPARE(read(filePath("mixed.vorn")), before);
    }

    void keysOutsideTheLimitsWriteNothing_data() {
        QTest::addColumn<int>("which");
        QTest::newRow("negative") << 0;
        QTest::newRow("above 32 bits") << 1;
        QTest::newRow("long string") << 2;
    }
    void keysOutsideTheLimitsWriteNothing() {
        QFETCH(int, which);
        // Row 0 is a negative integer key, row 1 is 2^32, row 2 a 256-character string key.
        const Key key = which == 0   ? Key(std::int64_t{-1})
                        : which == 1 ? Key(std::int64_t{4294967296})
                                     : Key(std::string(256, 'x'));
        auto box = m_store->openBox<Value>("limits");
        box->put(Key(std::int64_t{0}), Value("kept"));
        const auto before = read(filePath("limits.vorn"));
        QVERIFY(message([&] {
                    // The first entry is valid; the whole putAll must still write nothing, so one
                    // bad key refuses the entire batch.
                    box->putAll({{Key(std::int64_t{1}), Value(1)}, {key, Value(2)}});
                }).contains("keys need to"));
        QCOMPARE(read(filePath("limits.vorn")), before);
        QCOMPARE(box->length(), std::size_t{1});
    }

    void changeEventsFollowWrites() {
        auto box = m_store->openBox<Value>("events");
        std::vector<BoxEvent> events;
        box->watch([&](const BoxEvent& e) { events.push_back(e); });
        box->put(Key(std::string("a")), Value(1));
        box->deleteKey(Key(std::string("a")));
        box->deleteKey(Key(std::string("absent")));
        // Deleting an absent key raises no event, so only two arrive.
        QCOMPARE(events.size(), std::size_t{2});
        QVERIFY((events[0] == BoxEvent{Key(std::string("a")), Value(1)}));
        QVERIFY(events[1].deleted());
    }

    void listenersLeavingDuringAnEvent() {
        auto box = m_store->openBox<Value>("leaving");
        int first = 0;
        int second = 0;
        int third = 0;
        int secondId = 0;
        int firstId = 0;
        // The first listener's own state goes with its subscription.
        auto counter = std::make_shared<int>(0);
        // During the first event this listener removes itself and the second one; the event still
        // reaches the third, and its own captured counter stays valid to the end of the call.
        firstId = box->watch([&, counter](const BoxEvent&) {
            box->unwatch(firstId);
            box->unwatch(secondId);
            ++*counter;
            first = *counter;
        });
        secondId = box->watch([&](const BoxEvent&) { ++second; });
        box->watch([&](const BoxEvent&) { ++third; });
        counter.reset();
        box->put(Key(std::int64_t{0}), Value("a"));
        box->put(Key(std::int64_t{1}), Value("b"));
        // The first listener ran only for the first put, the second never, the third for both.
        QCOMPARE(first, 1);
        QCOMPARE(second, 0);
        QCOMPARE(third, 2);
    }

    void writeFromAListenerFollowsTheWrite_data() {
        QTest::addColumn<bool>("sameKey");
        QTest::newRow("same key") << true;
        QTest::newRow("other key") << false;
    }
    void writeFromAListenerFollowsTheWrite() {
        QFETCH(bool, sameKey);
        const Key key(std::string("state"));
        const Key echoKey = sameKey ? key : Key(std::string("echo"));
        auto box = m_store->openBox<Value>("echoing");
        std::vector<std::string> seen;
        // Records every event as key=value, with "-" for a deletion.
        box->watch([&](const BoxEvent& e) {
            seen.push_back(keyToString(e.key) + "=" + (e.value ? e.value->as<std::string>() : "-"));
            // Only the original value triggers the echo; with the same key the echo's own event
            // carries "answered", so it cannot set off another write.
            if (e.key == key && e.value == Value("written"))
                box->put(echoKey, Value("answered"));
        });
        box->putAll({{key, Value("written")}, {Key(std::string("z")), Value("last")}});
        // The listener's write came after the whole first write, in memory and on disk alike.
        const std::vector<std::string> expected{"state=written", "z=last",
                                                keyToString(echoKey) + "=answered"};
        QCOMPARE(seen, expected);
        QVERIFY(box->get(echoKey) == Value("answered"));
        box->close();
        auto again = m_store->openBox<Value>("echoing");
        QVERIFY(again->get(echoKey) == Value("answered"));
        // With the same key the echo overwrites "state", leaving state and z; with another key
        // echo is a third record.
        QCOMPARE(again->length(), std::size_t{sameKey ? 2u : 3u});
    }

    // Values that the reader would refuse: each must fail before the file is touched, so the
    // box still opens with everything stored before.
    void valuesTheReaderRefusesAreNotWritten_data() {
        QTest::addColumn<int>("row");
        // One row per refused value, named after it and carrying its index into refusedValues().
        for (int row = 0; row < static_cast<int>(refusedValues().size()); ++row)
            QTest::newRow(refusedValues()[static_cast<std::size_t>(row)].name) << row;
    }
    void valuesTheReaderRefusesAreNotWritten() {
        QFETCH(int, row);
        const RefusedValue& refused = refusedValues()[static_cast<std::size_t>(row)];
        auto box = m_store->openBox<Value>("refusing");
        for (std::int64_t i = 0; i < 3; ++i)
            box->put(Key(i), Value("kept " + std::to_string(i)));
        const auto before = read(filePath("refusing.vorn"));
        const QString error = message([&] { box->put(refused.key, refused.value); });
        // Some error must come, and a VornError rather than a foreign exception; the message is
        // printed when this fails.
        QVERIFY2(error != "no error" && !error.startsWith("other: "), qPrintable(error));
        QCOMPARE(read(filePath("refusing.vorn")), before);
        QCOMPARE(box->length(), std::size_t{3});
        box->close();
        auto again = m_store->openBox<Value>("refusing");
        QCOMPARE(again->length(), std::size_t{3});
        for (std::int64_t i = 0; i < 3; ++i)
            QVERIFY(again->get(Key(i)) == Value("kept " + std::to_string(i)));
        // The reopening found nothing to repair in the file.
        QVERIFY(!m_log.contains("Recovering corrupted box."));
    }

    void valuesAtTheReadersLimitsRoundTrip() {
        const std::int64_t largest = 9223372036854775807LL - 512; // 2^63 - 513 rounds down to 2^63 - 1024
        const std::vector<Value> values{Value(largest), Value(std::numeric_limits<std::int64_t>::min()),
                                        Value(DateTime::fromMilliseconds(kMaxDateTimeMilliseconds, true)),
                                        Value(DateTime::fromMilliseconds(-kMaxDateTimeMilliseconds, false)),
                                        Value("\xF0\x9F\x93\x96 \xC3\xA9")};
        auto box = m_store->openBox<Value>("limits");
        for (std::size_t i = 0; i < values.size(); ++i)
            box->put(Key(static_cast<std::int64_t>(i)), values[i]);
        // A string key outside ASCII, valid UTF-8, is stored as well: six records in all.
        box->put(Key(std::string("\xC3\xA9")), Value(1));
        box->close();
        auto again = m_store->openBox<Value>("limits");
        QCOMPARE(again->length(), values.size() + 1);
        QVERIFY(again->get(Key(std::int64_t{0})) == Value(std::int64_t{9223372036854774784LL}));
        // Starts at 1, since the value at 0 comes back changed, as 819 checks.
        for (std::size_t i = 1; i < values.size(); ++i)
            QVERIFY(again->get(Key(static_cast<std::int64_t>(i))) == values[i]);
    }

    void keyListResolvesFromTheOpenBox() {
        auto holder = m_store->openBox<Value>("holder");
        // A list of keys 0 and 5 in a box named with capitals, stored as a value of another box.
        holder->put(
            Key(std::int64_t{0}),
            Value(Value::VornListPtr(std::make_shared<VornListImpl>(
                m_store.get(), "Books", std::vector<Key>{Key(std::int64_t{0}), Key(std::int64_t{5})}))));
        holder->close();
        holder = m_store->openBox<Value>("holder");
        const auto list = holder->get(Key(std::int64_t{0}))->as<Value::VornListPtr>();
        // The list resolves its keys only when used, and fails while that box is not open.
        QCOMPARE(message([&] { list->length(); }),
                 QStringLiteral("To use this list, you have to open the box \"Books\" first."));
        auto books = m_store->openBox<Value>("books");
        books->add(Value("first"));
        // Opening "books" satisfies the list that names "Books"; only key 0 exists there, so the
        // list's length is 1.
        QCOMPARE(list->length(), std::size_t{1});
        QVERIFY(list->first() == Value("first"));
        QVERIFY(list->contains(Value("first")));
    }

    void initInDocumentsTakesTheGivenFolder() {
        VornImpl store;
        const std::string docs = StoreTestFiles::path(m_dir->filePath("Documents"));
        // The folder does not exist yet; the opening below still puts the box file into it.
        VornX::initInDocuments(store, docs);
        QCOMPARE(store.homePath().value(), docs);
        store.openBox<Value>("x")->close();
        QVERIFY(QFileInfo::exists(m_dir->filePath("Documents/x.vorn")));
        // Without a folder the platform's is asked: the private test home has one.
        VornImpl other;
        VornX::initInDocuments(other);
        QVERIFY(other.homePath() && !other.homePath()->empty());
    }
};

TDL_TEST_GUILESS_MAIN(BoxApiTest)
#include "tst_BoxApi.moc"
