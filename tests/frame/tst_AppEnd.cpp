// The application's end while the store works: the window goes as the host's end takes it down (the
// frame first, then the store's own end) while a book is being stored, a box compacts or the
// offline shelf reads its books. Nothing resumes into a screen or a holder that is gone, and what
// was being written is on disk afterwards.
#include "BackendDouble.h"
#include "Desktop/Collections/VornBookshelfDesktopScreen.h"
#include "FaultyFileSystem.h"
#include "Model/Stored/BookInfo.h"
#include "Model/Stored/StoredRecordAdapters.h"
#include "MyApp.h"
#include "Providers/HomeProvider.h"
#include "Providers/Providers.h"
#include "Services/BackendFrame.h"
#include "Shared/Navigator.h"
#include "Shared/Reader/ReaderRoute.h"
#include "ShellFixture.h"
#include "TestEnvironment.h"
#include "ThemeApp.h"
#include "Utils/CustomSharedPreference.h"
#include "Utils/MemorySecretStore.h"
#include "Utils/SecretStore.h"
#include "Utils/SessionKeyPair.h"
#include "store/VornImpl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace {
const QByteArray kPdf = "%PDF-1.4\n% a stored document\n";

// A file call of a box's thread held until some time after it was reached, released from a thread
// of its own: the UI thread may be waiting for it meanwhile.
class HeldCall {
public:
    HeldCall(FaultyFileSystem& fs, const std::string& call) {
        fs.beforeCall(call, [this, released = m_gate.get_future().share()] {
            m_reached = true;
            released.wait();
        });
    }
    ~HeldCall() {
        if (m_releaser.joinable())
            m_releaser.join();
        else
            m_gate.set_value();
    }
    HeldCall(const HeldCall&) = delete;
    HeldCall& operator=(const HeldCall&) = delete;

    bool reached() const { return m_reached; }
    void releaseAfter(std::chrono::milliseconds wait) {
        m_releaser = std::thread([this, wait] {
            std::this_thread::sleep_for(wait);
            m_gate.set_value();
        });
    }

private:
    std::promise<void> m_gate;
    std::atomic<bool> m_reached = false;
    std::thread m_releaser;
};

std::shared_ptr<BookInfo> storedBook(const std::string& id) {
    auto book = std::make_shared<BookInfo>();
    book->id = id;
    book->title = "Book " + id;
    book->fileBytes = std::vector<std::uint8_t>(kPdf.begin(), kPdf.end());
    return book;
}

// A shelf of `count` books, the first one "41", whose first record was then replaced `replaced`
// times, each write as one.
void fillShelf(std::int64_t count, int replaced) {
    auto box = vorn::Vorn().openBox<BookInfo>("bookshelfDatabase");
    std::vector<std::pair<vorn::Key, std::shared_ptr<const BookInfo>>> books;
    const vorn::Key first(std::int64_t{0});
    for (std::int64_t i = 0; i < count; ++i) {
        const vorn::Key key(i);
        books.push_back(std::make_pair(key, storedBook(i == 0 ? "41" : std::to_string(1000 + i))));
    }
    box->putAll(books);
    books.clear();
    for (int i = 0; i < replaced; ++i)
        books.push_back(std::make_pair(first, storedBook("41")));
    box->putAll(books);
    box->close();
}

QStringList storedIds() {
    auto box = vorn::Vorn().openBox<BookInfo>("bookshelfDatabase");
    QStringList ids;
    for (const auto& book : box->values())
        ids << QString::fromStdString(book->id);
    box->close();
    return ids;
}
} // namespace

class AppEndTest : public QObject {
    Q_OBJECT
    BackendDouble backend;
    QTemporaryDir documents;
    std::shared_ptr<FaultyFileSystem> fs;
    std::unique_ptr<QWidget> view; // the engine's view, holding the frame

