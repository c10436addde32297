// The road that opens a book: document access lookup, download, storing, the bookshelf refresh and
// the reader request, online and offline, against the backend double and a store in a temporary
// folder.
#include "AwaitTask.h"
#include "BackendDouble.h"
#include "Components/PdfViewerController.h"
#include "Components/ReaderDialog.h"
#include "Desktop/Reader/PDFViewerDesktopScreen.h"
#include "HttpDoubleServer.h"
#include "LogCapture.h"
#include "Model/Stored/StoredRecordAdapters.h"
#include "Providers/ConnectivityProvider.h"
#include "Providers/DownloadItemProvider.h"
#include "Providers/HomeProvider.h"
#include "Providers/Providers.h"
#include "Providers/SignOut.h"
#include "Providers/UserDataProvider.h"
#include "ReaderFixture.h"
#include "Services/BackendFrame.h"
#include "Services/PdfDownloadService.h"
#include "Shared/Navigator.h"
#include "Shared/Reader/ReaderRoute.h"
#include "ShellDouble.h"
#include "ShellFixture.h"
#include "TestEnvironment.h"
#include "Utils/CustomSharedPreference.h"
#include "Utils/MemorySecretStore.h"
#include "Utils/NoticeChannel.h"
#include "Utils/SecretStore.h"
#include "store/VornImpl.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <qcoro/qcorotimer.h>

using namespace std::chrono_literals;

namespace {
// The default body for any path not in `files`. It starts with the PDF header, so it passes as a
// PDF download.
const QByteArray kPdf = "%PDF-1.4\n% a stored document\n";

// What the screen side saw of one opening: the toasts posted on the way, then what it acted on.
struct Screen {
    QStringList toasts;
    QList<OpeningOutcome> readers;
    OpeningOutcome::Kind kind = OpeningOutcome::Kind::Nothing;
    // Keeps the outcome's kind. An OpenReader outcome is added to `readers`, and a Failure text is
    // added after the toasts already posted on the notice channel. Nothing keeps only the kind.
    void act(const OpeningOutcome& outcome) {
        kind = outcome.kind;
        switch (outcome.kind) {
        case OpeningOutcome::Kind::OpenReader:
            readers << outcome;
            break;
        case OpeningOutcome::Kind::Failure:
            toasts << outcome.text;
            break;
        case OpeningOutcome::Kind::Nothing:
            break;
        }
    }
};
} // namespace

class OpeningRoadTest : public QObject {
    Q_OBJECT
    BackendDouble backend;
    QTemporaryDir store;
    std::unique_ptr<Providers> providers;
    // A path missing from the map is answered with kPdf.
    QMap<QString, QByteArray> files; // path under /files/ → body ("" answers 404)

    HomeProvider* home() { return providers->get<HomeProvider>(); }

