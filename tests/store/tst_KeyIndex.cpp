// The key index: key order, positions, auto-increment, loading and the undo of failed writes.
#include "TestEnvironment.h"
#include "store/BinaryWriterImpl.h"
#include "store/FrameIoHelper.h"
#include "store/Keystore.h"
#include "store/VornImpl.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <random>
#include <set>

using namespace vorn;

namespace {

FramePtr valueFrame(Key key, Value value) {
    // The keystore and the skip list hold frames through FramePtr, so the helpers wrap each frame
    // in a shared_ptr.
    return std::make_shared<Frame>(Frame::withValue(std::move(key), std::move(value)));
}
FramePtr deletionFrame(Key key) {
    return std::make_shared<Frame>(Frame::deletion(std::move(key)));
}
// Without this overload, k(0) would be ambiguous: 0 converts to std::int64_t and to const char*
// equally well.
Key k(int i) {
    return Key(std::int64_t{i});
}
Key k(std::int64_t i) {
    return Key(i);
}
Key k(const char* s) {
    return Key(std::string(s));
}

// A keystore with a listener that records every event.
struct Recorded {
    // The keystore reports its changes through this notifier.
    Keystore store{std::make_unique<ChangeNotifier>()};
    std::vector<BoxEvent> events;
    Recorded() {
        // Every event is kept in order, so tests can check both the events and their order.
        store.notifier().listen([this](const BoxEvent& e) { events.push_back(e); });
    }
    std::optional<Value> valueOf(const Key& key) const {
        // valueOf is nullopt both when the key is absent and when its frame holds no value.
        auto frame = store.get(key);
        return frame ? frame->value : std::nullopt;
    }
};

} // namespace

class KeyIndexTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keysAreOrderedIntegersFirst() {
        IndexableSkipList list;
        for (const auto& key : {k(10), k(2), k("b"), k("a"), k("ab")})
            list.insert(key, valueFrame(key, Value()));
        std::vector<Key> order;
        for (auto it = list.begin(); it != list.end(); ++it)
            order.push_back(it.key());
        // Integer keys come first, in numeric order (2 before 10), and string keys follow, in
        // lexicographic order ("a", "ab", "b").
        QVERIFY((order == std::vector<Key>{k(2), k(10), k("a"), k("ab"), k("b")}));
    }

    void stringsCompareByUtf16CodeUnits() {
        // U+10000 is a surrogate pair (D800 DC00) and so comes before U+FFFF in UTF-16 order.
        QVERIFY(defaultKeyComparator(Key(std::string("\U00010000")), Key(std::string("\uFFFF"))) < 0);
        // A string that is a prefix of another sorts first.
        QVERIFY(defaultKeyComparator(Key(std::string("ab")), Key(std::string("abc"))) < 0);
        QCOMPARE(defaultKeyComparator(Key(std::string("é")), Key(std::string("é"))), 0);
    }

    void positionsOutsideTheListRaise() {
        IndexableSkipList list;
        // getNodeAt throws for any position at or past the length, including 0 on an empty list.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, list.getNodeAt(0));
        list.insert(k(7), valueFrame(k(7), Value()));
        QVERIFY(list.getNodeAt(0)->key() == k(7));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, list.getNodeAt(1));
    }

    void positionsFollowRandomInsertsAndDeletes() {
        // A fixed seed makes every run draw the same keys.
        std::mt19937 random(12345);
        for (int round = 0; round < 5; ++round) {
            IndexableSkipList list;
            std::set<std::int64_t> keys;
            // Drawing goes on until 1000 distinct keys are in; repeated draws replace an existing
            // entry.
            while (keys.size() < 1000) {
                const std::int64_t key = random() % 100000;
                const bool fresh = keys.insert(key).second;
                const FramePtr replaced = list.insert(k(key), valueFrame(k(key), Value(key)));
                // insert returns the replaced frame exactly when the key was already there, and
                // nullptr for a new key.
                QCOMPARE(replaced == nullptr, fresh);
            }
            std::vector<std::int64_t> sorted(keys.begin(), keys.end());
            // Every key at an even position in sorted order is removed.
            for (std::size_t i = 0; i < sorted.size(); i += 2)
                QVERIFY(list.remove(k(sorted[i])));
            // Removing a key that is already gone returns a null result.
            QVERIFY(!list.remove(k(sorted[0])));
            std::vector<std::int64_t> remaining;
            for (std::size_t i = 1; i < sorted.size(); i += 2)
                remaining.push_back(sorted[i]);
            QCOMPARE(list.length(), remaining.size());
            for (std::size_t i = 0; i < remaining.size(); ++i)
                QVERIFY(list.getNodeAt(i)->key() == k(remaining[i]));
            QVERIFY(list.height() <= IndexableSkipList::kMaxHeight);
            list.clear();
            QCOMPARE(list.length(), std::size_t{0});
            // A cleared list is empty, and iteration ends at once.
            QVERIFY(list.begin() == list.end());
        }
    }

    // Keys after the last one take a shortcut past the walk from the head; removals (of the last
    // key too), keys in between and clearing must leave positions right for the next ones.
    void positionsFollowAppendsMixedWithOtherChanges() {
        std::mt19937 random(777);
        IndexableSkipList list;
        std::set<std::int64_t> keys;
        std::int64_t next = 0;
        for (int step = 0; step < 4000; ++step) {
            const auto choice = random() % 10;
            // Six choices in ten append an even key larger than all others; an empty set always
            // appends, so the removal of the last key below always has a key.
            if (choice < 6 || keys.empty()) {
                next += 2;
                keys.insert(next);
                QVERIFY(!list.insert(k(next), valueFrame(k(next), Value(next))));
            } else if (choice < 8) {
                const std::int64_t key =
                    choice == 6 ? *keys.rbegin() : static_cast<std::int64_t>(random() % (next + 1));
                // The list's removal result must agree with the reference set.
                QCOMPARE(list.remove(k(key)) != nullptr, keys.erase(key) == 1);
            } else if (choice < 9) {
                // The "| 1" makes the key odd, so it falls between the even appended keys; it may
                // equal an earlier odd key and then replace it.
                const std::int64_t key = static_cast<std::int64_t>(random() % (next + 1)) | 1;
                QCOMPARE(list.insert(k(key), valueFrame(k(key), Value(key))) == nullptr,
                         keys.insert(key).second);
            } else if (step % 50 == 0) {
                list.clear();
                keys.clear();
            }
            // Every position is checked against the sorted set every 97 steps and at the last
            // step.
            if (step % 97 == 0 || step == 3999) {
                QCOMPARE(list.length(), keys.size());
                std::size_t i = 0;
                for (const auto key : keys)
                    QVERIFY(list.getNodeAt(i++)->key() == k(key));
            }
        }
    }

    void autoIncrementStartsAtZeroAndRestartsAfterClear() {
        Recorded r;
        // The counter starts at 0 and hands out 0, 1 and 2.
        QCOMPARE(r.store.autoIncrement(), std::int64_t{0});
        QCOMPARE(r.store.autoIncrement(), std::int64_t{1});
        QCOMPARE(r.store.autoIncrement(), std::int64_t{2});
        r.store.insert(valueFrame(k(2), Value(1)));
        r.store.insert(valueFrame(k("s"), Value(2)));
        r.events.clear();
        QCOMPARE(r.store.clear(), std::size_t{2});
        // The clear sends one deletion event for each record, in key order, so key 2 comes before
        // "s".
        QCOMPARE(r.events.size(), std::size_t{2});
        QVERIFY(r.events[0].key == k(2) && r.events[0].deleted());
        // After a clear the counter starts over at 0, although 0 to 2 were handed out before.
        QCOMPARE(r.store.autoIncrement(), std::int64_t{0});
        // A clear also resets the count of obsolete frames.
        QCOMPARE(r.store.deletedEntries(), std::int64_t{0});
    }

    void loadingCountsObsoleteFramesAndRaisesTheCounter() {
        VornImpl registry(FileSystem::platform());
        BinaryWriterImpl writer(registry);
        // Keys 0 to 4, then a deletion frame for key 4.
        for (std::int64_t i = 0; i < 5; ++i)
            writer.writeFrame(Frame::withValue(k(i), Value(i)));
        writer.writeFrame(Frame::deletion(k(4)));
        Recorded r;
        const auto image = writer.toBytes();
        // framesFromBytes returns -1 for this intact image.
        QCOMPARE(FrameHelper::framesFromBytes(image.data(), image.size(), r.store, registry),
                 std::int64_t{-1});
        QCOMPARE(r.store.length(), std::size_t{4});
        QVERIFY(!r.store.get(k(4)));
        // The value frame of key 4, overtaken by its deletion, is counted as obsolete.
        QCOMPARE(r.store.deletedEntries(), std::int64_t{1});
        // The counter is raised past the highest integer key read, 4, even though that key was
        // deleted.
        QCOMPARE(r.store.autoIncrement(), std::int64_t{5});
        // Loading does not notify listeners.
        QVERIFY(r.events.empty());
        // Frames keep their place in the file.
        QCOMPARE(r.store.get(k(1))->offset, static_cast<std::int64_t>(*r.store.get(k(0))->length));

        // Loading the box file itself gives the same index.
        QTemporaryDir dir;
        const std::string path = dir.filePath("numbers.vorn").toStdString();
        auto fs = FileSystem::platform();
        // The same image is written to a real file on the platform file system.
        auto out = fs->open(path, FileSystem::OpenMode::WriteTruncate);
        out->writeAt(0, image.data(), image.size());
        out->close();
        Recorded fromFile;
        // Reading the file gives the same result as reading the bytes.
        QCOMPARE(FrameIoHelper::framesFromFile(*fs->open(path, FileSystem::OpenMode::Read), image.size(),
                                               fromFile.store, registry),
                 std::int64_t{-1});
        QCOMPARE(fromFile.store.length(), std::size_t{4});
        QCOMPARE(fromFile.store.deletedEntries(), std::int64_t{1});
        QCOMPARE(fromFile.store.autoIncrement(), std::int64_t{5});
    }

    // Frames read from a file share their memory: one still held (by a pending write that
    // replaced it, say) stays whole after the keystore was cleared or closed, and a replaced
    // frame put back by an undo is the one that was read.
    void loadedFramesOutliveTheirKeystore() {
        VornImpl registry(FileSystem::platform());
        BinaryWriterImpl writer(registry);
        // 2000 frames, so that the image is large and the keys are many.
        for (std::int64_t i = 0; i < 2000; ++i)
            writer.writeFrame(
                Frame::withValue(k(i), Value("a text longer than a short string " + std::to_string(i))));
        const auto image = writer.toBytes();
        // The test runs once with clear and once with close.
        for (const bool close : {false, true}) {
            Recorded r;
            QCOMPARE(FrameHelper::framesFromBytes(image.data(), image.size(), r.store, registry),
                     std::int64_t{-1});
            QVERIFY(r.store.beginTransaction({valueFrame(k(1500), Value("new"))}));
            r.store.cancelTransaction();
            // The undo puts back the frame that was read, with its text intact.
            QCOMPARE(r.valueOf(k(1500))->as<std::string>(),
                     std::string("a text longer than a short string 1500"));
            // The frame held here must stay whole after the keystore lets go of it.
            const FramePtr held = r.store.get(k(1999));
            if (close)
                r.store.close();
            else
                r.store.clear();
            QCOMPARE(r.store.length(), std::size_t{0});
            QCOMPARE(held->value->as<std::string>(), std::string("a text longer than a short string 1999"));
            // The held last frame still knows its place: its offset plus its length reach the end
            // of the image.
            QCOMPARE(static_cast<std::size_t>(held->offset) + *held->length, image.size());
        }
    }

    void deletingAnAbsentKeyChangesNothing() {
        Recorded r;
        // Deleting keys that are absent starts no transaction: nothing is pending, no frame counts
        // as obsolete and no event is sent.
        QVERIFY(!r.store.beginTransaction({deletionFrame(k(9)), deletionFrame(k("x"))}));
        QCOMPARE(r.store.pendingTransactions(), std::size_t{0});
        QCOMPARE(r.store.deletedEntries(), std::int64_t{0});
        QVERIFY(r.events.empty());
    }

    void failedReplaceIsUndone() {
        Recorded r;
        r.store.insert(valueFrame(k(3), Value("old")), false);
        // One transaction replaces key 3 and adds key 4, and the index shows both at once.
        QVERIFY(r.store.beginTransaction({valueFrame(k(3), Value("new")), valueFrame(k(4), Value("added"))}));
        QVERIFY(r.valueOf(k(3)) == Value("new"));
        r.events.clear();
        r.store.cancelTransaction();
        QVERIFY(r.valueOf(k(3)) == Value("old"));
        QVERIFY(!r.store.get(k(4)));
        // The undo sends one event per key: key 3 back to "old", then key 4 as deleted (no value).
        QCOMPARE(r.events.size(), std::size_t{2});
        QVERIFY((r.events[0] == BoxEvent{k(3), Value("old")}));
        QVERIFY((r.events[1] == BoxEvent{k(4), std::nullopt}));
        QCOMPARE(r.store.pendingTransactions(), std::size_t{0});
    }

    void failedDeleteIsUndone() {
        Recorded r;
        r.store.insert(valueFrame(k(1), Value("kept")), false);
        QVERIFY(r.store.beginTransaction({deletionFrame(k(1))}));
        // The pending deletion hides the key until the undo brings it back.
        QVERIFY(!r.store.get(k(1)));
        r.store.cancelTransaction();
        QVERIFY(r.valueOf(k(1)) == Value("kept"));
    }

    void replacedFrameIsHandedToTheNextPendingWrite() {
        Recorded r;
        r.store.insert(valueFrame(k(3), Value("A")), false);
        QVERIFY(r.store.beginTransaction({valueFrame(k(3), Value("B"))}));
        QVERIFY(r.store.beginTransaction({valueFrame(k(3), Value("C"))}));
        // Cancelling the first pending write hands its replaced frame, A, on to the second, so
        // that undoing the second brings back A.
        r.store.cancelTransaction(); // the first fails: the second keeps its value
        QVERIFY(r.valueOf(k(3)) == Value("C"));
        r.store.cancelTransaction(); // the second fails too: A comes back
        QVERIFY(r.valueOf(k(3)) == Value("A"));
    }

    void laterWriteSurvivesTheUndoOfAnEarlierAdd() {
        Recorded r;
        QVERIFY(r.store.beginTransaction({valueFrame(k(5), Value("first"))}));
        QVERIFY(r.store.beginTransaction({valueFrame(k(5), Value("second"))}));
        // Cancelling the earlier add does not remove the key while a later write to it is pending.
        r.store.cancelTransaction();
        QVERIFY(r.valueOf(k(5)) == Value("second"));
        r.store.commitTransaction();
        QVERIFY(r.valueOf(k(5)) == Value("second"));
        // A later delete of an earlier failed add leaves the key absent.
        QVERIFY(r.store.beginTransaction({valueFrame(k(6), Value("x"))}));
        QVERIFY(r.store.beginTransaction({deletionFrame(k(6))}));
        // The earlier add fails, the later deletion is committed, and the key ends up absent.
        r.store.cancelTransaction();
        r.store.commitTransaction();
        QVERIFY(!r.store.get(k(6)));
    }

    void undoKeepsCounters() {
        Recorded r;
        r.store.insert(valueFrame(k(1), Value(1)), false);
        // The transaction replaces key 1 and adds key 9.
        QVERIFY(r.store.beginTransaction({valueFrame(k(1), Value(2)), valueFrame(k(9), Value(3))}));
        r.store.cancelTransaction();
        // After the undo, deletedEntries stays at 1 and the counter stays at 9, the key the undone
        // transaction added: the undo winds back neither.
        QCOMPARE(r.store.deletedEntries(), std::int64_t{1});
        QCOMPARE(r.store.autoIncrementCounter(), std::int64_t{9});
    }
};

TDL_TEST_GUILESS_MAIN(KeyIndexTest)
#include "tst_KeyIndex.moc"
