// The compact favourites against the backend double: the reload on each full view, the content's
// precedence in browse and search mode, the catalogue search with its events, the cards' taps and
// removals, the filter row and the empty panel.
#include "../Desktop/ScreenFixture.h"
#include "Components/CustomButton.h"
#include "Components/LazyGrid.h"
#include "Components/TapButton.h"
#include "EmptyPanelFit.h"
#include "Providers/HomeProvider.h"
#include "Providers/RecommendationProvider.h"
#include "Providers/SearchItemProvider.h"
#include "Providers/UserDataProvider.h"
#include "Screens/Book/BookPageComponents.h"
#include "Screens/Collections/FavoriteWidgetForEmptyScreen.h"
#include "Screens/Collections/FavouriteComponents.h"
#include "Screens/Collections/FavouriteCustomButtons.h"
#include "Screens/Collections/FavouriteScreen.h"
#include "Screens/Home/ViewAll.h"
#include "Screens/Shell/BottomNavigationBarScreen.h"
#include "Screens/Shell/LoadingScreen.h"
#include "Shared/Home/SearchSuggestionsBooks.h"
#include "TestEnvironment.h"
#include "UsageEventsCapture.h"
#include "Utils/AnalyticsEvents.h"
#include "Utils/UsageEvents.h"
#include "l10n/L10n.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {
// The user's email as the tests set it on the user data model; every logged event is expected to
// carry emailToSha256 of exactly this string as USER_ID_2.
const QString kEmail = QStringLiteral("Demo@Tamsel.example");
// Catalogue ids. The tests expect the double's catalogue to treat 102 as a book (the Book filter
// keeps it, its card shows cover-102.jpg) and 108 as an article (the placeholder cover).
constexpr int kBook = 102;
constexpr int kArticle = 108;

} // namespace

// Each test gets a fresh fixture from init and loses it in cleanup, so no provider state, backend
// record or request count carries over between tests.
class CompactFavouritesTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ScreenFixture> f;

    // Each shorthand asks the fixture's provider registry again on every call, so it always
    // reaches the providers of the fixture built in the current init.
    HomeProvider* home() { return f->providers.get<HomeProvider>(); }
    FavoriteItemProvider* favourites() { return f->providers.get<FavoriteItemProvider>(); }
    SearchItemProvider* search() { return f->providers.get<SearchItemProvider>(); }
    RecommendationProvider* recommendations() { return f->providers.get<RecommendationProvider>(); }
    // The page on top of the root navigator; tests read it after a tap to see which page was
    // pushed there.
    QWidget* rootTop() const { return f->root->currentPage(); }

    // Stores a "bookmarking" annotation for the demo account on the given catalogue item in the
    // backend double and returns the double's id for that record, which the card later carries as
    // its itemId.
    int addFavourite(int item) {
        return f->backend.addAnnotation(BackendDouble::demoAccount().id, QStringLiteral("bookmarking"), "1",
                                        "fav", {item});
    }

    // The page in the tab, past its first reload (the recommendations loaded, so no restart).
    FavouriteComponents* openFavourites() {
        // Recommendations are fetched first because, without them, the page leaves the work to the
        // restart and keeps its spinner, as withoutRecommendationsOnlyTheRestartRuns shows.
        awaitTask(recommendations()->fetchRecommendations());
        auto* screen = new FavouriteScreen();
        f->tab->push(screen);
        FavouriteComponents* page = screen->component();
        // Waits up to 3000 ms for the first reload to end; on timeout it returns nullptr so each
        // caller's QVERIFY(page) fails instead of testing a page still loading.
        if (!QTest::qWaitFor([page] { return !page->isLoading(); }, 3000))
            return nullptr;
        return page;
    }

    // The catalogue ids of the favourite cards shown.
    QStringList favouriteItems(FavouriteComponents* page) {
        // Each shown index is looked up in the holder's list. An index past its size is reported
        // as "gone", so a stale view shows up as a mismatch rather than an out-of-range read; a
        // record with no OID gives an empty string.
        QStringList ids;
        // The page may not have caught up with the holder yet.
        for (std::size_t index : page->shownFavourites())
            ids << (index < favourites()->_favoriteItemList.size()
                        ? favourites()->getItemOID(int(index)).value_or(QString())
                        : QStringLiteral("gone"));
        return ids;
    }