    // The file link points at the double's origin, so both the lookup and the download reach the
    // double.
    BookOpening book(const QString& id = QStringLiteral("101")) {
        BookOpening b;
        b.author = QStringLiteral("Amina Diallo");
        b.bookId = id;
        b.size = QStringLiteral("0.3");
        b.subject = QStringLiteral("Medicine");
        b.title = QStringLiteral("Foundations of Human Anatomy");
        b.description = QStringLiteral("A book");
        b.publicationType = QStringLiteral("book");
        b.thumbnail = backend.origin().toString() + QStringLiteral("/files/large/cover-101.jpg");
        b.totalPages = QStringLiteral("412");
        b.fileLink = backend.origin().toString() + QStringLiteral("/files/original/book-%1.pdf").arg(id);
        return b;
    }
    // The address the double's lookup answers with for this id; the readers are expected to open
    // on it.
    QString location(const QString& id = QStringLiteral("101")) {
        return backend.origin().toString() + QStringLiteral("/files/original/book-%1.pdf").arg(id);
    }
    // The connection lives only for this opening. The lambda holds a reference to the local
    // `screen`, so it must be disconnected before `screen` goes out of scope. The given bytes
    // become the opening's offline file, and an empty default means none.
    Screen open(BookOpening b, DocumentBytes::Shared bytes = {}) {
        Screen screen;
        QMetaObject::Connection toasts = connect(NoticeChannel::instance(), &NoticeChannel::posted, this,
                                                 [&screen](const QString& text) { screen.toasts << text; });
        b.offlineFilePath = std::move(bytes);
        screen.act(awaitTask(home()->routToPdf(std::move(b))));
        disconnect(toasts);
        return screen;
    }
    // Matches by path prefix, so a prefix such as "/files/" counts every document download.
    QList<RecordedRequest> requestsTo(const QString& prefix) {
        QList<RecordedRequest> found;
        for (const RecordedRequest& r : backend.requests())
            if (QString::fromLatin1(r.path).startsWith(prefix))
                found << r;
        return found;
    }
    // Opens the box directly and closes it again, counting what the store holds apart from the
    // provider's list.
    std::size_t boxSize() {
        auto box = vorn::Vorn().openBox<BookInfo>("bookshelfDatabase");
        const std::size_t n = box->length();
        box->close();
        return n;
    }
    // A new run of the application: new holders, the same store.
    void restart() {
        providers = std::make_unique<Providers>();
        // The new run has the demo account signed in, as the earlier run did.
        UserDataModel user;
        user.oId = BackendDouble::demoAccount().id;
        providers->get<UserDataProvider>()->userDataModel = user;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(backend.start());
        BackendFrame::setApiRoot(backend.apiRoot());
        // Every body is served as application/pdf. A non-PDF test therefore depends on the
        // content, not on the type.
        backend.mediaProvider = [this](const QString& path, QByteArray* type) {
            *type = "application/pdf";
            return files.value(path, kPdf);
        };
        // The account's identity and credential are kept in the preferences. They form the pair
        // that the lookup and the download send as query values.
        SecretStore::setShared(std::make_shared<MemorySecretStore>());
        CustomSharedPreference preference;
        awaitTask(preference.setSPValue(CustomSharedPreference::identityKey,
                                        BackendDouble::demoAccount().identity));
        awaitTask(preference.setSPValue(CustomSharedPreference::credentialKey,
                                        BackendDouble::demoAccount().credential));
        registerStoredRecordAdapters();
        vorn::Vorn().init(store.path().toStdString());
        ShellFixture::startOnline(true);
    }

    void init() {
        vorn::Vorn().closeAll();
        QDir(store.path()).removeRecursively();
        QDir().mkpath(store.path());
        files.clear();
        backend.clearOverrides();
        backend.clearRequests();
        // The shell starts online again in case a test switched it offline.
        ShellFixture::startOnline(true);
        restart();
    }