    MyApp* startFrame() {
        view = std::make_unique<QWidget>();
        auto* app = new MyApp(view.get());
        view->resize(1280, 800);
        view->show();
        return app;
    }
    // Takes the window down once the held call was reached: as the engine does (its view closed,
    // then deleted), or with the frame deleted at once; the store ends after it, as it does with the
    // application object.
    void endWhileHeld(HeldCall& held) {
        QFETCH(bool, viewClosedFirst);
        QTRY_VERIFY(held.reached());
        held.releaseAfter(std::chrono::milliseconds(300));
        if (viewClosedFirst)
            view->close();
        view.reset();
        vorn::Vorn().closeAll();
    }
    static void endings() {
        QTest::addColumn<bool>("viewClosedFirst");
        QTest::newRow("the view closed, then deleted") << true;
        QTest::newRow("the frame deleted at once") << false;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(backend.start());
        BackendFrame::setApiRoot(backend.apiRoot());
        backend.mediaProvider = [](const QString&, QByteArray* type) {
            *type = "application/pdf";
            return kPdf;
        };
        SecretStore::setShared(std::make_shared<MemorySecretStore>());
        ShellFixture::store(CustomSharedPreference::identityKey, BackendDouble::demoAccount().identity);
        ShellFixture::store(CustomSharedPreference::credentialKey, BackendDouble::demoAccount().credential);
        ShellFixture::store(CustomSharedPreference::userIdKey,
                            QString::number(BackendDouble::demoAccount().id));
        ShellFixture::startOnline(true);
        registerStoredRecordAdapters();
        vorn::Vorn().init(documents.path().toStdString());
    }
    void init() {
        vorn::Vorn().closeAll();
        QDir(documents.path()).removeRecursively();
        QDir().mkpath(documents.path());
        fs = std::make_shared<FaultyFileSystem>();
        vorn::Vorn().setFileSystem(fs);
    }
    void cleanup() {
        view.reset();
        vorn::Vorn().closeAll();
        vorn::Vorn().setFileSystem(vorn::FileSystem::platform());
    }

    // A book opened from its page is still being written to the shelf when the window closes.
    void theBookBeingStoredReachesTheDisk_data() { endings(); }
    void theBookBeingStoredReachesTheDisk() {
        MyApp* app = startFrame();
        HeldCall held(*fs, "write bookshelfdatabase.vorn");
        BookOpening book;
        book.bookId = QStringLiteral("101");
        book.title = QStringLiteral("Foundations of Human Anatomy");
        book.fileLink = backend.origin().toString() + QStringLiteral("/files/original/book-101.pdf");
        ReaderRoute::open(app->themeApp()->rootNavigator()->currentPage(), book, true); // not awaited
        endWhileHeld(held);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(storedIds(), QStringList{QStringLiteral("101")});
        QVERIFY(!QFile::exists(documents.filePath(QStringLiteral("bookshelfdatabase.lock"))));
    }

    // The deletion of a book leaves more than 60 replaced records, over 15 % of the shelf's 409:
    // the box compacts, and the window closes while the compacted copy is about to replace the file.
    void aCompactionUnderWayFinishes_data() { endings(); }
    void aCompactionUnderWayFinishes() {
        fillShelf(410, 61);
        const qint64 before = QFileInfo(documents.filePath(QStringLiteral("bookshelfdatabase.vorn"))).size();
        MyApp* app = startFrame();
        HeldCall held(*fs, "rename bookshelfdatabase.vornc");
        app->providers()->get<HomeProvider>()->deleteBookFromVorn(QStringLiteral("41")); // not awaited
        endWhileHeld(held);
        if (QTest::currentTestFailed())
            return;
        const QStringList ids = storedIds();
        QCOMPARE(ids.size(), 409);
        QVERIFY(!ids.contains(QStringLiteral("41")));
        QVERIFY(!QFile::exists(documents.filePath(QStringLiteral("bookshelfdatabase.vornc"))));
        // The replaced records are gone from the file.
        QVERIFY(QFileInfo(documents.filePath(QStringLiteral("bookshelfdatabase.vorn"))).size() < before);
    }

    // The offline shelf is reading its books (and then its summaries) when the window closes.
    void theOfflineShelfReadingItsBooks_data() { endings(); }
    void theOfflineShelfReadingItsBooks() {
        {
            auto box = vorn::Vorn().openBox<BookInfo>("bookshelfDatabase");
            box->add(storedBook("41"));
            box->close();
        }
        MyApp* app = startFrame();
        HeldCall held(*fs, "read bookshelfdatabase.vorn");
        auto* shelf = new VornBookshelfDesktopScreen();
        app->themeApp()->rootNavigator()->push(shelf, {QStringLiteral("vornBookshelf"), {}});
        endWhileHeld(held);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(storedIds(), QStringList{QStringLiteral("41")});
        QVERIFY(!QFile::exists(documents.filePath(QStringLiteral("tamsel_summaries.lock"))));
    }
};

TDL_TEST_MAIN(AppEndTest)
#include "tst_AppEnd.moc"
