// The stored records and their adapters: golden payloads, UTF-8 counts, large documents, damage to
// them and files that need the adapters' type ids.
#include "FaultyFileSystem.h"
#include "Model/Stored/BookInfoAdapter.h"
#include "Model/Stored/ProfileInfoAdapter.h"
#include "Model/Stored/StoredRecordAdapters.h"
#include "Model/Stored/SummaryInfoAdapter.h"
#include "StoreTestFiles.h"
#include "TestEnvironment.h"
#include "store/BinaryReaderImpl.h"
#include "store/BinaryWriterImpl.h"
#include "store/VornImpl.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <chrono>
#include <future>
#include <thread>
#include <zlib.h>

using namespace vorn;
using StoreTestFiles::bytes;

namespace {

QByteArray le32(std::uint32_t v) {
    QByteArray out(4, 0);
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
}

QByteArray str(const QByteArray& utf8) {
    return le32(static_cast<std::uint32_t>(utf8.size())) + utf8;
}

template <class T> Value::Bytes written(const VornImpl& store, std::shared_ptr<const T> record) {
    BinaryWriterImpl writer(store);
    writer.write(Value(std::move(record)));
    return writer.toBytes();
}

template <class T> std::shared_ptr<const T> readBack(const VornImpl& store, const Value::Bytes& data) {
    BinaryReaderImpl reader(data.data(), data.size(), store);
    auto record = std::dynamic_pointer_cast<const T>(reader.read().record());
    if (reader.availableBytes() != 0)
        return nullptr;
    return record;
}

constexpr std::size_t kDocumentBytes = 2 * 1024 * 1024;
// Places in a book's frame: the low byte of its key, the first letter of its title (after the id
// "100n"), the low byte of its document's byte count, the middle of its document.
constexpr int kKeyByte = 5;
constexpr int kTitleByte = 10 + 4 + 4 + 4;
constexpr int kDocumentMiddle = 1 << 20;
constexpr int kCountByte = kTitleByte + 7 + 11 * 4;

// Three stored books with large documents in a box file, stored and closed through a file layer
// whose stamps the tests can freeze; the start of each frame and the end of the file.
struct Shelf {
    QTemporaryDir dir;
    std::shared_ptr<FaultyFileSystem> fs = std::make_shared<FaultyFileSystem>();
    VornImpl store{fs};
    std::vector<qint64> starts;

    Shelf() {
        store.setDebugLog({});
        registerStoredRecordAdapters(store);
        store.init(StoreTestFiles::path(dir.path()));
        auto box = store.openBox<BookInfo>("bookshelfDatabase");
        for (int n = 0; n < 3; ++n) {
            starts.push_back(QFileInfo(file()).size());
            auto book = std::make_shared<BookInfo>();
            book->id = "100" + std::to_string(n);
            book->title = "Title " + std::to_string(n);
            book->fileBytes = StoredBytes::Bytes(kDocumentBytes, static_cast<std::uint8_t>('a' + n));
            box->add(book);
        }
        starts.push_back(QFileInfo(file()).size());
        box->close();
    }
    QString file() const { return dir.filePath(QStringLiteral("bookshelfdatabase.vorn")); }
};

// The file with one byte of a frame changed (at a place in the frame; negative: from its end).
QByteArray damage(QByteArray data, const std::vector<qint64>& starts, int at, std::size_t frame = 1) {
    const qint64 place = at >= 0 ? starts[frame] + at : starts[frame + 1] + at;
    data[place] = static_cast<char>(data[place] ^ 0x08);
    return data;
}

// How many frames a reader of the format takes from a box file: it stops at the first frame that
// is short, runs past the end or fails its CRC.
int goodFrames(const QByteArray& file) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(file.constData());
    const auto u32 = [bytes](qint64 at) {
        return static_cast<std::uint32_t>(bytes[at]) | (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
               (static_cast<std::uint32_t>(bytes[at + 2]) << 16) |
               (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
    };
    qint64 at = 0;
    int frames = 0;
    while (file.size() - at >= 4) {
        const qint64 length = u32(at);
        if (length < 8 || length > file.size() - at ||
            crc32(0, bytes + at, static_cast<uInt>(length - 4)) != u32(at + length - 4))
            break;
        at += length;
        ++frames;
    }
    return frames;
}

} // namespace

class StoredRecordsTest : public QObject {
    Q_OBJECT

