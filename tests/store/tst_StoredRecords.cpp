// The stored records and their adapters: golden payloads, UTF-8 counts, large documents and
// files that need the adapters' type ids.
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

    // Damage inside a document shows when it is read; damage in a frame's head is a damaged tail.
    void damageIsFoundWhereItLies() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("bookshelfdatabase.vorn"));
        VornImpl store;
        store.setDebugLog({});
        registerStoredRecordAdapters(store);
        store.init(StoreTestFiles::path(dir.path()));
        auto box = store.openBox<BookInfo>("bookshelfDatabase");
        for (int n = 0; n < 2; ++n) {
            auto book = std::make_shared<BookInfo>();
            book->id = std::to_string(n);
            book->title = "Title";
            book->fileBytes = StoredBytes::Bytes(2 * 1024 * 1024, 'x');
            box->add(book);
        }
        const auto frameLength = static_cast<qsizetype>(QFileInfo(file).size() / 2);
        box->close();
        QByteArray data = StoreTestFiles::read(file);
        data[frameLength / 2] = 'y'; // inside the first document
        QVERIFY(StoreTestFiles::write(file, data));
        box = store.openBox<BookInfo>("bookshelfDatabase");
        QCOMPARE(box->length(), std::size_t(2));
        const auto first = box->get(Key(std::int64_t{0}));
        box->close();
        QVERIFY_THROWS_EXCEPTION(VornError, first->fileBytes.load());

        data[frameLength + 12] = '\xff'; // the second frame's key: not UTF-8, not a key kind
        QVERIFY(StoreTestFiles::write(file, data));
        box = store.openBox<BookInfo>("bookshelfDatabase");
        QCOMPARE(box->length(), std::size_t(1));
        box->close();
        QCOMPARE(QFileInfo(file).size(), frameLength);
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
