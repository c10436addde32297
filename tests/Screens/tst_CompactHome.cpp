// The compact home against the backend double: the top picks' getters, the compact card's actions
// and events, the "View all" lists, and the home's content, filter, search and events.
#include "../Desktop/ScreenFixture.h"
#include "Components/CustomAppBar.h"
#include "Components/ElidedLabel.h"
#include "Components/IconTap.h"
#include "Components/LazyGrid.h"
#include "Model/Stored/StoredRecordAdapters.h"
#include "Providers/DownloadItemProvider.h"
#include "Providers/HomeProvider.h"
#include "Providers/RecommendationProvider.h"
#include "Providers/TopPicksProvider.h"
#include "Providers/UserDataProvider.h"
#include "Screens/Book/BookPageComponents.h"
#include "Screens/Home/SearchSuggestionsBooks.h"
#include "Screens/Home/ViewAll.h"
#include "Screens/Home/ViewAllWidget.h"
#include "TestEnvironment.h"
#include "Utils/AnalyticsEvents.h"
#include "Utils/UsageEvents.h"
#include "store/VornImpl.h"

#include <QApplication>
#include <QLabel>
#include <QtTest>

using Json = nlohmann::ordered_json;

namespace {
const QString kEmail = QStringLiteral("Demo@Tamsel.example");

void enableEvents() {
    AnalyticsEvents::resetForTesting();
    AnalyticsEvents::Options options = AnalyticsEvents::defaultOptions();
    options.apiKey = QString(39, QLatin1Char('k'));
    options.appId = QStringLiteral("1:2:web:3");
    options.projectId = QStringLiteral("tamsel-test");
    AnalyticsEvents::initializeApp(options);
}

// The events logged so far, once the event loop has handed them over.
QList<AnalyticsEvents::Event> loggedEvents() {
    QTest::qWait(20);
    return AnalyticsEvents::loggedEvents();
}

std::shared_ptr<const BookInfo> storedBook(const std::string& id) {
    auto record = std::make_shared<BookInfo>();
    record->id = id;
    record->title = "Book " + id;
    record->publicationType = "book";
    return record;
}

QStringList storedIds(const HomeProvider& home) {
    QStringList ids;
    for (const auto& book : home.storedBooks)
        ids << QString::fromStdString(book->id);
    return ids;
}
} // namespace

class CompactHomeTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ScreenFixture> f;
    QTemporaryDir m_store;

    HomeProvider* home() { return f->providers.get<HomeProvider>(); }
    FavoriteItemProvider* favourites() { return f->providers.get<FavoriteItemProvider>(); }
    TopPicksProvider* topPicks() { return f->providers.get<TopPicksProvider>(); }
    RecommendationProvider* recommendations() { return f->providers.get<RecommendationProvider>(); }

    // A list-layout card of the catalogue item 101 on the tab's page.
    SearchSuggestionsBooks* showCard(SearchSuggestionsBooks::Fields fields) {
        auto* page = new QWidget;
        auto* card = new SearchSuggestionsBooks(std::move(fields), page);
        card->resize(400, 200);
        f->tab->push(page);
        QCoreApplication::processEvents();
        return card;
    }

    static SearchSuggestionsBooks::Fields item101() {
        SearchSuggestionsBooks::Fields fields;
        fields.title = QStringLiteral("<b>Cell</b> Biology");
        fields.author = QStringLiteral("A. Author");
        fields.sizeMb = QStringLiteral("1.5");
        fields.fileUrl = QStringLiteral("http://127.0.0.1/files/original/cell.pdf");
        fields.itemId = QStringLiteral("101");
        fields.showDownload = true;
        return fields;
    }

    QWidget* rootTop() const { return f->root->currentPage(); }