    VornImpl m_store;

private Q_SLOTS:
    void initTestCase() {
        m_store.setDebugLog({});
        registerStoredRecordAdapters(m_store);
    }

    void adaptersTakeTheirTypeCodes() {
        QCOMPARE(m_store.findAdapterForValue(Value(std::make_shared<const BookInfo>()))->typeCode, 32);
        QCOMPARE(m_store.findAdapterForValue(Value(std::make_shared<const ProfileInfoModel>()))->typeCode,
                 33);
        QCOMPARE(m_store.findAdapterForValue(Value(std::make_shared<const SummaryInfo>()))->typeCode, 35);
        QVERIFY(!m_store.isAdapterRegistered(2));
    }

    void emptyBookIsFiftySixBytes() {
        const auto data = written(m_store, std::make_shared<const BookInfo>());
        QCOMPARE(bytes(data), QByteArray(1, 32) + QByteArray(56, 0));
        const auto back = readBack<BookInfo>(m_store, data);
        QVERIFY(back);
        QVERIFY(back->title.empty() && back->fileBytes.empty() && back->slot10.empty());
    }

    void bookFieldsGoInTheirOrder() {
        auto book = std::make_shared<BookInfo>();
        book->id = "12";
        book->title = "Éléments";
        book->author = "A";
        book->thumbnail = "assets/images/article.png";
        book->description = "d";
        book->size = "2.4";
        book->totalPages = "300";
        book->link = "https://x/1.pdf";
        book->subject = "Mathématiques";
        book->sampleLink = "";
        book->location = "https://x/loc";
        book->publicationType = "book";
        book->fileBytes = {0x25, 0x50, 0x44, 0x46};
        const auto data = written<BookInfo>(m_store, book);
        const QByteArray expected = QByteArray(1, 32) + str("12") + str("Éléments") + str("A") +
                                    str("assets/images/article.png") + str("d") + str("2.4") + str("300") +
                                    str("https://x/1.pdf") + str("Mathématiques") + str("") + str("") +
                                    str("https://x/loc") + str("book") + str("%PDF");
        QCOMPARE(bytes(data), expected);
        // The count is of UTF-8 bytes: "Éléments" has 8 characters and 10 bytes.
        QCOMPARE(bytes(data).mid(1 + 6, 4), le32(10));
        const auto back = readBack<BookInfo>(m_store, data);
        QVERIFY(back);
        QCOMPARE(back->title, book->title);
        QCOMPARE(back->subject, book->subject);
        QCOMPARE(back->location, book->location);
        QVERIFY(*back->fileBytes.load() == *book->fileBytes.load());
    }

    void summaryAndProfileRoundTrip() {
        auto summary = std::make_shared<SummaryInfo>();
        summary->id = "7";
        summary->title = "T";
        summary->author = "Au";
        summary->description = "No description";
        summary->size = "0.0";
        summary->totalPages = "0";
        summary->subject = "Unknown";
        summary->publicationType = "Book";
        summary->summary = "# Résumé\n\n* point";
        const auto data = written<SummaryInfo>(m_store, summary);
        QCOMPARE(bytes(data), QByteArray(1, 35) + str("7") + str("T") + str("Au") + str("") +
                                  str("No description") + str("0.0") + str("0") + str("") + str("Unknown") +
                                  str("Book") + str("# Résumé\n\n* point"));
        const auto back = readBack<SummaryInfo>(m_store, data);
        QVERIFY(back);
        QCOMPARE(back->summary, summary->summary);
        QCOMPARE(back->thumbnail, std::string());

        auto profile = std::make_shared<ProfileInfoModel>();
        profile->displayName = "unknown";
        profile->email = "not found";
        const auto pdata = written<ProfileInfoModel>(m_store, profile);
        QCOMPARE(bytes(pdata), QByteArray(1, 33) + str("unknown") + str("not found") + QByteArray(16, 0));
        const auto pback = readBack<ProfileInfoModel>(m_store, pdata);
        QVERIFY(pback && pback->slot2.empty() && pback->slot3.empty() && pback->slot4.empty() &&
                pback->slot5.empty());
        QCOMPARE(pback->email, std::string("not found"));
    }