private Q_SLOTS:
    void init() {
        // The fixture is built before any provider is reached. startScreens must succeed, since
        // every provider lookup below goes through it.
        f = std::make_unique<ScreenFixture>();
        f->backend.catalogue.addShelf(48);
        QVERIFY(f->startScreens());
        f->providers.get<UserDataProvider>()->userDataModel->oEmail = kEmail.toStdString();
        // The recommendation service reads and writes the fixture's cache, so cached
        // recommendations die with the fixture.
        recommendations()->recommendationService.cache = &f->cache;
        // Every test starts on the "All" filter; rows that filter set their own label after
        // opening the page.
        home()->setSelectFavFilterValue(QStringLiteral("All"));
        enableEvents();
    }
    void cleanup() {
        // The fixture goes first. The analytics log and the language source are static and outlive
        // it, so they are reset by hand or they would leak into the next test.
        f.reset();
        AnalyticsEvents::resetForTesting();
        L10n::setPreferredLanguagesSource({});
    }

    // ---- reload rule ----

    // Each full view reloads the favourites behind the spinner; covering the page and uncovering
    // it reloads again.
    void eachFullViewReloads() {
        addFavourite(kBook);
        FavouriteComponents* page = openFavourites();
        QVERIFY(page);
        QCOMPARE(favourites()->_favoriteItemList.size(), std::size_t(1));
        QCOMPARE(page->shownContent(), FavouriteComponents::Content::Favourites);
        // Opening the page ran its first reload, so the double has seen at least one annotations
        // request.
        QVERIFY(f->requestsTo("/api/annotations") >= 1);
        f->tab->push(new QWidget);
        // The spy is made only after the cover is pushed, so the count reflects only what happens
        // while covered and after uncovering.
        QSignalSpy reloads(favourites(), &FavoriteItemProvider::notified);
        // Gives a reload 50 ms in which to start if covering wrongly triggered one; the count must
        // stay 0.
        QTest::qWait(50);
        QCOMPARE(reloads.count(), 0); // covered: nothing
        f->tab->pop();
        QTRY_VERIFY(reloads.count() >= 2); // the loader set, then cleared
        QTRY_VERIFY(!page->isLoading());
        QCOMPARE(page->shownContent(), FavouriteComponents::Content::Favourites);
    }

    // Online without recommendations the page leaves the restart to the tab's rule: it reloads
    // nothing and keeps its spinner; in the shell the loading screen takes the shell's place.
    void withoutRecommendationsOnlyTheRestartRuns() {
        auto* screen = new FavouriteScreen();
        f->tab->push(screen);
        // No recommendations were fetched, so after 200 ms the page must still be loading and must
        // not have asked for annotations.
        QTest::qWait(200);
        QVERIFY(screen->component()->isLoading());
        QCOMPARE(f->requestsTo("/api/annotations"), 0);
        QCOMPARE(screen->component()->shownContent(), FavouriteComponents::Content::Spinner);

        auto* shell = new BottomNavigationBarScreen();
        // A guarded pointer becomes null when the shell is deleted, which is how the test sees the
        // loading screen take the shell's place.
        QPointer<BottomNavigationBarScreen> first(shell);
        f->root->push(shell);
        // Index 2 is the Favorites tab, as theShellsFavouritesTab checks.
        shell->setCurrentIndex(2);
        QTRY_VERIFY(first.isNull());
        // Either the loading screen is on top, or the recommendations arrived in the meantime and
        // the restart had nothing to wait for.
        QVERIFY(qobject_cast<LoadingScreen*>(rootTop()) || recommendations()->recommendationList.has_value());
    }

    // ---- browse mode ----

    void browseContent_data() {
        // Columns: the items favourited before opening, the filter label set afterwards, a
        // response code forced on the holder, the expected content as an int, the expected empty
        // text and the expected catalogue ids in shown order.
        QTest::addColumn<QList<int>>("items");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("content");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("shown");
        using C = FavouriteComponents::Content;
        // With no favourites at all, the empty panel shows and the empty text stays blank.
        QTest::newRow("none") << QList<int>{} << "All" << 200 << int(C::EmptyPanel) << "" << QStringList{};
        // Both items are shown with the later-added article first: added 102 then 108, shown
        // "108", "102".
        QTest::newRow("all") << QList<int>{kBook, kArticle} << "All" << 200 << int(C::Favourites) << ""
                             << QStringList{"108", "102"};
        QTest::newRow("books") << QList<int>{kBook, kArticle} << "Book" << 200 << int(C::Favourites) << ""
                               << QStringList{"102"};
        // "Livre" is the French Book label, and it filters exactly as "Book" does; the stored
        // label is matched in either language.
        QTest::newRow("French books") << QList<int>{kBook, kArticle} << "Livre" << 200 << int(C::Favourites)
                                      << "" << QStringList{"102"};
        QTest::newRow("articles") << QList<int>{kBook, kArticle} << "Article" << 200 << int(C::Favourites)
                                  << "" << QStringList{"108"};
        // Favourites exist but none match the filter, so the text for the filter shows, not the
        // panel. The panel is kept for having no favourites at all.
        QTest::newRow("only articles, on Book")
            << QList<int>{kArticle} << "Book" << 200 << int(C::EmptyText) << "No book found" << QStringList{};
        QTest::newRow("only books, on Article") << QList<int>{kBook} << "Article" << 200 << int(C::EmptyText)
                                                << "No article found" << QStringList{};
        // A 401 set as the last response code yields the empty panel even though a book favourite
        // is held.
        QTest::newRow("last fetch refused")
            << QList<int>{kBook} << "All" << 401 << int(C::EmptyPanel) << "" << QStringList{};
    }
    void browseContent() {
        QFETCH(QList<int>, items);
        QFETCH(QString, label);
        QFETCH(int, status);
        QFETCH(int, content);
        QFETCH(QString, text);
        QFETCH(QStringList, shown);
        for (int item : items)
            addFavourite(item);
        FavouriteComponents* page = openFavourites();
        QVERIFY(page);
        // The filter changes after the page has loaded, so the page must follow the stored value,
        // not only read it at start.
        home()->setSelectFavFilterValue(label);
        if (status != 200)
            favourites()->setResponseCode(status);
        // Compared as ints because the data column stores the enum that way; QTRY waits for the
        // page to react to the filter.
        QTRY_COMPARE(int(page->shownContent()), content);
        QCOMPARE(page->emptyText(), text);
        // Ids are only compared when favourites show; the other contents keep no list to compare.
        if (content == int(FavouriteComponents::Content::Favourites))
            QTRY_COMPARE(favouriteItems(page), shown);
    }

    // The holder at work shows the spinner in browse mode.
    void browseShowsTheSpinnerWhileTheHolderWorks() {
        addFavourite(kBook);
        FavouriteComponents* page = openFavourites();
        QVERIFY(page);
        // The next annotations answer is an empty list delayed by 300 ms, leaving time to see the
        // spinner before the holder finishes.
        f->backend.setOverride(QStringLiteral("annotations"), DoubleAnswer::json(200, "[]").after(300), 1);
        // The reading task is kept but not awaited yet, so the page is checked while the holder is
        // still working.
        auto reading = favourites()->getFavoriteItemList(true);
        QTRY_COMPARE(page->shownContent(), FavouriteComponents::Content::Spinner);
        awaitTask(std::move(reading));
        // The delayed empty answer leaves no favourites, so the spinner gives way to the empty
        // panel.
        QTRY_COMPARE(page->shownContent(), FavouriteComponents::Content::EmptyPanel);
    }

    // A favourite's card: the record's own id (its heart removes by it), the article's placeholder,
    // the book's thumbnail; a tap opens the catalogue item's page without "Favorite", then logs.
    void favouriteCardsOpenTheItemThenLog() {
        addFavourite(kBook);
        // The record id returned here is what the article card must carry, not the catalogue id
        // 108.
        const int article = addFavourite(kArticle);
        FavouriteComponents* page = openFavourites();
        QVERIFY(page);
        // Waiting for the second cell ensures both cards are built before cells 0 and 1 are cast.
        QTRY_VERIFY(page->favouritesList()->cellAt(1));
        // Cell 0 is the article because the later-added favourite comes first.
        auto* articleCard = qobject_cast<SearchSuggestionsBooks*>(page->favouritesList()->cellAt(0));
        auto* bookCard = qobject_cast<SearchSuggestionsBooks*>(page->favouritesList()->cellAt(1));
        QVERIFY(articleCard && bookCard);
        QCOMPARE(articleCard->fields().itemId, QString::number(article));
        QVERIFY(articleCard->fields().isFavouriteList && articleCard->fields().isFavourite);
        QCOMPARE(articleCard->shownCover(), QStringLiteral("assets/images/article.png"));
        QVERIFY(bookCard->shownCover().endsWith(QStringLiteral("cover-102.jpg")));

        // The click lands at the card's horizontal centre, 5 px above its bottom edge.
        QTest::mouseClick(bookCard, Qt::LeftButton, {},
                          QPoint(bookCard->width() / 2, bookCard->height() - 5));
        auto* bookPage = qobject_cast<BookPageComponents*>(rootTop());
        QVERIFY(bookPage);
        QCOMPARE(bookPage->fields().bookId, QString::number(kBook));
        // A page opened from a favourite card has both favourite flags off; a page opened from a
        // search result sets showFavourite.
        QVERIFY(!bookPage->fields().showFavourite && !bookPage->fields().testFavourite);
        const QList<AnalyticsEvents::Event> events = loggedEvents();
        QCOMPARE(eventNames(events), QStringList{"tdl_click"});
        // A favourite tap logs no click_type; a result tap logs the filter as its click type.
        QVERIFY(!events[0].parameters.contains(QStringLiteral("click_type")));
        QCOMPARE(events[0].parameters.value("title_name").toString(), bookPage->fields().bookTitle);
        QCOMPARE(events[0].parameters.value("screen_location").toString(), QStringLiteral("Favorite"));
        QCOMPARE(events[0].parameters.value("USER_ID_2").toString(), UsageEvents::emailToSha256(kEmail));
        // The book page is popped so the favourites page is back on top before the heart is
        // tapped.
        f->root->pop();

        // The heart removes the article; the list follows.
        awaitTask(articleCard->tapHeart());
        QTRY_COMPARE(f->lastToast(), QStringLiteral("Marked as Unfavorite"));
        QTRY_COMPARE(favouriteItems(page), QStringList{"102"});
    }

    // The list left behind while another content shows never reads past the holder's records.
    void aHiddenListOutlivesItsRecords() {
        addFavourite(kBook);
        addFavourite(kArticle);
        FavouriteComponents* page = openFavourites();
        QVERIFY(page);
        QTRY_VERIFY(page->favouritesList()->cellAt(1));
        // Only the holder is emptied; the backend still keeps both annotations, which the reload
        // below brings back.
        favourites()->setFavoriteItemList({});
        QTRY_COMPARE(page->shownContent(), FavouriteComponents::Content::EmptyPanel);
        // The resize and the refresh make the hidden grid lay out and rebuild its cells while the
        // holder is empty. This is where it must not read records that no longer exist.
        f->window.resize(1000, 700);
        QTest::qWait(50);
        page->favouritesList()->refresh();
        QTest::qWait(50);
        // The backend still holds both.
        awaitTask(favourites()->getFavoriteItemList(true));
        QTRY_COMPARE(favouriteItems(page), (QStringList{"108", "102"}));
    }

    // A favourite whose item carries no values opens with the defaults; its event says "unknown".
    void aFavouriteWithoutValuesUsesTheDefaults() {
        FavouriteComponents* page = openFavourites();
        QVERIFY(page);
        // A record made by hand with only its id set, placed straight in the holder without going
        // through the backend.
        Model::GetFavoriteItemModel record;
        record.oId = 900;
        favourites()->setFavoriteItemList({record});
        QTRY_COMPARE(page->shownFavourites().size(), std::size_t(1));
        // Opens by position in the shown list; index 0 is this only record.
        page->openFavourite(0);
        auto* bookPage = qobject_cast<BookPageComponents*>(rootTop());
        QVERIFY(bookPage);
        QCOMPARE(bookPage->fields().bookTitle, QStringLiteral("Unknown"));
        // A missing type falls back to article, with the article placeholder as thumbnail and no
        // link.
        QCOMPARE(bookPage->fields().publicationType, QStringLiteral("article"));
        QCOMPARE(bookPage->fields().thumbnail, QStringLiteral("assets/images/article.png"));
        QVERIFY(!bookPage->fields().link.has_value());
        const QList<AnalyticsEvents::Event> events = loggedEvents();
        QCOMPARE(events.size(), 1);
        // The event uses lowercase "unknown" for both title and author, while the page shows
        // "Unknown" as the title.
        QCOMPARE(events[0].parameters.value("title_name").toString(), QStringLiteral("unknown"));
        QCOMPARE(events[0].parameters.value("title_author").toString(), QStringLiteral("unknown"));
    }

    // ---- search mode ----

    void searchContent_data() {
        // Columns: the filter label, the ids loaded into the all, book and article result lists,
        // whether the search loader is on, the expected content and the expected empty text.
        QTest::addColumn<QString>("label");
        QTest::addColumn<QList<int>>("all");
        QTest::addColumn<QList<int>>("books");
        QTest::addColumn<QList<int>>("articles");
        QTest::addColumn<bool>("loader");
        QTest::addColumn<int>("content");
        QTest::addColumn<QString>("text");
        using C = FavouriteComponents::Content;
        const QList<int> none;
        // With every list empty under "All", the text is "No data found".
        QTest::newRow("nothing yet") << "All" << none << none << none << false << int(C::EmptyText)
                                     << "No data found";
        // Under "Book" only the book list counts, so a filled all list does not prevent "No book
        // found".
        QTest::newRow("no book") << "Book" << QList<int>{kArticle} << none << QList<int>{kArticle} << false
                                 << int(C::EmptyText) << "No book found";
        QTest::newRow("no article") << "Article" << QList<int>{kBook} << QList<int>{kBook} << none << false
                                    << int(C::EmptyText) << "No article found";
        // Under "Article" the single article gives results, and shownResults is expected to be
        // {0}.
        QTest::newRow("results") << "Article" << QList<int>{kBook, kArticle} << QList<int>{kBook}
                                 << QList<int>{kArticle} << false << int(C::Results) << "";
        // The loader on takes precedence over a filled list and shows the spinner.
        QTest::newRow("searching") << "All" << QList<int>{kBook} << none << none << true << int(C::Spinner)
                                   << "";
    }
    // Text in the field, submitted or not, brings the results of the last search.
    void searchContent() {
        QFETCH(QString, label);
        QFETCH(QList<int>, all);
        QFETCH(QList<int>, books);
        QFETCH(QList<int>, articles);
        QFETCH(bool, loader);
        QFETCH(int, content);
        QFETCH(QString, text);
        // A favourite exists so that clearing the field at the end has favourites to return to.
        addFavourite(kBook);
        FavouriteComponents* page = openFavourites();
        QVERIFY(page);
        // Builds search models by parsing the double's JSON for the given ids, as a real answer
        // would be parsed.
        auto items = [this](const QList<int>& ids) {
            return Model::searchItemModelFromJson(f->backend.itemsJson(ids).dump());
        };
        search()->setSearchedItemList(items(all));
        search()->setSearchedBookItemList(items(books));
        search()->setSearchedArticleItemList(items(articles));
        search()->setLoader(loader);
        home()->setSelectFavFilterValue(label);
        // The text is set but never submitted; the page's content must follow the field's text
        // alone.
        page->searchField()->setText(QStringLiteral("typed, not sent"));
        QTRY_COMPARE(int(page->shownContent()), content);
        QCOMPARE(page->emptyText(), text);
        if (content == int(FavouriteComponents::Content::Results))
            QCOMPARE(page->shownResults(), std::vector<std::size_t>{0});
        // The loader is turned off before the field is cleared; otherwise the "searching" row
        // would keep the spinner.
        search()->setLoader(false);
        // An empty field goes back to the favourites.
        home()->setSelectFavFilterValue(QStringLiteral("All"));
        page->searchField()->clear();
        QTRY_COMPARE(page->shownContent(), FavouriteComponents::Content::Favourites);
    }

    // A submission runs the three catalogue searches, reloads the favourites after each and logs
    // one "tdl_search"; an empty one does nothing.
    void submitSearchesTheCatalogueThenLogs() {
        FavouriteComponents* page = openFavourites();
        QVERIFY(page);
        // Requests are cleared so the later count of three covers only the submission.
        f->backend.clearRequests();
        page->searchField()->setText(QString());
        // Return on an empty field must send no item request and log nothing.
        QTest::keyClick(page->searchField(), Qt::Key_Return);
        QTest::qWait(50);
        QCOMPARE(f->requestsTo("/api/items"), 0);
        QVERIFY(loggedEvents().isEmpty());
        // With the Book filter stored, the event's search_type is expected as "book".
        home()->setSelectFavFilterValue(QStringLiteral("Book"));
        page->searchField()->setText(QStringLiteral("Tamsel"));
        // The spy is made before submitting so it counts the favourites reloads that follow each
        // of the three searches.
        QSignalSpy favouriteNotices(favourites(), &FavoriteItemProvider::notified);
        awaitTask(page->submit(QStringLiteral("Tamsel")));
        QCOMPARE(f->requestsTo("/api/items"), 3);
        QVERIFY(favouriteNotices.count() >= 6); // three reloads, each setting and clearing the loader
        QVERIFY(!search()->searchedItemList.empty());
        const QList<AnalyticsEvents::Event> events = loggedEvents();
        QCOMPARE(eventNames(events), QStringList{"tdl_search"});
        QCOMPARE(events[0].parameters.value("search_term").toString(), QStringLiteral("Tamsel"));
        QCOMPARE(events[0].parameters.value("search_type").toString(), QStringLiteral("book"));
        QCOMPARE(events[0].parameters.value("screen_location").toString(), QStringLiteral("Favorite"));
        QCOMPARE(events[0].parameters.value("USER_ID_2").toString(), UsageEvents::emailToSha256(kEmail));
        // The analytics user id is set from the demo account's numeric id, separately from the
        // hashed email parameter.
        QVERIFY(AnalyticsEvents::calls().contains(QStringLiteral("setUserId ") +
                                                  QString::number(BackendDouble::demoAccount().id)));
        QTRY_COMPARE(page->shownContent(), FavouriteComponents::Content::Results);
    }

    // A result opens its page, then logs the choice as its click type; "Load more" appends.
    void resultsOpenThenLogAndLoadMore() {
        FavouriteComponents* page = openFavourites();
        QVERIFY(page);
        page->searchField()->setText(QStringLiteral("Tamsel"));
        awaitTask(page->submit(QStringLiteral("Tamsel")));
        QTRY_COMPARE(page->shownContent(), FavouriteComponents::Content::Results);
        QTRY_VERIFY(page->resultsList()->cellAt(0));
        auto* card = qobject_cast<SearchSuggestionsBooks*>(page->resultsList()->cellAt(0));
        QVERIFY(card);
        // The search's event is out before the click's are counted.
        QTRY_COMPARE(eventNames(AnalyticsEvents::loggedEvents()), QStringList{"tdl_search"});
        AnalyticsEvents::resetForTesting();
        // Events are enabled again after the reset, as init does.
        enableEvents();
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() / 2, card->height() - 5));
        auto* bookPage = qobject_cast<BookPageComponents*>(rootTop());
        QVERIFY(bookPage);
        QCOMPARE(bookPage->fields().bookId, card->fields().itemId);
        // A page opened from a result shows the favourite control, unlike one opened from a
        // favourite card.
        QVERIFY(bookPage->fields().showFavourite);
        const QList<AnalyticsEvents::Event> events = loggedEvents();
        QCOMPARE(eventNames(events), QStringList{"tdl_click"});
        // The click type is "all" because init left the stored filter on "All".
        QCOMPARE(events[0].parameters.value("click_type").toString(), QStringLiteral("all"));
        QCOMPARE(events[0].parameters.value("screen_location").toString(), QStringLiteral("Favorite"));
        f->root->pop();

        const std::size_t before = search()->searchedItemList.size();
        QTRY_VERIFY(page->loadMoreShown());
        LazyGrid* list = page->resultsList();
        // The last cell is scrolled into view so the lazy grid builds it; it holds the "Load more"
        // button.
        list->ensureVisible(list->count() - 1);
        QTRY_VERIFY(list->cellAt(list->count() - 1));
        auto* more = list->cellAt(list->count() - 1)->findChild<TapButton*>(QStringLiteral("loadMoreButton"));
        QVERIFY(more);
        QSignalSpy favouriteNotices(favourites(), &FavoriteItemProvider::notified);
        // Tapping fetches the next results, which grows searchedItemList, and then the favourites
        // reload.
        more->tap();
        QTRY_VERIFY(search()->searchedItemList.size() > before);
        QTRY_VERIFY(favouriteNotices.count() >= 2); // then the favourites reload
        // The shown results follow the grown list in count.
        QTRY_COMPARE(int(page->shownResults().size()), int(search()->searchedItemList.size()));
    }

    // ---- filter row and empty panel ----

    void filterButtons_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("labels");
        // The expected labels in order; the third is the "All" label in each language.
        QTest::newRow("French") << "fr-FR" << QStringList{"Livre", "Article", "Toute"};
        QTest::newRow("English") << "en-GB" << QStringList{"Book", "Article", "All"};
    }
    // The row starts on the third label but leaves the stored label as it is; a tap stores its own.
    void filterButtons() {
        QFETCH(QString, language);
        QFETCH(QStringList, labels);
        // The language is taken from this source when the labels are built; cleanup clears it
        // again.
        L10n::setPreferredLanguagesSource([language] { return QStringList{language}; });
        // "Article" is stored before opening to show the row starting on index 2 without rewriting
        // it.
        home()->setSelectFavFilterValue(QStringLiteral("Article"));
        FavouriteComponents* page = openFavourites();
        QVERIFY(page);
        FavouriteCustomButtons* buttons = page->filterButtons();
        QCOMPARE(buttons->labels(), labels);
        QCOMPARE(buttons->selectedIndex(), 2);
        // The wait gives any deferred store 50 ms to happen; the stored label must still be
        // "Article".
        QTest::qWait(50);
        QCOMPARE(home()->selectFavFilterValue, QStringLiteral("Article"));
        buttons->button(0)->click();
        // A tap stores the label in the current language, for example "Livre" in French.
        QCOMPARE(home()->selectFavFilterValue, labels.at(0));
        // The choice maps back to "book" in either language.
        QCOMPARE(home()->currentFavChoice(), QStringLiteral("book"));
        QCOMPARE(buttons->selectedIndex(), 0);
    }

    // No favourite: the panel, whose button opens every top pick over the whole window.
    void theEmptyPanelOpensTheTopPicks() {
        FavouriteComponents* page = openFavourites();
        QVERIFY(page);
        QTRY_COMPARE(page->shownContent(), FavouriteComponents::Content::EmptyPanel);
        QCOMPARE(page->emptyPanel()->messageLabel()->text(),
                 QStringLiteral("You haven\u2019t marked any books as favorites for now. When you do, they "
                                "will be listed here."));
        // The button pushes a ViewAll on the root, covering the whole window rather than the tab.
        page->emptyPanel()->topPicksButton()->tap();
        auto* list = qobject_cast<ViewAll*>(rootTop());
        QVERIFY(list);
        // The page opens with showRecommendations off.
        QVERIFY(!list->showRecommendations());
    }

    // In a wide, short window the picture shrinks into its share: the message and the button
    // stay inside the window and the picture is drawn whole.
    void theEmptyPanelFitsAWideWindow() {
        // The shared check builds the panel in a wide, short window and verifies that the listed
        // widgets stay inside it and that the picture is drawn whole.
        checkEmptyPanelFitsAWideWindow(
            new FavoriteWidgetForEmptyScreen(), [](FavoriteWidgetForEmptyScreen* panel) {
                return QList<const QWidget*>{panel->messageLabel(), panel->topPicksButton()};
            });
    }

    // The shell's Favorites tab holds this page.
    void theShellsFavouritesTab() {
        // Recommendations are fetched first so the tab shows the page rather than handing over to
        // the loading screen.
        awaitTask(recommendations()->fetchRecommendations());
        auto* shell = new BottomNavigationBarScreen();
        f->root->push(shell);
        shell->setCurrentIndex(2);
        // The tab page may be created late, so the test waits for it before casting.
        QTRY_VERIFY(qobject_cast<Navigator*>(shell->page(2)));
        auto* tab = qobject_cast<Navigator*>(shell->page(2));
        QTRY_VERIFY(qobject_cast<FavouriteScreen*>(tab->currentPage()));
        auto* screen = qobject_cast<FavouriteScreen*>(tab->currentPage());
        QTRY_VERIFY(!screen->component()->isLoading());
        // The shell is still visible: with recommendations loaded it was not replaced by the
        // loading screen.
        QVERIFY(shell->isVisible());
    }
};

TDL_TEST_MAIN(CompactFavouritesTest)
#include "tst_CompactFavourites.moc"