private Q_SLOTS:
    void initTestCase() {
        registerStoredRecordAdapters();
        vorn::Vorn().init(m_store.path().toStdString());
    }
    void cleanupTestCase() { vorn::Vorn().closeAll(); }

    void init() {
        vorn::Vorn().closeAll();
        QDir(m_store.path()).removeRecursively();
        QDir().mkpath(m_store.path());
        f = std::make_unique<ScreenFixture>();
        f->backend.catalogue.addShelf(48);
        QVERIFY(f->startScreens());
        f->providers.get<UserDataProvider>()->userDataModel->oEmail = kEmail.toStdString();
        recommendations()->recommendationService.cache = &f->cache;
        enableEvents();
    }
    void cleanup() {
        f.reset();
        AnalyticsEvents::resetForTesting();
    }

    // ---- top picks ----

    void topPickGettersAndTheirDefaults() {
        Json full = f->backend.itemsJson({101}).at(0);
        full["o-module-access:links"]["samples"]["original"] = "http://x/sample.pdf";
        topPicks()->topPicksModel(
            Model::topPicksModelFromJson(Json::array({full, Json{{"o:id", 9}}}).dump()));
        QCOMPARE(topPicks()->count(), std::size_t(2));
        QCOMPARE(topPicks()->getBookId(0), QStringLiteral("101"));
        QVERIFY(topPicks()->getBookTitle(0) != QLatin1String("unknown"));
        QCOMPARE(topPicks()->getSample(0), QStringLiteral("http://x/sample.pdf"));
        QVERIFY(topPicks()->getLink(0).has_value());
        // The item without values, and a position outside the list.
        for (std::size_t i : {std::size_t(1), std::size_t(5)}) {
            QCOMPARE(topPicks()->getBookTitle(i), QStringLiteral("unknown"));
            QCOMPARE(topPicks()->getAuthorName(i), QStringLiteral("unknown"));
            QCOMPARE(topPicks()->getBookDescription(i), QStringLiteral("unknown"));
            QCOMPARE(topPicks()->getBookSubject(i), QStringLiteral("unknown"));
            QCOMPARE(topPicks()->publicationType(i), QStringLiteral("article"));
            QCOMPARE(topPicks()->getTotalPages(i), QStringLiteral("0"));
            QCOMPARE(topPicks()->getBookSize(i), QStringLiteral("0.1"));
            QCOMPARE(topPicks()->getBooksThumbNail(i), QStringLiteral("assets/images/article.png"));
            QCOMPARE(topPicks()->getSample(i), QString());
            QVERIFY(!topPicks()->getLink(i));
        }
        QCOMPARE(topPicks()->getBookId(1), QStringLiteral("9"));
        topPicks()->_topPicksModel.reset();
        QCOMPARE(topPicks()->count(), std::size_t(0));
    }

    // ---- the compact card ----

    void cardShowsCleanedTextsAndThePlaceholder_data() {
        QTest::addColumn<std::optional<QString>>("cover");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no cover") << std::optional<QString>() << "assets/images/article.png";
        QTest::newRow("the placeholder")
            << std::optional<QString>("assets/images/article.png") << "assets/images/article.png";
        QTest::newRow("an address") << std::optional<QString>("http://x/c.jpg") << "http://x/c.jpg";
    }
    void cardShowsCleanedTextsAndThePlaceholder() {
        QFETCH(std::optional<QString>, cover);
        QFETCH(QString, shown);
        SearchSuggestionsBooks::Fields fields = item101();
        fields.coverUrl = cover;
        auto* card = showCard(fields);
        QCOMPARE(card->shownCover(), shown);
        QStringList texts;
        for (auto* label : card->findChildren<ElidedLabel*>())
            texts << label->fullText();
        QVERIFY(texts.contains(QStringLiteral("Cell Biology")));
        QVERIFY(texts.contains(QStringLiteral("No description")));
        QVERIFY(card->actionControl());
        fields.showDownload = false;
        QVERIFY(!showCard(fields)->actionControl());
    }

    // The heart of an item that is not a favourite adds it, then logs "tdl_favorite"; an item that
    // is one already gets "Already favourite" and nothing is logged or sent.
    void heartAddsTheFavouriteThenLogs() {
        auto* card = showCard(item101());
        auto tapping = card->tapHeart();
        QVERIFY(card->isHeartBusy());
        awaitTask(std::move(tapping));
        QVERIFY(!card->isHeartBusy());
        QVERIFY(favourites()->isItemFavorite(QStringLiteral("101")));
        QCOMPARE(f->requestsTo("/api/annotations", "POST"), 1);
        const QList<AnalyticsEvents::Event> events = loggedEvents();
        QCOMPARE(events.size(), 1);
        QCOMPARE(events[0].name, QStringLiteral("tdl_favorite"));
        QCOMPARE(events[0].parameters.value("title_name").toString(), QStringLiteral("Cell Biology"));
        QCOMPARE(events[0].parameters.value("title_author").toString(), QStringLiteral("A. Author"));
        QCOMPARE(events[0].parameters.value("USER_ID_2").toString(), UsageEvents::emailToSha256(kEmail));
        QVERIFY(AnalyticsEvents::calls().contains(QStringLiteral("setUserProperty USER_ID=") +
                                                  QString::number(BackendDouble::demoAccount().id)));

        AnalyticsEvents::resetForTesting();
        enableEvents();
        awaitTask(card->tapHeart());
        QCOMPARE(f->lastToast(), QStringLiteral("Already favourite"));
        QCOMPARE(f->requestsTo("/api/annotations", "POST"), 1);
        QVERIFY(loggedEvents().isEmpty());
    }

    // A refused addition leaves no favourite and logs nothing.
    void aRefusedFavouriteLogsNothing() {
        f->backend.setOverride(QStringLiteral("annotations"), DoubleAnswer::json(500, "{}"), 1);
        auto* card = showCard(item101());
        awaitTask(card->tapHeart());
        QVERIFY(!favourites()->isItemFavorite(QStringLiteral("101")));
        QVERIFY(!card->isHeartBusy());
        QVERIFY(loggedEvents().isEmpty());
    }

    // In a favourites list the heart removes the favourite by the id it was given.
    void heartInAFavouritesListRemoves_data() {
        QTest::addColumn<bool>("favourite");
        QTest::addColumn<QString>("toast");
        QTest::newRow("a favourite") << true << "Marked as Unfavorite";
        QTest::newRow("no longer one") << false << "Server is not responding";
    }
    void heartInAFavouritesListRemoves() {
        QFETCH(bool, favourite);
        QFETCH(QString, toast);
        int annotation = 0;
        if (favourite)
            annotation = f->backend.addAnnotation(BackendDouble::demoAccount().id,
                                                  QStringLiteral("bookmarking"), "1", "fav", {101});
        awaitTask(favourites()->getFavoriteItemList(true));
        SearchSuggestionsBooks::Fields fields = item101();
        fields.isFavouriteList = true;
        fields.isFavourite = true;
        fields.itemId = favourite ? QString::number(annotation) : QStringLiteral("4242");
        auto* card = showCard(fields);
        awaitTask(card->tapHeart());
        QTRY_COMPARE(f->lastToast(), toast);
        QVERIFY(!favourites()->isItemFavorite(QStringLiteral("101")));
        QVERIFY(!f->toasts().contains(QStringLiteral("Already favourite")));
        QVERIFY(loggedEvents().isEmpty());
    }

    // The download logs "tdl_download" and opens the book with the card's values; without a file
    // address it says so, opens nothing and logs nothing.
    void downloadLogsThenOpens_data() {
        QTest::addColumn<bool>("withFile");
        QTest::newRow("with a file") << true;
        QTest::newRow("without") << false;
    }
    void downloadLogsThenOpens() {
        QFETCH(bool, withFile);
        SearchSuggestionsBooks::Fields fields = item101();
        if (!withFile)
            fields.fileUrl.reset();
        QList<bool> desktopReader;
        BookOpener::setReaderRoad(
            [this, &desktopReader](QWidget*, BookOpening book, bool isDesktopPDF) -> QCoro::Task<bool> {
                f->opened.append(book);
                desktopReader.append(isDesktopPDF);
                co_await QCoro::sleepFor(std::chrono::milliseconds(50));
                co_return true;
            });
        auto* card = showCard(fields);
        auto tapping = card->tapDownload();
        QCOMPARE(card->isDownloading(), withFile);
        awaitTask(std::move(tapping));
        QVERIFY(!card->isDownloading());
        const QList<AnalyticsEvents::Event> events = loggedEvents();
        if (!withFile) {
            QVERIFY(f->opened.isEmpty());
            QCOMPARE(f->lastToast(), QStringLiteral("No response from server"));
            QVERIFY(events.isEmpty());
            return;
        }
        QCOMPARE(f->opened.size(), 1);
        QCOMPARE(desktopReader, QList<bool>{false}); // the compact reader
        const BookOpening& book = f->opened[0];
        QCOMPARE(book.title, QStringLiteral("Cell Biology"));
        QCOMPARE(book.bookId, QStringLiteral("101"));
        QCOMPARE(book.subject, QStringLiteral("unknown"));
        QCOMPARE(book.totalPages, QStringLiteral("0"));
        QCOMPARE(book.description, QStringLiteral("No description"));
        QCOMPARE(book.thumbnail, QStringLiteral("assets/images/article.png"));
        QCOMPARE(events.size(), 1);
        QCOMPARE(events[0].name, QStringLiteral("tdl_download"));
        QCOMPARE(events[0].parameters.value("userID").toString(),
                 QString::number(BackendDouble::demoAccount().id));
        QCOMPARE(events[0].parameters.value("USER_ID_2").toString(), UsageEvents::emailToSha256(kEmail));
    }

    // Without the events interface the download still opens the book and the heart still ends.
    void actionsGoOnWithoutEvents() {
        AnalyticsEvents::resetForTesting();
        auto* card = showCard(item101());
        awaitTask(card->tapDownload());
        QCOMPARE(f->opened.size(), 1);
        awaitTask(card->tapHeart());
        QVERIFY(!card->isHeartBusy());
        QVERIFY(favourites()->isItemFavorite(QStringLiteral("101")));
        QVERIFY(loggedEvents().isEmpty());
    }

    // The shelf card's delete removes the download through its list and then the stored copy of
    // its own item, never the stored book at its list position.
    void shelfDeleteRemovesOnlyItsOwnCopy_data() {
        QTest::addColumn<QString>("listKind");
        QTest::addColumn<bool>("serverCall");
        QTest::newRow("noSearch") << "noSearch" << true;
        QTest::newRow("all") << "all" << true;
        QTest::newRow("book") << "book" << true;
        QTest::newRow("article") << "article" << true;
        QTest::newRow("another kind") << "elsewhere" << false;
    }
    void shelfDeleteRemovesOnlyItsOwnCopy() {
        QFETCH(QString, listKind);
        QFETCH(bool, serverCall);
        for (const char* id : {"101", "102", "103"})
            awaitTask(home()->addSingleItemDatabase(storedBook(id)));
        const int download = f->backend.addDownload(BackendDouble::demoAccount().id, 102);
        SearchSuggestionsBooks::Fields fields = item101();
        fields.itemId = QStringLiteral("102");
        fields.isShelfCard = true;
        fields.showDelete = true;
        fields.shelfIndex = 0; // the first entry of its list; the stored book 101 is first offline
        fields.downloadId = QString::number(download);
        fields.listKind = listKind;
        auto* card = showCard(fields);
        QCOMPARE(card->actionControl()->objectName(), QStringLiteral("delete"));
        auto deleting = card->tapDelete();
        if (serverCall)
            QVERIFY(card->isDeleting());
        awaitTask(std::move(deleting));
        QVERIFY(!card->isDeleting());
        QCOMPARE(storedIds(*home()), (QStringList{"101", "103"}));
        QCOMPARE(f->requestsTo("/api/downloads/" + QByteArray::number(download), "DELETE"),
                 serverCall ? 1 : 0);
        QVERIFY(loggedEvents().isEmpty());
    }

    // A tap on a shelf card opens the book (the large spinner meanwhile) and logs nothing.
    void shelfTapOpens() {
        SearchSuggestionsBooks::Fields fields = item101();
        fields.isShelfCard = true;
        fields.showDownload = true; // the shelf has no download control
        f->openDelayMs = 50;
        auto* card = showCard(fields);
        QVERIFY(!card->actionControl());
        auto opening = card->tapCard();
        QVERIFY(card->isOpening());
        awaitTask(std::move(opening));
        QVERIFY(!card->isOpening());
        QCOMPARE(f->opened.size(), 1);
        QVERIFY(loggedEvents().isEmpty());
    }

    // ---- "View all" ----

    void viewAllWidgetTapsAnywhere() {
        int taps = 0;
        auto* page = new QWidget;
        auto* row = new ViewAllWidget(
            QStringLiteral("Top Picks"), [&taps] { ++taps; }, page);
        row->resize(400, 40);
        f->tab->push(page);
        QCOMPARE(row->linkLabel()->text(), QStringLiteral("View all >"));
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(390, 20));
        QCOMPARE(taps, 2);
    }

    // Every item, unfiltered, once the favourites were read again; a tap opens the book page and
    // logs nothing.
    void viewAllListsEveryItem_data() {
        QTest::addColumn<bool>("showRecommendations");
        QTest::newRow("recommendations") << true;
        QTest::newRow("top picks") << false;
    }
    void viewAllListsEveryItem() {
        QFETCH(bool, showRecommendations);
        awaitTask(recommendations()->fetchRecommendations());
        awaitTask(topPicks()->getTopPickBooks());
        home()->setSelectUserFilterValue(QStringLiteral("Book"));
        const int count = int(showRecommendations ? recommendations()->count() : topPicks()->count());
        QVERIFY(count > 1);
        const QString firstId =
            showRecommendations ? recommendations()->getBookId(0) : topPicks()->getBookId(0);
        f->backend.addAnnotation(BackendDouble::demoAccount().id, QStringLiteral("bookmarking"), "1", "fav",
                                 {firstId.toInt()});
        auto* screen = new ViewAll(showRecommendations);
        QVERIFY(screen->isLoading());
        f->root->push(screen);
        QTRY_VERIFY(!screen->isLoading());
        QTRY_COMPARE(screen->list()->count(), count);
        QTRY_VERIFY(screen->list()->cellAt(0));
        auto* card = qobject_cast<SearchSuggestionsBooks*>(screen->list()->cellAt(0));
        QCOMPARE(card->fields().itemId, firstId);
        QVERIFY(card->fields().isFavourite);
        QCOMPARE(card->fields().itemType, QString());
        QCOMPARE(card->fields().sampleUrl, QString());
        QVERIFY(card->fields().showDownload);
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() / 2, card->height() - 5));
        QTRY_VERIFY(qobject_cast<BookPageComponents*>(rootTop()));
        const BookPageComponents::Fields& page = qobject_cast<BookPageComponents*>(rootTop())->fields();
        QCOMPARE(page.bookId, firstId);
        QCOMPARE(page.sampleLink, QString());
        QVERIFY(page.showFavourite);
        QVERIFY(loggedEvents().isEmpty());
    }

    // Top picks that never loaded give a list with nothing in it.
    void viewAllWithoutTopPicksIsEmpty() {
        auto* screen = new ViewAll(false);
        f->root->push(screen);
        QTRY_VERIFY(!screen->isLoading());
        QCOMPARE(screen->list()->count(), 0);
        QVERIFY(screen->appBar()->backButton());
    }
};

TDL_TEST_MAIN(CompactHomeTest)
#include "tst_CompactHome.moc"