    void missingFieldFailsTheRead() {
        auto data = written(m_store, std::make_shared<const ProfileInfoModel>());
        data.resize(data.size() - 4);
        BinaryReaderImpl reader(data.data(), data.size(), m_store);
        QVERIFY_THROWS_EXCEPTION(NotEnoughBytesError, reader.read());
    }

    void largeDocumentIsOneFrame() {
        QTemporaryDir dir;
        VornImpl store;
        store.setDebugLog({});
        registerStoredRecordAdapters(store);
        store.init(StoreTestFiles::path(dir.path()));
        auto book = std::make_shared<BookInfo>();
        book->id = "1";
        StoredBytes::Bytes document(32 * 1024 * 1024);
        for (std::size_t i = 0; i < document.size(); i += 4093)
            document[i] = static_cast<std::uint8_t>(i * 31);
        book->fileBytes = document;
        auto box = store.openBox<BookInfo>("bookshelfDatabase");
        box->add(book);
        box->close();
        auto again = store.openBox<BookInfo>("bookshelfDatabase");
        const auto back = again->get(Key(std::int64_t{0}));
        QVERIFY(back);
        QVERIFY(!back->fileBytes.isHeld()); // left in the file until it is read
        QVERIFY(*back->fileBytes.load() == document);
    }

    // One write of several documents, large and small, gives frames that any reader of the format
    // takes whole (their CRCs are computed while the bytes go to the file).
    void oneWriteOfSeveralDocumentsIsWhole() {
        Shelf shelf;
        std::vector<std::pair<Key, std::shared_ptr<const BookInfo>>> books;
        for (const std::size_t size : {std::size_t(3) << 20, std::size_t(10), std::size_t(5) << 20}) {
            auto book = std::make_shared<BookInfo>();
            book->id = std::to_string(size);
            StoredBytes::Bytes document(size);
            for (std::size_t i = 0; i < size; ++i)
                document[i] = static_cast<std::uint8_t>(i * 7 + size);
            book->fileBytes = document;
            const Key key(static_cast<std::int64_t>(books.size() + 3));
            books.emplace_back(key, book);
        }
        auto box = shelf.store.openBox<BookInfo>("bookshelfDatabase");
        box->putAll(books);
        box->close();
        QCOMPARE(goodFrames(StoreTestFiles::read(shelf.file())), 6);
        box = shelf.store.openBox<BookInfo>("bookshelfDatabase");
        for (const auto& [key, book] : books)
            QVERIFY(*box->get(key)->fileBytes.load() == *book->fileBytes.load());
        box->close();
    }