    // The name is the text after the last "original/", without its ".pdf" or ".asp" ending.
    // Slashes are kept. Without "original/" the whole link is used, minus the ending.
    void documentName_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("name");
        QTest::newRow("pdf file") << "https://lib.example/files/original/book-101.pdf"
                                  << "book-101";
        QTest::newRow("asp file asks for the same name") << "https://lib.example/files/original/book-101.asp"
                                                         << "book-101";
        QTest::newRow("last original/") << "https://lib.example/original/x/original/b.pdf"
                                        << "b";
        QTest::newRow("slashes stay in the name") << "https://lib.example/files/original/sub/dir.pdf"
                                                  << "sub/dir";
        QTest::newRow("no original/: the whole link") << "https://lib.example/files/book-101.pdf"
                                                      << "https://lib.example/files/book-101";
        QTest::newRow("nothing after original/") << "https://lib.example/files/original/"
                                                 << "";
    }
    void documentName() {
        QFETCH(QString, link);
        QFETCH(QString, name);
        QCOMPARE(HomeProvider::documentName(link), name);
    }

    // The document name travels as one path segment, whatever it holds.
    void lookupSendsTheNameAsOneSegment() {
        const QString link = backend.origin().toString() + QStringLiteral("/files/original/sub/a b?x=1.pdf");
        // "sub/a b?x=1" arrives as one segment with its slash, space and question mark escaped.
        // The identity goes along as the key_identity query value. The download location is then
        // taken from the lookup's answer.
        QVERIFY(awaitTask(home()->lookUpDocumentAccess(link)));
        const auto lookups = requestsTo(QStringLiteral("/api/access/server-key/"));
        QCOMPARE(lookups.size(), 1);
        QCOMPARE(lookups.first().pathSegments(), QStringList({"api", "access", "server-key", "sub/a b?x=1"}));
        QCOMPARE(lookups.first().queryValue(QStringLiteral("key_identity")),
                 BackendDouble::demoAccount().identity);
        QCOMPARE(home()->bookDownloadLocation().value_or(QString()),
                 backend.origin().toString() + QStringLiteral("/files/original/sub/a b?x=1.pdf"));
    }

    // A link without "original/" asks for the whole link, still as one segment.
    void linkWithoutOriginalAsksForTheWholeLink() {
        // The whole link without ".pdf", scheme and slashes included, is still sent as one
        // segment.
        QVERIFY(
            awaitTask(home()->lookUpDocumentAccess(QStringLiteral("https://elsewhere.example/book.pdf"))));
        const auto lookups = requestsTo(QStringLiteral("/api/access/server-key/"));
        QCOMPARE(lookups.size(), 1);
        QCOMPARE(lookups.first().pathSegments(),
                 QStringList({"api", "access", "server-key", "https://elsewhere.example/book"}));
    }

    // The name goes into the address as written: an escape it holds already is not encoded again,
    // while what would change the address's structure is still escaped.
    void lookupAddressKeepsTheNamesEscapes_data() {
        QTest::addColumn<QString>("file");    // the link's file name after "original/", without ".pdf"
        QTest::addColumn<QByteArray>("sent"); // the address's last path segment; empty: nothing sent
        QTest::newRow("escaped space kept") << "my%20book" << QByteArray("my%20book");
        // An escape the name already holds is kept, with its hex digits in upper case: "%3f" is
        // sent as "%3F".
        QTest::newRow("escaped slash and question mark kept") << "a%2Fb%3f" << QByteArray("a%2Fb%3F");
        QTest::newRow("space") << "my book" << QByteArray("my%20book");
        QTest::newRow("slash") << "sub/dir" << QByteArray("sub%2Fdir");
        QTest::newRow("question mark and hash") << "a?x=1#top" << QByteArray("a%3Fx=1%23top");
        QTest::newRow("control characters") << "a\tb\nc\x7f" << QByteArray("a%09b%0Ac%7F");
        // A percent sign not followed by two hex digits is escaped itself. For example "%4g"
        // becomes "%254g", and a trailing "%" becomes "%25".
        QTest::newRow("percent without two hex digits") << "100%-%4g%" << QByteArray("100%25-%254g%25");
        QTest::newRow("letters beyond ASCII") << "café" << QByteArray("caf%C3%A9");
        // "%2E%2e" would decode to "..". Then the lookup returns false and sends nothing.
        QTest::newRow("escaped dots would name the parent") << "%2E%2e" << QByteArray();
    }
    void lookupAddressKeepsTheNamesEscapes() {
        QFETCH(QString, file);
        QFETCH(QByteArray, sent);
        const QString link =
            backend.origin().toString() + QStringLiteral("/files/original/") + file + QStringLiteral(".pdf");
        QCOMPARE(awaitTask(home()->lookUpDocumentAccess(link)), !sent.isEmpty());
        const auto lookups = requestsTo(QStringLiteral("/api/access/server-key/"));
        QCOMPARE(lookups.size(), sent.isEmpty() ? 0 : 1);
        if (!sent.isEmpty())
            QCOMPARE(lookups.first().path, QByteArray("/api/access/server-key/") + sent);
    }

    // The pair is added only for the API root's own host over https, or over plain http to a
    // loopback address. An existing key_identity is replaced, other query items are kept, and "+"
    // and "&" in the pair are sent as %2B and %26.
    void keyedAddress_data() {
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("query"); // expected encoded query; "-" = address unchanged
        QTest::newRow("own host over https") << "https://lib.example/api/"
                                             << "https://lib.example/f/a.pdf"
                                             << "key_identity=id%2B1&key_credential=c%26d";
        QTest::newRow("existing query kept, old pair replaced")
            << "https://lib.example/api/"
            << "https://lib.example/f/a.pdf?v=2&key_identity=old"
            << "v=2&key_identity=id%2B1&key_credential=c%26d";
        QTest::newRow("another host gets no pair") << "https://lib.example/api/"
                                                   << "https://cdn.example/a.pdf"
                                                   << "-";
        QTest::newRow("plain http to the backend's host") << "https://lib.example/api/"
                                                          << "http://lib.example/a.pdf"
                                                          << "-";
        QTest::newRow("loopback over http") << "http://127.0.0.1:9/api/"
                                            << "http://127.0.0.1:9/a.pdf"
                                            << "key_identity=id%2B1&key_credential=c%26d";
        QTest::newRow("not a web address") << "https://lib.example/api/"
                                           << "file://lib.example/a.pdf"
                                           << "-";
    }
    void keyedAddress() {
        QFETCH(QString, root);
        QFETCH(QString, link);
        QFETCH(QString, query);
        BackendFrame::setApiRoot(QUrl(root));
        const QUrl url = PdfDownloadService::keyedAddress(
            link, KeyPair{.identity = QStringLiteral("id+1"), .credential = QStringLiteral("c&d")});
        // The API root is set back before any comparison, since a failing QCOMPARE would end the
        // test and leave the swapped root for later tests.
        BackendFrame::setApiRoot(backend.apiRoot());
        if (query == QLatin1String("-"))
            QCOMPARE(url, QUrl(link));
        else
            QCOMPARE(url.query(QUrl::FullyEncoded), query);
    }

    void onlineOpeningStoresOnceAndOpensTheLookupsAddress() {
        QSignalSpy notified(home(), &HomeProvider::notified);
        QList<bool> loaderSeen;
        // Records the loader flag at every notification, to show that it was raised during the
        // opening and lowered at its end.
        connect(home(), &HomeProvider::notified, this, [&] { loaderSeen << home()->loader(); });
        Screen first = open(book());
        QCOMPARE(first.kind, OpeningOutcome::Kind::OpenReader);
        QCOMPARE(first.toasts, QStringList({"The Book is downloading, Please wait"}));
        QCOMPARE(first.readers.size(), 1);
        QCOMPARE(first.readers.first().url, location());
        // The reader reads what was just downloaded rather than downloading it again.
        QVERIFY(first.readers.first().bytes);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(first.readers.first().bytes->data()),
                            qsizetype(first.readers.first().bytes->size())),
                 kPdf);
        QVERIFY(!home()->loader());
        QVERIFY(loaderSeen.first());
        QVERIFY(!loaderSeen.last());

        const auto downloads = requestsTo(QStringLiteral("/files/original/book-101.pdf"));
        QCOMPARE(downloads.size(), 1);
        // The download carries the credential as a query value, since the link is on the backend's
        // own host.
        QCOMPARE(downloads.first().queryValue(QStringLiteral("key_credential")),
                 BackendDouble::demoAccount().credential);
        QCOMPARE(home()->storedBooks.size(), std::size_t(1));
        const auto& stored = *home()->storedBooks.front();
        QCOMPARE(stored.id, std::string("101"));
        QCOMPARE(stored.title, std::string("Foundations of Human Anatomy"));
        QCOMPARE(stored.link, book().fileLink.toStdString());
        QCOMPARE(stored.location, location().toStdString());
        const auto document = stored.fileBytes.load();
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(document->data()), qsizetype(document->size())),
                 kPdf);
        // The bookshelf refresh may arrive after the opening returns, so QTRY keeps the event loop
        // running until it is counted.
        QTRY_COMPARE(requestsTo(QStringLiteral("/api/downloads")).size(), 1);

        // Opened again (and in a later run): no second download, one record, the bookshelf still
        // refreshed and the reader on the lookup's address.
        backend.clearRequests();
        Screen second = open(book());
        restart();
        Screen third = open(book());
        // Neither the second opening nor the one after the restart downloads anything, and the box
        // still holds one record.
        QVERIFY(requestsTo(QStringLiteral("/files/")).isEmpty());
        QCOMPARE(boxSize(), std::size_t(1));
        QTRY_COMPARE(requestsTo(QStringLiteral("/api/downloads")).size(), 2);
        QCOMPARE(second.readers.first().url, location());
        QCOMPARE(third.readers.first().url, location());
        // Without bytes from the opening, the reader fetches the document itself from the lookup's
        // address, and no "downloading" toast is posted.
        QVERIFY(!second.readers.first().bytes && !third.readers.first().bytes);
        QVERIFY(second.toasts.isEmpty() && third.toasts.isEmpty());
    }

    // A lookup without a usable answer opens no reader; a book that was not stored yet is still
    // downloaded and, when that works, kept for offline reading.
    void failures_data() {
        // With status 0 the double's own lookup answer is used.
        QTest::addColumn<int>("lookupStatus");      // 0: no override
        QTest::addColumn<QByteArray>("lookupBody"); // with status 200
        QTest::addColumn<bool>("downloadFails");
        QTest::addColumn<QStringList>("toasts");
        // A refused lookup posts "No response from server" before the "downloading" toast. An
        // answer without a usable location posts only the other two.
        const QStringList refused{"No response from server", "The Book is downloading, Please wait",
                                  "Unexpected response from server"};
        const QStringList unusable{"The Book is downloading, Please wait", "Unexpected response from server"};
        QTest::newRow("lookup refused, download fails") << 500 << QByteArray() << true << refused;
        QTest::newRow("lookup refused, book stored") << 500 << QByteArray() << false << refused;
        QTest::newRow("answer without location")
            << 200 << QByteArray(R"({"status":"ok"})") << true << unusable;
        QTest::newRow("answer without location, book stored")
            << 200 << QByteArray(R"({"status":"ok"})") << false << unusable;
        QTest::newRow("location of the wrong type")
            << 200 << QByteArray(R"({"location":5})") << true << unusable;
        QTest::newRow("answer is not JSON") << 200 << QByteArray("<html>") << true << unusable;
        QTest::newRow("answer is not JSON, book stored") << 200 << QByteArray("<html>") << false << unusable;
    }
    void failures() {
        QFETCH(int, lookupStatus);
        QFETCH(QByteArray, lookupBody);
        QFETCH(bool, downloadFails);
        QFETCH(QStringList, toasts);
        // The override answers every request whose path holds "access/". An empty body in `files`
        // makes the double answer 404.
        backend.setOverride(QStringLiteral("access/"), DoubleAnswer::json(lookupStatus, lookupBody));
        if (downloadFails)
            files.insert(QStringLiteral("/files/original/book-101.pdf"), QByteArray());
        Screen screen = open(book());
        QCOMPARE(screen.kind, OpeningOutcome::Kind::Failure);
        QCOMPARE(screen.toasts, toasts);
        QVERIFY(screen.readers.isEmpty());
        QVERIFY(!home()->loader());
        // The download is tried once whatever the lookup answered. It is stored only when it
        // worked, and the bookshelf refresh is sent either way.
        QCOMPARE(requestsTo(QStringLiteral("/files/original/book-101.pdf")).size(), 1);
        QCOMPARE(boxSize(), std::size_t(downloadFails ? 0 : 1));
        QCOMPARE(home()->storedBooks.size(), std::size_t(downloadFails ? 0 : 1));
        QTRY_COMPARE(requestsTo(QStringLiteral("/api/downloads")).size(), 1);
    }

    void emptyLinkEndsWithAMessage() {
        BookOpening b = book();
        b.fileLink.clear();
        Screen screen = open(b);
        // An empty link posts the same three toasts as a refused lookup.
        QCOMPARE(screen.toasts,
                 QStringList({"No response from server", "The Book is downloading, Please wait",
                              "Unexpected response from server"}));
        QVERIFY(screen.readers.isEmpty());
        QVERIFY(!home()->loader());
    }

    // A failed lookup does not keep a book stored on this machine before from opening.
    void storedBookOpensFromItsBytesWhenTheLookupFails() {
        open(book());
        QCOMPARE(boxSize(), std::size_t(1));
        backend.setOverride(QStringLiteral("access/"), DoubleAnswer::json(500, "{}"));
        backend.clearRequests();
        Screen screen = open(book());
        QVERIFY(requestsTo(QStringLiteral("/files/")).isEmpty());
        // The stored bytes open the reader with an empty address. Only the lookup's failure is
        // toasted, with no download and no "downloading" toast.
        QCOMPARE(screen.toasts, QStringList({"No response from server"}));
        QCOMPARE(screen.readers.size(), 1);
        QVERIFY(screen.readers.first().url.isEmpty());
        QVERIFY(screen.readers.first().bytes);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(screen.readers.first().bytes->data()),
                            qsizetype(screen.readers.first().bytes->size())),
                 kPdf);
        QCOMPARE(boxSize(), std::size_t(1));
    }

    // A download that is not a PDF is never stored; the road goes on as for any other book: the
    // reader opens on the lookup's address with what was downloaded (and refuses it), or without
    // an address the opening ends with the message.
    void downloadThatIsNotAPdfIsNotStored_data() {
        QTest::addColumn<QByteArray>("lookupBody"); // empty: the double's own answer
        QTest::addColumn<bool>("opens");
        QTest::newRow("lookup gave a location") << QByteArray() << true;
        QTest::newRow("lookup without location") << QByteArray(R"({"status":"ok"})") << false;
    }
    void downloadThatIsNotAPdfIsNotStored() {
        QFETCH(QByteArray, lookupBody);
        QFETCH(bool, opens);
        if (!lookupBody.isEmpty())
            backend.setOverride(QStringLiteral("access/"), DoubleAnswer::json(200, lookupBody));
        // The HTML body is still served as application/pdf, so only its content tells it apart.
        files.insert(QStringLiteral("/files/original/book-101.pdf"), "<!DOCTYPE html><p>Sign in first</p>");
        Screen screen = open(book());
        QCOMPARE(screen.kind, opens ? OpeningOutcome::Kind::OpenReader : OpeningOutcome::Kind::Failure);
        if (opens) {
            QCOMPARE(screen.readers.size(), 1);
            QCOMPARE(screen.readers.first().url, location());
            QVERIFY(screen.readers.first().bytes);
            QVERIFY(!DocumentBytes::isPdf(screen.readers.first().bytes));
            QCOMPARE(screen.toasts, QStringList({"The Book is downloading, Please wait"}));
        } else {
            QVERIFY(screen.readers.isEmpty());
            QCOMPARE(screen.toasts, QStringList({"The Book is downloading, Please wait",
                                                 "Unexpected response from server"}));
        }
        // Whichever way the opening ends, nothing is kept in the box or the list.
        QCOMPARE(boxSize(), std::size_t(0));
        QVERIFY(home()->storedBooks.empty());
        QVERIFY(!home()->loader());
    }

    // A sign-out while the document is on its way: the book of the user who left is not kept on
    // this computer for the next one, and no reader opens over the sign-in screen.
    void signOutDuringTheDownloadStoresAndOpensNothing() {
        const auto serve = backend.mediaProvider;
        // The user is forgotten while the document is being served, before its answer reaches the
        // opening.
        backend.mediaProvider = [this, serve](const QString& path, QByteArray* type) {
            home()->forgetUser();
            return serve(path, type);
        };
        Screen screen = open(book());
        // The original provider is put back straight after the opening and before any check can
        // end the test, because init does not reset it.
        backend.mediaProvider = serve;
        // Kind Nothing: no reader opens and no failure is shown.
        QCOMPARE(screen.kind, OpeningOutcome::Kind::Nothing);
        QVERIFY(screen.readers.isEmpty());
        QCOMPARE(requestsTo(QStringLiteral("/files/original/book-101.pdf")).size(), 1);
        QCOMPARE(boxSize(), std::size_t(0));
        QVERIFY(home()->storedBooks.empty());
        QVERIFY(!home()->loader());
    }

    // One download per opening, counted with the reader itself: it opens from what the opening
    // has just downloaded (and refuses a file that is not a PDF without fetching it again); a book
    // stored before is fetched once, by the reader, from the lookup's address.
    void eachOpeningDownloadsTheDocumentOnce_data() {
        QTest::addColumn<bool>("storedBefore");
        QTest::addColumn<bool>("pdf");
        QTest::newRow("downloaded and stored now") << false << true;
        QTest::newRow("stored before") << true << true;
        QTest::newRow("not a PDF") << false << false;
    }
    void eachOpeningDownloadsTheDocumentOnce() {
        QFETCH(bool, storedBefore);
        QFETCH(bool, pdf);
        // The PDF body has one page, which the reader must count once it has loaded.
        files.insert(QStringLiteral("/files/original/book-101.pdf"),
                     pdf ? ReaderFixture::makePdf({QStringLiteral("The first page")})
                         : QByteArray("<!DOCTYPE html><p>Sign in first</p>"));
        // For a book stored before, the first opening stores it. The requests are then cleared, so
        // only the route's own fetches are counted.
        if (storedBefore)
            QCOMPARE(open(book()).kind, OpeningOutcome::Kind::OpenReader);
        backend.clearRequests();
        ReaderWindow frame;
        providers->attach(frame.window);
        frame.window->show();
        QVERIFY(awaitTask(ReaderRoute::open(frame.navigator->currentPage(), book(), true)));
        if (pdf) {
            auto* reader = qobject_cast<PDFViewerDesktopScreen*>(frame.navigator->currentPage());
            QVERIFY(reader);
            QCOMPARE(reader->url, location());
            QTRY_COMPARE(reader->pdfViewerController->pageCount(), 1);
        } else {
            QTRY_VERIFY(ReaderFixture::dialog(QStringLiteral("Unable to open the document")));
            QCOMPARE(ReaderFixture::dialog(QStringLiteral("Unable to open the document"))
                         ->findChildren<QLabel*>()
                         .last()
                         ->text(),
                     QStringLiteral("The file is not a PDF document."));
        }
        // In every case exactly one request reaches the document's path.
        QCOMPARE(requestsTo(QStringLiteral("/files/original/book-101.pdf")).size(), 1);
    }

    // The sign-out ends the session before its first step: a download that comes back once the
    // shelf's box has been emptied stores nothing there for whoever signs in next.
    void aDownloadEndingAfterTheShelfsStepStoresNothing() {
        // The first document request puts the server on hold. The answer is kept back until the
        // shelf's sign-out step has run.
        QMetaObject::Connection holding = connect(backend.server(), &HttpDoubleServer::requestReceived, this,
                                                  [this](const RecordedRequest& request) {
                                                      if (request.path.startsWith("/files/original/"))
                                                          backend.server()->holdAnswers(true);
                                                  });
        bool roadEnded = false;
        OpeningOutcome outcome;
        // The opening runs as its own coroutine, so the test can go on while its download is held.
        auto road = [this, &roadEnded, &outcome]() -> QCoro::Task<> {
            outcome = co_await home()->routToPdf(book());
            roadEnded = true;
        };
        // Started without awaiting, it runs until it waits on the held answer.
        road();
        QTRY_COMPARE(backend.server()->heldAnswers(), 1);
        // Disconnected once one answer is held, so no later request is held.
        disconnect(holding);
        // Once the shelf's box is emptied and closed, the document arrives and the opening runs to
        // its end before the sign-out goes on.
        std::vector<SignOut::Step> steps = SignOut::defaults();
        for (SignOut::Step& step : steps)
            if (step.name == QLatin1String("bookshelfDatabase")) {
                auto run = step.run;
                // The wrapped step empties the shelf's box first, then releases the held answer.
                // It then polls every 10 ms until the opening has ended, so the download comes
                // back after the box was emptied.
                step.run = [this, run, &roadEnded](Providers& holders, QString identity) -> QCoro::Task<> {
                    co_await run(holders, identity);
                    backend.server()->holdAnswers(false);
                    while (!roadEnded)
                        co_await QCoro::sleepFor(10ms);
                };
            }
        SignOut::replace(steps);
        // Restores the default steps and puts the account's pair back for the tests that follow,
        // whichever way this test ends.
        const auto restore = qScopeGuard([] {
            SignOut::reset();
            ShellFixture::store(CustomSharedPreference::identityKey, BackendDouble::demoAccount().identity);
            ShellFixture::store(CustomSharedPreference::credentialKey,
                                BackendDouble::demoAccount().credential);
        });
        QCOMPARE(awaitTask(SignOut::run(*providers)), QStringList());
        QVERIFY(roadEnded);
        // The late document is neither stored nor opened.
        QCOMPARE(outcome.kind, OpeningOutcome::Kind::Nothing);
        QCOMPARE(requestsTo(QStringLiteral("/files/original/book-101.pdf")).size(), 1);
        QCOMPARE(boxSize(), std::size_t(0));
        QVERIFY(home()->storedBooks.empty());
        QVERIFY(!home()->loader());
    }

    // The pair goes only to the backend's own host.
    void documentOnAnotherHostIsFetchedWithoutThePair() {
        BookOpening b = book();
        // "localhost" reaches the same double, but it is not the API root's host, so the pair is
        // left out.
        b.fileLink.replace(QStringLiteral("127.0.0.1"), QStringLiteral("localhost"));
        open(b);
        const auto downloads = requestsTo(QStringLiteral("/files/original/book-101.pdf"));
        QCOMPARE(downloads.size(), 1);
        QVERIFY(!downloads.first().hasQueryKey(QStringLiteral("key_identity")));
        QVERIFY(!downloads.first().hasQueryKey(QStringLiteral("key_credential")));
    }

    void offlineOpensTheGivenBytesWithoutRequests() {
        ShellFixture::startOnline(false);
        restart();
        // The provider checks connectivity after the restart, so the opening sees the shell as
        // offline.
        QCoro::waitFor(providers->get<ConnectivityProvider>()->checkConnectivity());
        const auto bytes = DocumentBytes::take(std::vector<std::uint8_t>(kPdf.begin(), kPdf.end()));
        Screen withBytes = open(book(), bytes);
        Screen without = open(book());
        QVERIFY(backend.requests().isEmpty());
        QCOMPARE(withBytes.readers.size(), 1);
        QVERIFY(withBytes.readers.first().url.isEmpty());
        // The reader gets the very bytes that were handed in, compared as the same shared pointer,
        // and no address.
        QCOMPARE(withBytes.readers.first().bytes, bytes);
        QCOMPARE(without.readers.size(), 1);
        // Without bytes the reader still opens offline, with none to read.
        QVERIFY(!without.readers.first().bytes);
        QVERIFY(!home()->loader());
    }

    void keyPairNeverReachesTheLog() {
        LogCapture log;
        open(book());
        // The second book takes the failing road: a refused lookup and a 404 download. Its error
        // line is logged so the whole log can be searched for the credential.
        backend.setOverride(QStringLiteral("access/"), DoubleAnswer::json(500, "{}"));
        files.insert(QStringLiteral("/files/original/book-102.pdf"), QByteArray());
        open(book(QStringLiteral("102")));
        QVERIFY(log.contains(QStringLiteral("PdfDownloadService: HTTP Error in downloading the PDF: 404")));
        // An empty result means no captured line holds the credential.
        QCOMPARE(log.firstLineWithAny({BackendDouble::demoAccount().credential}), QString());
    }
};

TDL_TEST_MAIN(OpeningRoadTest)
#include "tst_OpeningRoad.moc"
