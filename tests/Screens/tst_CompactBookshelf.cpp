// The compact bookshelf against the backend double: the spinner of each full view, the content's
// precedence and filter, the title search with its events, the downloads' cards, their delete and
// "Load more", the offline view and the filter row.
#include "../Desktop/ScreenFixture.h"
#include "Components/CustomAppBar.h"
#include "Components/CustomButton.h"
#include "Components/IconTap.h"
#include "Components/LazyGrid.h"
#include "Components/TapButton.h"
#include "EmptyPanelFit.h"
#include "LogCapture.h"
#include "Model/Stored/StoredRecordAdapters.h"
#include "Providers/ConnectivityProvider.h"
#include "Providers/DownloadItemProvider.h"
#include "Providers/FavoriteItemProvider.h"
#include "Providers/HomeProvider.h"
#include "Providers/RecommendationProvider.h"
#include "Screens/Book/BookPageComponents.h"
#include "Screens/Collections/BookShelfCustomButtons.h"
#include "Screens/Collections/BookshelfComponents.h"
#include "Screens/Collections/BookshelfScreen.h"
#include "Screens/Collections/EmptyBookShelfWidget.h"
#include "Screens/Collections/VornProfileScreen.h"
#include "Screens/Home/ViewAll.h"
#include "Screens/Shell/BottomNavigationBarScreen.h"
#include "Shared/Collections/CustomReadingListDrawer.h"
#include "Shared/Home/SearchSuggestionsBooks.h"
#include "ShellDouble.h"
#include "TestEnvironment.h"
#include "UsageEventsCapture.h"
#include "Utils/AnalyticsEvents.h"
#include "Utils/UsageEvents.h"
#include "l10n/L10n.h"
#include "store/VornImpl.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using Json = nlohmann::ordered_json;
using Content = BookshelfComponents::Content;

namespace {
const QString kEmail = QStringLiteral("Demo@Tamsel.example");

// A download record (own id `id`) of the item 100 + id with the publication type ("": none).
Json entry(int id, const char* type, const char* title = "T") {
    Json item{{"o:id", 100 + id}, {"o:title", title}};
    if (*type)
        item["tamsel:publicationType"] = Json::array({Json{{"@value", type}}});
    return Json{{"o:id", id}, {"o:resource", item}};
}

std::shared_ptr<const BookInfo> storedBook(const std::string& id, const std::string& type) {
    auto record = std::make_shared<BookInfo>();
    record->id = id;
    record->title = "Book " + id;
    record->publicationType = type;
    return record;
}
} // namespace

class CompactBookshelfTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ScreenFixture> f;
    QTemporaryDir m_store;

    HomeProvider* home() { return f->providers.get<HomeProvider>(); }
    DownloadItemProvider* shelf() { return f->providers.get<DownloadItemProvider>(); }

    void setEntries(const Json& list) {
        shelf()->setDownloadItem(Model::downloadDataModelFromJson(list.dump()));
        Q_EMIT shelf()->notified();
    }

    // The compact bookshelf in the tab, past the spinner of its first full view.
    BookshelfComponents* openShelf() {
        auto* page = new BookshelfScreen();
        f->tab->push(page);
        BookshelfComponents* screen = page->component();
        if (!QTest::qWaitFor([screen] { return !screen->isBusy(); }, 3000))
            return nullptr;
        return screen;
    }

    // The item ids of the cards the list shows (built on demand: the list is scrolled to each).
    static QStringList cardIds(LazyGrid* list, int cards) {
        QStringList ids;
        for (int i = 0; i < cards; ++i) {
            list->ensureVisible(i);
            QCoreApplication::processEvents();
            auto* card = qobject_cast<SearchSuggestionsBooks*>(list->cellAt(i));
            ids << (card ? card->fields().itemId : QStringLiteral("?"));
        }
        return ids;
    }
    static QStringList shownIds(BookshelfComponents* screen) {
        return cardIds(screen->entriesList(), int(screen->shownEntries().size()));
    }
    // Starts the record of logged events afresh.
    static void forgetEvents() {
        QTest::qWait(20); // events still on their way belong to before
        AnalyticsEvents::resetForTesting();
        enableEvents();
    }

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
        ConnectivityProvider::setMonitorFactory([] {
            auto monitor = std::make_unique<FakeNetworkMonitor>();
            monitor->presetOnline(true);
            return monitor;
        });
        L10n::setPreferredLanguagesSource([] { return QStringList{QStringLiteral("en-GB")}; });
        f = std::make_unique<ScreenFixture>();
        QVERIFY(f->startScreens());
        f->providers.get<UserDataProvider>()->userDataModel->oEmail = kEmail.toStdString();
        f->providers.get<RecommendationProvider>()->recommendationList.emplace();
        enableEvents();
    }
    void cleanup() {
        f.reset();
        AnalyticsEvents::resetForTesting();
        ConnectivityProvider::setMonitorFactory({});
        L10n::setPreferredLanguagesSource({});
    }

    // ---- the offline profile ----

    // The offline profile reads the stored profile once fully shown, and writes to the debug log
    // when it stops being fully shown.
    void theOfflineProfileLogsWhenItIsNoLongerShown() {
        LogCapture log;
        auto* screen = new VornProfileScreen();
        f->tab->push(screen);
        QTRY_VERIFY(!screen->isLoading());
        QVERIFY(!log.contains(QStringLiteral("VornProfileScreen visibility not working")));
        f->tab->push(new QWidget);
        QTRY_VERIFY(log.contains(QStringLiteral("VornProfileScreen visibility not working")));
    }

    // ---- the spinner of a full view ----

    // Busy from creation; each full view shows the spinner again for a second; a page that goes
    // meanwhile is left alone.
    void eachFullViewShowsTheSpinnerForASecond() {
        setEntries(Json::array({entry(1, "book")}));
        auto* page = new BookshelfScreen();
        BookshelfComponents* screen = page->component();
        QVERIFY(screen->isBusy());
        f->tab->push(page);
        QTRY_COMPARE(screen->shownContent(), Content::Spinner);
        QElapsedTimer clock;
        clock.start();
        QTRY_VERIFY_WITH_TIMEOUT(!screen->isBusy(), 3000);
        QVERIFY(clock.elapsed() >= BookshelfComponents::busyMs - 200);
        QCOMPARE(screen->shownContent(), Content::Entries);
        // Covered, then uncovered: busy again.
        f->tab->push(new QWidget);
        QTest::qWait(50);
        f->tab->pop();
        QTRY_VERIFY(screen->isBusy());
        QCOMPARE(screen->shownContent(), Content::Spinner);
        QTRY_VERIFY_WITH_TIMEOUT(!screen->isBusy(), 3000);
        // Busy, then gone before the second ends.
        f->tab->push(new QWidget);
        QTest::qWait(50);
        f->tab->pop();
        QTRY_VERIFY(screen->isBusy());
        QPointer<BookshelfScreen> gone(page);
        f->tab->pop();
        QTRY_VERIFY(gone.isNull());
        QTest::qWait(BookshelfComponents::busyMs + 100);
    }

    // ---- the downloads ----

    // Under a kind, the messages follow the counts (which compare types exactly) and the list
    // keeps the entries whose lower-cased type holds the kind, an entry without one counting as
    // an article.
    void theListFollowsTheKind_data() {
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("content");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("shown");
        const QStringList mixed{"book", "Book", "", "article", "thesis"};
        QTest::newRow("nothing held")
            << QStringList{} << "All" << int(Content::EmptyOnline) << "" << QStringList{};
        QTest::newRow("all") << mixed << "All" << int(Content::Entries) << ""
                             << QStringList{"101", "102", "103", "104", "105"};
        QTest::newRow("books") << mixed << "Book" << int(Content::Entries) << "" << QStringList{"101", "102"};
        QTest::newRow("Livre") << mixed << "Livre" << int(Content::Entries) << ""
                               << QStringList{"101", "102"};
        QTest::newRow("articles, untyped too")
            << mixed << "Article" << int(Content::Entries) << "" << QStringList{"103", "104"};
        QTest::newRow("only Book counts no book")
            << QStringList{"Book", "article"} << "Book" << int(Content::Message) << "No book found"
            << QStringList{};
        QTest::newRow("no article") << QStringList{"book"} << "Article" << int(Content::Message)
                                    << "No article found" << QStringList{};
        QTest::newRow("untyped counts as an article")
            << QStringList{"book", ""} << "Article" << int(Content::Entries) << "" << QStringList{"102"};
    }
    void theListFollowsTheKind() {
        QFETCH(QStringList, types);
        QFETCH(QString, label);
        QFETCH(int, content);
        QFETCH(QString, message);
        QFETCH(QStringList, shown);
        Json list = Json::array();
        for (int i = 0; i < types.size(); ++i)
            list.push_back(entry(i + 1, types[i].toUtf8().constData()));
        setEntries(list);
        BookshelfComponents* screen = openShelf();
        QVERIFY(screen);
        home()->setSelectBookshelfValue(label);
        QTRY_COMPARE(int(screen->shownContent()), content);
        QCOMPARE(screen->message(), message);
        if (content == int(Content::Entries)) {
            QTRY_COMPARE(int(screen->shownEntries().size()), shown.size());
            QCOMPARE(shownIds(screen), shown);
            // Fewer than a page: the last cell is empty.
            QCOMPARE(screen->lastCell(), BookshelfComponents::LastCell::Empty);
            QCOMPARE(screen->entriesList()->count(), shown.size() + 1);
        }
    }

    // A download's card: the holder's values, the defaults of a bare item, its own position in
    // the whole list and its record's id for the delete.
    void entryCardsCarryTheirValues() {
        Json full = entry(5, "article", "Full");
        Json& item = full["o:resource"];
        item["dcterms:title"] = Json::array({Json{{"@value", "Shown title"}}});
        item["dcterms:creator"] = Json::array({Json{{"@value", "A. Writer"}}});
        item["dcterms:subject"] = Json::array({Json{{"@value", "Botany"}}});
        item["o-module-access:links"]["o:thumbnail_urls"] = Json{{"large", "http://x/l.jpg"}, {"medium", ""}};
        item["o-module-access:links"]["samples"]["original"] = "http://x/sample.pdf";
        item["o-module-access:media"]["original"] = Json{{"url", "http://x/doc.pdf"}, {"filesize", 1572864}};
        setEntries(Json::array({entry(1, "book"), entry(2, ""), full}));
        BookshelfComponents* screen = openShelf();
        QVERIFY(screen);
        home()->setSelectBookshelfValue(QStringLiteral("Article"));
        QTRY_COMPARE(screen->shownEntries(), (std::vector<std::size_t>{1, 2}));
        QCOMPARE(shownIds(screen), (QStringList{"102", "105"}));
        auto* bare = qobject_cast<SearchSuggestionsBooks*>(screen->entriesList()->cellAt(0));
        auto* card = qobject_cast<SearchSuggestionsBooks*>(screen->entriesList()->cellAt(1));
        QVERIFY(bare && card);
        QCOMPARE(bare->fields().title, QStringLiteral("Unknown"));
        QCOMPARE(bare->fields().author, QStringLiteral("Unknown"));
        QCOMPARE(bare->fields().subject, QStringLiteral("Science"));
        QCOMPARE(bare->fields().itemType, QStringLiteral("article"));
        QCOMPARE(bare->fields().sampleUrl, QString());
        QVERIFY(!bare->fields().fileUrl);
        QCOMPARE(bare->shownCover(), QStringLiteral("assets/images/article.png"));
        QCOMPARE(bare->fields().shelfIndex.value_or(-1), 1);
        QCOMPARE(bare->fields().downloadId.value_or(QString()), QStringLiteral("2"));
        QCOMPARE(card->fields().title, QStringLiteral("Shown title"));
        QCOMPARE(card->fields().author, QStringLiteral("A. Writer"));
        QCOMPARE(card->fields().subject, QStringLiteral("Botany"));
        QCOMPARE(card->fields().sizeMb, QStringLiteral("1.5"));
        QCOMPARE(card->fields().fileUrl.value_or(QString()), QStringLiteral("http://x/doc.pdf"));
        QCOMPARE(card->fields().sampleUrl, QStringLiteral("http://x/sample.pdf"));
        // The holder's cover rule: the large address although the medium one is empty.
        QCOMPARE(card->shownCover(), QStringLiteral("http://x/l.jpg"));
        QCOMPARE(card->fields().listKind.value_or(QString()), QStringLiteral("noSearch"));
        QCOMPARE(card->fields().shelfIndex.value_or(-1), 2);
        QCOMPARE(card->fields().downloadId.value_or(QString()), QStringLiteral("5"));
        QVERIFY(card->fields().isShelfCard && card->fields().showDelete);
        QCOMPARE(card->actionControl()->objectName(), QStringLiteral("delete"));
    }

    // The delete of a card under a filter removes that very download, whatever stands before it.
    void deletingAFilteredCardRemovesItsOwnDownload() {
        for (int item : {101, 102, 107, 108, 109, 110})
            f->backend.addDownload(BackendDouble::demoAccount().id, item);
        awaitTask(shelf()->getDownloadItem());
        BookshelfComponents* screen = openShelf();
        QVERIFY(screen);
        home()->setSelectBookshelfValue(QStringLiteral("Article"));
        const auto articles = std::count_if(
            shelf()->downloadItems.begin(), shelf()->downloadItems.end(),
            [](const Model::DownloadDataModel& e) { return e.oResource->publicationType() == "article"; });
        QVERIFY(articles >= 3 && std::size_t(articles) < shelf()->downloadItems.size());
        QTRY_COMPARE(int(screen->shownEntries().size()), int(articles));
        const QStringList before = shownIds(screen);
        auto* third = qobject_cast<SearchSuggestionsBooks*>(screen->entriesList()->cellAt(2));
        QVERIFY(third);
        const QString doomed = third->fields().downloadId.value_or(QString());
        QVERIFY(!doomed.isEmpty());
        awaitTask(third->tapDelete());
        QTRY_COMPARE(f->lastToast(), QStringLiteral("Book successfully removed"));
        for (const auto& e : shelf()->downloadItems)
            QVERIFY(QString::number(e.oId.value_or(0)) != doomed);
        QStringList after = before;
        after.removeAt(2);
        QTRY_COMPARE(shownIds(screen), after);
    }

    // "Load more" is offered once a page is held, asks for the held entries plus a page and
    // appends them; a spinner stands in its place meanwhile.
    void loadMoreAppendsTheNextPage() {
        for (int n = 0; n < 30; ++n)
            f->backend.addDownload(BackendDouble::demoAccount().id, 101 + n % 12);
        awaitTask(shelf()->getDownloadItem());
        QCOMPARE(int(shelf()->downloadItems.size()), BookshelfComponents::pageSize);
        BookshelfComponents* screen = openShelf();
        QVERIFY(screen);
        QTRY_COMPARE(screen->lastCell(), BookshelfComponents::LastCell::LoadMore);
        shelf()->setLoading(true);
        QTRY_COMPARE(screen->lastCell(), BookshelfComponents::LastCell::Spinner);
        shelf()->setLoading(false);
        QTRY_COMPARE(screen->lastCell(), BookshelfComponents::LastCell::LoadMore);
        const int last = screen->entriesList()->count() - 1;
        screen->entriesList()->ensureVisible(last);
        QTRY_VERIFY(screen->entriesList()->cellAt(last));
        auto* more =
            screen->entriesList()->cellAt(last)->findChild<TapButton*>(QStringLiteral("loadMoreButton"));
        QVERIFY(more);
        const auto first = shelf()->downloadItems.front().oId;
        f->backend.clearRequests();
        more->tap();
        QTRY_COMPARE(int(shelf()->downloadItems.size()), 30);
        QCOMPARE(shelf()->downloadItems.front().oId, first);
        QVERIFY(!shelf()->isLoading);
        QTRY_COMPARE(int(screen->shownEntries().size()), 30);
    }

    // ---- the title search ----

    // The field's text decides at the next drawing: never submitted says "No data found"; then
    // the kind's results or its message.
    void searchShowsTheKindsResults() {
        for (int item : {101, 102, 107, 108, 109})
            f->backend.addDownload(BackendDouble::demoAccount().id, item);
        awaitTask(shelf()->getDownloadItem());
        BookshelfComponents* screen = openShelf();
        QVERIFY(screen);
        QTRY_COMPARE(screen->shownContent(), Content::Entries);
        screen->searchField()->setText(QStringLiteral("zzz"));
        QTest::qWait(50);
        QCOMPARE(screen->shownContent(), Content::Entries); // typing alone redraws nothing
        home()->setSelectBookshelfValue(QStringLiteral("All"));
        QTRY_COMPARE(screen->message(), QStringLiteral("No data found"));
        QTest::keyClick(screen->searchField(), Qt::Key_Return);
        QCOMPARE(screen->message(), QStringLiteral("No data found"));
        QVERIFY(shelf()->searchAllItems && shelf()->searchAllItems->empty());

        screen->searchField()->setText(QStringLiteral("a"));
        screen->submit(QStringLiteral("a"));
        QCOMPARE(screen->shownContent(), Content::Results);
        QCOMPARE(int(screen->shownResults().size()), int(shelf()->searchAllItems->size()));
        home()->setSelectBookshelfValue(QStringLiteral("Article"));
        QTRY_COMPARE(int(screen->shownResults().size()), int(shelf()->searchArticleItems->size()));
        auto* card = qobject_cast<SearchSuggestionsBooks*>(screen->resultsList()->cellAt(0));
        QVERIFY(card);
        QVERIFY(!card->fields().isShelfCard);
        QCOMPARE(card->fields().itemId, shelf()->searchArticleBookId(0));
        // A search with no book among its results.
        shelf()->searchBookItems->clear();
        home()->setSelectBookshelfValue(QStringLiteral("Book"));
        QTRY_COMPARE(screen->message(), QStringLiteral("No book found"));
        // An emptied field shows the list again at the next drawing.
        screen->searchField()->clear();
        home()->setSelectBookshelfValue(QStringLiteral("All"));
        QTRY_COMPARE(screen->shownContent(), Content::Entries);
    }

    // Each time the list is built, every entry it shows logs "tdl_click" with the title and
    // author of its item ("Unknown" when absent) and no click type; the other entries log nothing.
    void buildingTheListLogsEveryShownEntry_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("logged"); // "title|author"
        QTest::newRow("Book") << "Book" << QStringList{"Cell Biology|A. Writer", "Unknown|Unknown"};
        QTest::newRow("Article") << "Article" << QStringList{"Unknown|Unknown"};
        QTest::newRow("All") << "All"
                             << QStringList{"Cell Biology|A. Writer", "Unknown|Unknown", "Unknown|Unknown"};
    }
    void buildingTheListLogsEveryShownEntry() {
        QFETCH(QString, label);
        QFETCH(QStringList, logged);
        Json described = entry(1, "book");
        described["o:resource"]["dcterms:title"] = Json::array({Json{{"@value", "Cell Biology"}}});
        described["o:resource"]["dcterms:creator"] = Json::array({Json{{"@value", "A. Writer"}}});
        setEntries(Json::array({described, entry(2, "article"), entry(3, "book")}));
        home()->setSelectBookshelfValue(label);
        forgetEvents(); // those the screens of earlier tests still had on their way
        BookshelfComponents* screen = openShelf();
        QVERIFY(screen);
        QCOMPARE(screen->shownContent(), Content::Entries);
        for (int build = 0; build < 2; ++build) {
            const QList<AnalyticsEvents::Event> events = loggedEvents();
            QStringList shown;
            for (const AnalyticsEvents::Event& event : events) {
                QCOMPARE(event.name, QStringLiteral("tdl_click"));
                QCOMPARE(event.parameters.value("screen_location").toString(), QStringLiteral("Bookshelf"));
                QCOMPARE(event.parameters.value("USER_ID_2").toString(), UsageEvents::emailToSha256(kEmail));
                QVERIFY(!event.parameters.contains("click_type"));
                shown << event.parameters.value("title_name").toString() + QLatin1Char('|') +
                             event.parameters.value("title_author").toString();
            }
            QCOMPARE(shown, logged);
            // Built again: logged again.
            forgetEvents();
            Q_EMIT shelf()->notified();
        }
    }

    // A submission logs "tdl_search" after setting the user id; an empty one does nothing.
    void submitLogsTheSearch() {
        setEntries(Json::array({entry(1, "book", "Cell biology"), entry(2, "article", "Malaria")}));
        BookshelfComponents* screen = openShelf();
        QVERIFY(screen);
        forgetEvents(); // those of the listed entries
        screen->submit(QString());
        QVERIFY(!shelf()->searchAllItems);
        QVERIFY(loggedEvents().isEmpty());
        home()->setSelectBookshelfValue(QStringLiteral("Livre"));
        screen->searchField()->setText(QStringLiteral("cell"));
        QTest::keyClick(screen->searchField(), Qt::Key_Return);
        QCOMPARE(screen->shownContent(), Content::Results);
        QCOMPARE(int(shelf()->searchBookItems->size()), 1);
        const QList<AnalyticsEvents::Event> events = loggedEvents();
        QCOMPARE(eventNames(events), QStringList{"tdl_search"});
        QCOMPARE(events[0].parameters.value("search_term").toString(), QStringLiteral("cell"));
        QCOMPARE(events[0].parameters.value("search_type").toString(), QStringLiteral("book"));
        QCOMPARE(events[0].parameters.value("screen_location").toString(), QStringLiteral("Bookshelf"));
        QCOMPARE(events[0].parameters.value("USER_ID_2").toString(), UsageEvents::emailToSha256(kEmail));
        QVERIFY(AnalyticsEvents::calls().contains(QStringLiteral("setUserId ") +
                                                  QString::number(BackendDouble::demoAccount().id)));
    }

    // A result opens the compact book page on the root navigator with its values, then logs
    // "tdl_click" with the kind.
    void aResultOpensItsPageThenLogs() {
        Json book = entry(1, "book", "Cell biology");
        book["o:resource"]["dcterms:title"] = Json::array({Json{{"@value", "Cell Biology"}}});
        book["o:resource"]["dcterms:creator"] = Json::array({Json{{"@value", "A. Writer"}}});
        setEntries(Json::array({entry(2, "article", "Cell walls"), book}));
        BookshelfComponents* screen = openShelf();
        QVERIFY(screen);
        home()->setSelectBookshelfValue(QStringLiteral("Book"));
        screen->searchField()->setText(QStringLiteral("cell"));
        forgetEvents(); // those of the listed entries
        screen->submit(QStringLiteral("cell"));
        QCOMPARE(eventNames(loggedEvents()), QStringList{"tdl_search"});
        forgetEvents();
        QTRY_VERIFY(screen->resultsList()->cellAt(0));
        auto* card = qobject_cast<SearchSuggestionsBooks*>(screen->resultsList()->cellAt(0));
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() / 2, card->height() - 5));
        auto* page = f->top<BookPageComponents>(f->root);
        QVERIFY(page);
        QCOMPARE(page->fields().bookId, QStringLiteral("101"));
        QCOMPARE(page->fields().bookTitle, QStringLiteral("Cell Biology"));
        QCOMPARE(page->fields().publicationType, QStringLiteral("book"));
        QCOMPARE(page->fields().bookSubjects, QStringLiteral("Science"));
        QCOMPARE(page->fields().sampleLink, QString());
        const QList<AnalyticsEvents::Event> events = loggedEvents();
        QCOMPARE(eventNames(events), QStringList{"tdl_click"});
        QCOMPARE(events[0].parameters.value("click_type").toString(), QStringLiteral("book"));
        QCOMPARE(events[0].parameters.value("title_name").toString(), QStringLiteral("Cell Biology"));
        QCOMPARE(events[0].parameters.value("title_author").toString(), QStringLiteral("A. Writer"));
        QCOMPARE(events[0].parameters.value("screen_location").toString(), QStringLiteral("Bookshelf"));
    }

    // ---- without a connection ----

    // Offline: no search field, the bar without its menu, and the stored books of the kind (or
    // the offline panel); back online, the downloads again.
    void offlineShowsTheStoredBooks() {
        setEntries(Json::array({entry(1, "book")}));
        home()->storedBooks = {storedBook("7", "book"), storedBook("8", ""), storedBook("9", "Article")};
        BookshelfComponents* screen = openShelf();
        QVERIFY(screen);
        QVERIFY(screen->searchShown());
        QVERIFY(screen->appBar()->menuButton());
        FakeNetworkMonitor::current->setOnline(false);
        QTRY_COMPARE(screen->shownContent(), Content::Stored);
        QVERIFY(!screen->searchShown());
        QVERIFY(!screen->appBar()->menuButton());
        QCOMPARE(screen->storedIds(), (QStringList{"7", "8", "9"}));
        home()->setSelectBookshelfValue(QStringLiteral("Article"));
        QTRY_COMPARE(screen->storedIds(), (QStringList{"8", "9"}));
        home()->storedBooks.clear();
        Q_EMIT home()->notified();
        QTRY_COMPARE(screen->shownContent(), Content::EmptyOffline);
        FakeNetworkMonitor::current->setOnline(true);
        QTRY_COMPARE(screen->message(), QStringLiteral("No article found"));
        QVERIFY(screen->searchShown());
        QVERIFY(screen->appBar()->menuButton());
        // The menu opens the reading-list drawer.
        auto* page = qobject_cast<BookshelfScreen*>(f->tab->currentPage());
        QVERIFY(page && !page->drawer()->isOpen());
        screen->appBar()->menuButton()->click();
        QTRY_VERIFY(page->drawer()->isOpen());
    }

    // ---- the filter row ----

    // The third button is chosen at creation and the stored label is left as it was, also after
    // a resize; a tap stores its label.
    void filterRowKeepsTheStoredLabel_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("French") << "fr-FR" << QStringList{"Livre", "Article", "Toute"};
        QTest::newRow("English") << "en-GB" << QStringList{"Book", "Article", "All"};
    }
    void filterRowKeepsTheStoredLabel() {
        QFETCH(QString, language);
        QFETCH(QStringList, labels);
        L10n::setPreferredLanguagesSource([language] { return QStringList{language}; });
        home()->setSelectBookshelfValue(QStringLiteral("Article"));
        BookshelfComponents* screen = openShelf();
        QVERIFY(screen);
        BookShelfCustomButtons* buttons = screen->filterButtons();
        QCOMPARE(buttons->labels(), labels);
        QCOMPARE(buttons->selectedIndex(), 2);
        QCOMPARE(home()->selectBookshelfValue, QStringLiteral("Article"));
        buttons->button(0)->click();
        QCOMPARE(home()->selectBookshelfValue, labels.at(0));
        QCOMPARE(home()->currentBookshelfChoice(), QStringLiteral("book"));
        f->window.resize(1000, 700);
        QTest::qWait(100);
        QCOMPARE(buttons->selectedIndex(), 0);
        QCOMPARE(home()->selectBookshelfValue, labels.at(0));
    }

    // ---- the empty panel ----

    // In a wide, short window the picture shrinks into its share: the panel's text and button
    // stay inside it and the picture is drawn whole.
    void theEmptyPanelFitsAWideWindow_data() {
        QTest::addColumn<bool>("offline");
        QTest::newRow("online") << false;
        QTest::newRow("offline") << true;
    }
    void theEmptyPanelFitsAWideWindow() {
        QFETCH(bool, offline);
        checkEmptyPanelFitsAWideWindow(new EmptyBookShelfWidget(offline), [](EmptyBookShelfWidget* panel) {
            QList<const QWidget*> parts{panel->messageLabel()};
            if (panel->downloadButton())
                parts << panel->downloadButton();
            return parts;
        });
    }

    // Online, the empty panel's button opens every top pick over the whole window.
    void theEmptyPanelOpensTheTopPicks() {
        setEntries(Json::array());
        BookshelfComponents* screen = openShelf();
        QVERIFY(screen);
        QTRY_COMPARE(screen->shownContent(), Content::EmptyOnline);
        CustomButton* download = nullptr;
        for (EmptyBookShelfWidget* panel : screen->findChildren<EmptyBookShelfWidget*>())
            if (panel->isVisible())
                download = panel->downloadButton();
        QVERIFY(download);
        download->tap();
        auto* list = qobject_cast<ViewAll*>(f->root->currentPage());
        QVERIFY(list);
        QVERIFY(!list->showRecommendations());
    }

    // ---- in the shell ----

    // Online, the compact shell's Bookshelf tab opens this page.
    void theShellsBookshelfTabIsThisPage() {
        auto* shell = new BottomNavigationBarScreen();
        f->root->push(shell);
        shell->switchToBookshelfTab();
        QTRY_VERIFY(qobject_cast<Navigator*>(shell->page(1)));
        auto* tab = qobject_cast<Navigator*>(shell->page(1));
        QTRY_VERIFY(qobject_cast<BookshelfScreen*>(tab->currentPage()));
    }
};

TDL_TEST_MAIN(CompactBookshelfTest)
#include "tst_CompactBookshelf.moc"