    // Documents read from a box stay in the file until used; the bytes are then the stored ones,
    // also after the box was closed or compacted, and never once the box was cleared.
    void documentsStayInTheFileUntilTheyAreRead_data() {
        QTest::addColumn<int>("descriptionBytes");
        QTest::newRow("short head") << 10;
        QTest::newRow("head longer than the first read") << 40000;
    }
    void documentsStayInTheFileUntilTheyAreRead() {
        QFETCH(int, descriptionBytes);
        QTemporaryDir dir;
        VornImpl store;
        store.setDebugLog({});
        registerStoredRecordAdapters(store);
        store.init(StoreTestFiles::path(dir.path()));
        auto box = store.openBox<BookInfo>("bookshelfDatabase");
        std::vector<StoredBytes::Bytes> documents;
        for (int n = 0; n < 3; ++n) {
            auto book = std::make_shared<BookInfo>();
            book->id = std::to_string(n);
            book->description = std::string(static_cast<std::size_t>(descriptionBytes), 'd');
            StoredBytes::Bytes document(2 * 1024 * 1024 + n, static_cast<std::uint8_t>('a' + n));
            document[1000] = static_cast<std::uint8_t>(n);
            book->fileBytes = document;
            documents.push_back(document);
            box->add(book);
        }
        box->close();
        box = store.openBox<BookInfo>("bookshelfDatabase");
        const std::vector<std::shared_ptr<const BookInfo>> books = box->values().toList();
        box->close();
        QCOMPARE(books.size(), std::size_t(3));
        for (int n = 0; n < 3; ++n) {
            QVERIFY(!books[n]->fileBytes.isHeld());
            QCOMPARE(books[n]->fileBytes.size(), documents[n].size());
            QCOMPARE(books[n]->description.size(), std::size_t(descriptionBytes));
        }
        QVERIFY(*books[2]->fileBytes.load() == documents[2]);

        // A compaction moves the frames; what was read before still finds its bytes.
        box = store.openBox<BookInfo>("bookshelfDatabase");
        box->deleteKey(Key(std::int64_t{0}));
        box->compact();
        QVERIFY(*books[1]->fileBytes.load() == documents[1]);
        QVERIFY(*books[2]->fileBytes.load() == documents[2]);
        QVERIFY_THROWS_EXCEPTION(VornError, books[0]->fileBytes.load());
        // Written again elsewhere, a record left in the file takes its bytes along.
        auto copy = store.openBox<BookInfo>("copies");
        copy->add(books[1]);
        copy->close();
        box->clear();
        box->close();
        QVERIFY_THROWS_EXCEPTION(VornError, books[1]->fileBytes.load());
        copy = store.openBox<BookInfo>("copies");
        QVERIFY(*copy->get(Key(std::int64_t{0}))->fileBytes.load() == documents[1]);
        copy->close();
    }

    // A document read later is read on its box's file thread, after the work asked of the box
    // before it: it finds its bytes where a compaction put them, and none once a clear emptied
    // the box.
    void documentsReadLaterFollowTheWorkOfTheirBox() {
        Shelf shelf;
        auto box = shelf.store.openBox<BookInfo>("bookshelfDatabase");
        const std::vector<std::shared_ptr<const BookInfo>> books = box->values().toList();
        QVERIFY(!books[1]->fileBytes.isHeld() && !books[2]->fileBytes.isHeld());

        const Pending<void> deleted = box->deleteKeyAsync(Key(std::int64_t{0}));
        const Pending<void> compacted = box->compactAsync();
        const Pending<StoredBytes::Shared> moved = books[1]->fileBytes.loadAsync();
        const Pending<std::size_t> cleared = box->clearAsync();
        const Pending<StoredBytes::Shared> gone = books[2]->fileBytes.loadAsync();
        QVERIFY(*moved.get() == StoredBytes::Bytes(kDocumentBytes, 'b'));
        QVERIFY(deleted.isDone() && compacted.isDone());
        QVERIFY_THROWS_EXCEPTION(VornError, gone.get());
        QCOMPARE(cleared.get(), std::size_t{2});
        box->close();
    }

    // A document read on another thread, waiting for its bytes there (a tool, a copy into another
    // box), while its box compacts: it reads the old file at the old place or the new file at the
    // new one, never the new file at the old place.
    void documentReadWhileItsBoxCompactsFindsItsBytes() {
        Shelf shelf;
        auto box = shelf.store.openBox<BookInfo>("bookshelfDatabase");
        const std::vector<std::shared_ptr<const BookInfo>> books = box->values().toList();
        QVERIFY(!books[2]->fileBytes.isHeld());
        box->deleteKey(Key(std::int64_t{0}));
        std::promise<void> reached;
        std::future<void> readerAtTheFile = reached.get_future();
        std::future<StoredBytes::Shared> read;
        // The reader starts just after the new file took the old one's name: it gets to the file at
        // once unless it waits for the places to move.
        shelf.fs->afterCall("rename bookshelfdatabase.vornc", [&] {
            shelf.fs->beforeCall("open bookshelfdatabase.vorn", [&reached] { reached.set_value(); });
            read = std::async(std::launch::async, [&books] { return books[2]->fileBytes.load(); });
            // Polled: a timed wait on a condition does not end under a clock that tests set back.
            for (int i = 0;
                 i < 50 && readerAtTheFile.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
                 ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        });
        box->compact();
        QVERIFY(read.valid());
        try {
            QVERIFY(*read.get() == StoredBytes::Bytes(kDocumentBytes, 'c'));
        } catch (const VornError& error) {
            QFAIL(error.what());
        }
        box->close();
    }

    // A damaged large frame ends the good records at every opening, as it ends them for any reader
    // of the format: the records before it stay, the file is cut there, the damaged file is kept
    // beside it, and the record is never filed under another key.
    void damagedLargeFrameEndsTheGoodRecords_data() {
        QTest::addColumn<int>("at"); // in the second of three frames; negative: from its end
        QTest::newRow("a byte of the document") << kDocumentMiddle;
        QTest::newRow("the key") << kKeyByte;
        QTest::newRow("a letter of the title") << kTitleByte;
        QTest::newRow("the document's byte count") << kCountByte;
        QTest::newRow("the frame length") << 2;
        QTest::newRow("the CRC") << -1;
    }
    void damagedLargeFrameEndsTheGoodRecords() {
        QFETCH(int, at);
        Shelf shelf;
        QByteArray data = StoreTestFiles::read(shelf.file());
        const QByteArray damaged = damage(data, shelf.starts, at);
        QVERIFY(StoreTestFiles::write(shelf.file(), damaged));
        QCOMPARE(goodFrames(damaged), 1);

        auto box = shelf.store.openBox<BookInfo>("bookshelfDatabase");
        QCOMPARE(box->keys(), std::vector<Key>{Key(std::int64_t{0})});
        QCOMPARE(box->get(Key(std::int64_t{0}))->title, std::string("Title 0"));
        QVERIFY(!box->get(Key(std::int64_t{9})));
        box->close();
        QCOMPARE(QFileInfo(shelf.file()).size(), shelf.starts[1]);
        QCOMPARE(StoreTestFiles::read(shelf.file() + ".damaged"), damaged);
        QCOMPARE(goodFrames(StoreTestFiles::read(shelf.file())), 1);
    }

    // Damage that leaves the file's stamp as it was (the disk's own) is found when the document is
    // read: until then the record shows what was checked, under its own key; the next opening
    // cuts the file there.
    void silentDamageIsFoundWhenTheDocumentIsRead_data() {
        QTest::addColumn<int>("at");
        QTest::newRow("a byte of the document") << kDocumentMiddle;
        QTest::newRow("the key") << kKeyByte;
        QTest::newRow("a letter of the title") << kTitleByte;
    }
    void silentDamageIsFoundWhenTheDocumentIsRead() {
        QFETCH(int, at);
        Shelf shelf;
        const QByteArray damaged = damage(StoreTestFiles::read(shelf.file()), shelf.starts, at);
        shelf.fs->freezeStamps();
        QVERIFY(StoreTestFiles::write(shelf.file(), damaged));

        auto box = shelf.store.openBox<BookInfo>("bookshelfDatabase");
        const auto books = box->values().toList();
        QCOMPARE(box->keys(),
                 (std::vector<Key>{Key(std::int64_t{0}), Key(std::int64_t{1}), Key(std::int64_t{2})}));
        box->close();
        QCOMPARE(books[1]->title, std::string("Title 1"));
        QVERIFY_THROWS_EXCEPTION(VornError, books[1]->fileBytes.load());
        QCOMPARE(books[2]->fileBytes.load()->size(), kDocumentBytes);

        box = shelf.store.openBox<BookInfo>("bookshelfDatabase");
        QCOMPARE(box->length(), std::size_t(1));
        box->close();
        QCOMPARE(QFileInfo(shelf.file()).size(), shelf.starts[1]);
        QCOMPARE(StoreTestFiles::read(shelf.file() + ".damaged"), damaged);
    }

    // A compaction copies no damaged frame into the new file: it stops, the file stays as it was,
    // and the next opening cuts it at the damage.
    void compactionStopsAtADamagedFrame() {
        Shelf shelf;
        const QByteArray damaged =
            damage(StoreTestFiles::read(shelf.file()), shelf.starts, kDocumentMiddle, 2);
        shelf.fs->freezeStamps();
        QVERIFY(StoreTestFiles::write(shelf.file(), damaged));

        auto box = shelf.store.openBox<BookInfo>("bookshelfDatabase");
        box->deleteKey(Key(std::int64_t{0}));
        const QByteArray before = StoreTestFiles::read(shelf.file());
        try {
            box->compact();
            QFAIL("a damaged frame was compacted");
        } catch (const VornError& error) {
            QCOMPARE(error.message(), std::string("Could not compact box: a frame is damaged."));
        }
        QCOMPARE(StoreTestFiles::read(shelf.file()), before);
        QVERIFY(!QFileInfo::exists(shelf.file() + ".checked"));
        box->close();

        box = shelf.store.openBox<BookInfo>("bookshelfDatabase");
        QCOMPARE(box->keys(), (std::vector<Key>{Key(std::int64_t{0}), Key(std::int64_t{1})}));
        box->close();
        QCOMPARE(QFileInfo(shelf.file()).size(), shelf.starts[2]);
        QCOMPARE(goodFrames(StoreTestFiles::read(shelf.file())), 2);
    }

    // The check file stands for the documents only while the data file is as it was: after any
    // change the opening reads every frame again. A clear takes it away with the records.
    void checkFileHoldsUntilTheFileChanges() {
        Shelf shelf;
        const auto dataReads = [&shelf] {
            const auto& calls = shelf.fs->state().calls;
            return std::count(calls.begin(), calls.end(), std::string("read bookshelfdatabase.vorn"));
        };
        shelf.fs->state().calls.clear();
        auto box = shelf.store.openBox<BookInfo>("bookshelfDatabase");
        QCOMPARE(box->length(), std::size_t(3));
        box->close();
        QCOMPARE(dataReads(), 0);

        QVERIFY(StoreTestFiles::write(shelf.file(), StoreTestFiles::read(shelf.file())));
        box = shelf.store.openBox<BookInfo>("bookshelfDatabase");
        QCOMPARE(box->length(), std::size_t(3));
        QVERIFY(dataReads() > 0);
        QVERIFY(QFileInfo::exists(shelf.file() + ".checked"));
        box->clear();
        box->close();
        QVERIFY(!QFileInfo::exists(shelf.file() + ".checked"));
    }

    // A file with codes 32, 33 and 35 opens only where the adapters have the same type ids.
    void boxFilesNeedTheAdapters() {
        QTemporaryDir dir;
        {
            VornImpl store;
            store.setDebugLog({});
            registerStoredRecordAdapters(store);
            store.init(StoreTestFiles::path(dir.path()));
            store.openBox<BookInfo>("bookshelfDatabase")->add(std::make_shared<const BookInfo>());
            store.openBox<SummaryInfo>("tamsel_summaries")->add(std::make_shared<const SummaryInfo>());
            store.openBox<ProfileInfoModel>("profileDatabase")
                ->add(std::make_shared<const ProfileInfoModel>());
            store.closeAll();
        }
        VornImpl bare;
        bare.setDebugLog({});
        bare.init(StoreTestFiles::path(dir.path()));
        const QList<QPair<QString, int>> boxes = {
            {"bookshelfDatabase", 32}, {"tamsel_summaries", 35}, {"profileDatabase", 33}};
        for (const auto& [name, code] : boxes) {
            try {
                bare.openBox<Value>(name.toStdString());
                QFAIL("opened without adapters");
            } catch (const VornError& e) {
                QCOMPARE(
                    QString::fromStdString(e.message()),
                    QStringLiteral("Cannot read, unknown typeId: %1. Did you forget to register an adapter?")
                        .arg(code));
            }
        }
        VornImpl full;
        full.setDebugLog({});
        registerStoredRecordAdapters(full);
        full.init(StoreTestFiles::path(dir.path()));
        QCOMPARE(full.openBox<SummaryInfo>("tamsel_summaries")->length(), std::size_t{1});
    }
};

TDL_TEST_GUILESS_MAIN(StoredRecordsTest)
#include "tst_StoredRecords.moc"
