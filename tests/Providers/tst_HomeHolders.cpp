/*
 * Tests the home-screen holders against a ServiceFixture backend that records requests and can
 * override, delay or hold its answers. HomeProvider maps filter labels and types,
 * SearchItemProvider keeps one result list per type with paging and generation checks, and
 * RecommendationProvider loads a list, exposes per-index getters and debounces activity records.
 * Each test gets a new fixture from init and destroys it in cleanup. A search always calls
 * beginSearch first for a generation and then runs getItems once per type with it. The coroutine
 * helpers start tasks without awaiting them and then poll flags while the event loop runs.
 */
#include "../Services/ServiceFixture.h"
#include "Providers/HomeProvider.h"
#include "Providers/Providers.h"
#include "Providers/RecommendationProvider.h"
#include "Providers/SearchItemProvider.h"
#include "TestEnvironment.h"
#include "Utils/CustomSharedPreference.h"
#include "Utils/SessionKeyPair.h"

#include <QApplication>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

#include <set>

using Json = nlohmann::ordered_json;

namespace {
// A list item with the fields the getters read; a null argument leaves its field out.
Json itemJson(int id, const Json& type, const Json& cover, const Json& mainSize,
              const Json& originalSize = nullptr) {
    // The type goes in as a JSON-LD literal array and the cover under thumbnail_urls.large; the
    // "original" media entry also gets a URL, which the university getters read.
    Json item{{"o:id", id}};
    if (!type.is_null())
        item["tamsel:publicationType"] = Json::array({Json{{"type", "literal"}, {"@value", type}}});
    if (!cover.is_null())
        item["o-module-access:links"] = Json{{"o:thumbnail_urls", Json{{"large", cover}}}};
    // The media key is added only when a size was given, so itemJson(1, "book", nullptr, nullptr)
    // has no media at all.
    Json media = Json::object();
    if (!mainSize.is_null())
        media["main"] = Json{{"filesize", mainSize}};
    if (!originalSize.is_null())
        media["original"] = Json{{"filesize", originalSize}, {"url", "https://files.example/a.pdf"}};
    if (!media.empty())
        item["o-module-access:media"] = media;
    return item;
}

Model::SearchItemModel item(const Json& json) {
    return Model::SearchItemModel::fromJson(json);
}

// The image every thumbnail getter in these tests returns when no cover is shown.
const QString placeholder = QStringLiteral("assets/images/article.png");
} // namespace

class HomeHoldersTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ServiceFixture> f;

    SearchItemProvider* search() { return f->providers.get<SearchItemProvider>(); }
    RecommendationProvider* recommendations() { return f->providers.get<RecommendationProvider>(); }

    // The search requests the backend received since the last clear, by type filter.
    QList<RecordedRequest> itemRequests() {
        // Only requests to /api/items count; any other traffic the fixture records is left out.
        QList<RecordedRequest> list;
        for (const RecordedRequest& request : f->backend.requests())
            if (request.path == "/api/items")
                list.append(request);
        return list;
    }

    // Loads the recommendations with the backend's answers held; `ended` is set once the load is over.
    void startHeldFetch(RecommendationProvider* holder, bool* ended) {
        // The service must read the fixture's cache. With answers held, the request waits at the
        // server until the test releases it.
        holder->recommendationService.cache = &f->cache;
        f->backend.server()->holdAnswers(true);
        // The lambda has no captures, so its arguments live in the coroutine frame; the task it
        // returns is dropped, the coroutine runs on its own, and the flag marks its end.
        auto fetch = [](RecommendationProvider* r, bool* flag) -> QCoro::Task<> {
            co_await r->fetchRecommendations();
            *flag = true;
        };
        fetch(holder, ended);
    }

    void submit(const QString& query) {
        // The generation ties the three getItems calls to this submission; calls carrying an older
        // one are dropped.
        const int generation = search()->beginSearch(query);
        // The flags live on this stack frame, and QTRY_VERIFY keeps the frame alive until all
        // three coroutines have written them.
        bool done[3] = {false, false, false};
        const QString types[3] = {QStringLiteral("all"), QStringLiteral("article"), QStringLiteral("book")};
        for (int i = 0; i < 3; ++i) {
            auto run = [](SearchItemProvider* holder, QString type, int gen, bool* flag) -> QCoro::Task<> {
                co_await holder->getItems(type, gen);
                *flag = true;
            };
            run(search(), types[i], generation, &done[i]);
        }
        QTRY_VERIFY(done[0] && done[1] && done[2]);
    }

private Q_SLOTS:
    void init() {
        f = std::make_unique<ServiceFixture>();
        // Fills the catalogue that the searches and recommendations below read from.
        f->backend.catalogue.addShelf(96);
        // Every test needs a running backend, so a failed start ends the test here.
        QVERIFY(f->start());
    }
    // Destroys the fixture after each test so that overrides, held answers and recorded requests
    // do not leak into the next one.
    void cleanup() { f.reset(); }

    // The match is exact and case-sensitive: "Book" and "Livre" give book, "Article" gives
    // article, and any other text, lower-case "book" included, gives all.
    void homeChoiceOfLabels_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("choice");
        QTest::newRow("Book") << "Book"
                              << "book";
        QTest::newRow("Livre") << "Livre"
                               << "book";
        QTest::newRow("Article") << "Article"
                                 << "article";
        QTest::newRow("All") << "All"
                             << "all";
        QTest::newRow("Toute") << "Toute"
                               << "all";
        QTest::newRow("lower-case book is no label") << "book"
                                                     << "all";
        QTest::newRow("anything else") << "Livres"
                                       << "all";
    }
    void homeChoiceOfLabels() {
        QFETCH(QString, label);
        QFETCH(QString, choice);
        auto* home = f->providers.get<HomeProvider>();
        // A fresh HomeProvider starts with the "All" label.
        QCOMPARE(home->selectUserFilterValue, QStringLiteral("All"));
        QSignalSpy spy(home, &HomeProvider::notified);
        home->setSelectUserFilterValue(label);
        // One notification per label set, whatever the label.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(home->currentHomeChoice(), choice);
    }

    // Types compare lower-cased: a capitalised type passes its filter.
    void typeFilter_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<bool>("passes");
        QTest::newRow("Book under book") << "Book"
                                         << "book" << true;
        QTest::newRow("ARTICLE under article") << "ARTICLE"
                                               << "article" << true;
        QTest::newRow("article under book") << "article"
                                            << "book" << false;
        QTest::newRow("UNI only under all") << "UNI"
                                            << "book" << false;
        QTest::newRow("anything under all") << "UNI"
                                            << "all" << true;
        QTest::newRow("ebook contains book") << "ebook"
                                             << "book" << true;
    }
    void typeFilter() {
        QFETCH(QString, type);
        QFETCH(QString, choice);
        QFETCH(bool, passes);
        QCOMPARE(HomeProvider::typeMatches(type, choice), passes);
    }

    // Bytes in megabytes with one decimal, rounded; ties go up.
    void sizeTable_data() {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("one MiB") << qint64(1048576) << "1.0";
        QTest::newRow("one and a half") << qint64(1572864) << "1.5";
        QTest::newRow("104857 bytes") << qint64(104857) << "0.1";
        QTest::newRow("just under a twentieth") << qint64(52428) << "0.0";
        QTest::newRow("just over a twentieth") << qint64(52429) << "0.1";
        QTest::newRow("tie 0.25 goes up") << qint64(262144) << "0.3";
        QTest::newRow("tie 2.25 goes up") << qint64(2359296) << "2.3";
        QTest::newRow("zero") << qint64(0) << "0.0";
        QTest::newRow("unknown") << qint64(-1) << "0.1";
    }
    void sizeTable() {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        // A negative byte count in the table means the item gets no filesize.
        const Json size = bytes < 0 ? Json(nullptr) : Json(bytes);
        // The result lists read the "main" file, the university list the "original" one.
        search()->setSearchedItemList({item(itemJson(1, "book", nullptr, size, 7))});
        search()->setSearchedBookItemList({item(itemJson(1, "book", nullptr, size, 7))});
        search()->setSearchedArticleItemList({item(itemJson(1, "book", nullptr, size, 7))});
        // The other size is set to 7 bytes, which shows as "0.0", so a getter that read the wrong
        // media entry would fail most rows.
        search()->setUniversityItems({item(itemJson(1, "book", nullptr, 7, size))});
        QCOMPARE(search()->getAllBookSize(0), text);
        QCOMPARE(search()->getBookSize(0), text);
        QCOMPARE(search()->getArticleBookSize(0), text);
        QCOMPARE(search()->getuniversityBookSize(0), text);
        // The recommendation list is set directly; its size comes from the "main" entry like the
        // result lists.
        recommendations()->recommendationList = {
            Model::RecommendationModel::fromJson(itemJson(1, "book", nullptr, size))};
        QCOMPARE(recommendations()->getBookSize(0), text);
    }

    // As the rows give it, an untyped item counts as a book only in the book list, an article in
    // the book list hides its cover, a capitalised "Article" in the all list still shows it, and
    // an item without a cover URL gets the placeholder.
    void coverOfResults_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("type"); // "-" for none
        QTest::addColumn<bool>("hasCover");
        QTest::addColumn<bool>("showsCover");
        QTest::newRow("book in all") << "all"
                                     << "book" << true << true;
        QTest::newRow("untyped in all is an article") << "all"
                                                      << "-" << true << false;
        QTest::newRow("untyped in books is a book") << "book"
                                                    << "-" << true << true;
        QTest::newRow("untyped in articles") << "article"
                                             << "-" << true << false;
        QTest::newRow("Article in capitals") << "all"
                                             << "Article" << true << true;
        QTest::newRow("article in the book list") << "book"
                                                  << "article" << true << false;
        QTest::newRow("book without cover") << "book"
                                            << "book" << false << false;
    }
    void coverOfResults() {
        QFETCH(QString, list);
        QFETCH(QString, type);
        QFETCH(bool, hasCover);
        QFETCH(bool, showsCover);
        const QString cover = QStringLiteral("https://files.example/cover.jpg");
        // "-" leaves the type out, and the item has no sizes because only the cover matters here.
        const Model::SearchItemModel one =
            item(itemJson(1, type == QLatin1String("-") ? Json(nullptr) : Json(type.toStdString()),
                          hasCover ? Json(cover.toStdString()) : Json(nullptr), nullptr));
        search()->setSearchedItemList({one});
        search()->setSearchedBookItemList({one});
        search()->setSearchedArticleItemList({one});
        // The same item is in all three lists, so only the list argument of thumbnailAt decides
        // the outcome.
        QCOMPARE(search()->thumbnailAt(list, 0), showsCover ? cover : placeholder);
    }

    // An index outside a list gives the getter's default instead of reading past its end.
    void gettersCheckTheirBounds() {
        // Only the all list is filled; the book and article lists stay empty from the fresh
        // fixture, so every index there is out of range.
        search()->setSearchedItemList({item(itemJson(4, "book", "https://c/x.jpg", 1048576))});
        QCOMPARE(search()->getAllItemID(0), QStringLiteral("4"));
        QCOMPARE(search()->getAllItemID(1), QString());
        QCOMPARE(search()->getBookItemID(0), QString());
        QCOMPARE(search()->getAllBookSize(5), QStringLiteral("0.1"));
        QCOMPARE(search()->getArticleBooksThumbNail(3), placeholder);

        // Until loaded, the university list is absent rather than empty; its type getter then
        // gives "UNI" and its id getter gives nothing.
        QVERIFY(!search()->universityItems);
        QVERIFY(search()->getUniversitySearchedItemList().empty());
        QCOMPARE(search()->universityBookpublicationType(0), QStringLiteral("UNI"));
        QVERIFY(!search()->getuniversityBookId(0));
        search()->setUniversityItems(
            {item(itemJson(9, "Book", nullptr, nullptr)), item(itemJson(10, nullptr, nullptr, nullptr))});
        // "Book" comes back lower-cased; an untyped item and an index past the end both give
        // "UNI".
        QCOMPARE(search()->universityBookpublicationType(0), QStringLiteral("book"));
        QCOMPARE(search()->universityBookpublicationType(1), QStringLiteral("UNI"));
        QCOMPARE(search()->universityBookpublicationType(2), QStringLiteral("UNI"));
        QCOMPARE(*search()->getuniversityBookId(1), QStringLiteral("10"));
        QVERIFY(!search()->getuniversityBookId(2));

        auto* r = recommendations();
        QCOMPARE(r->getBooksThumbNail(0), placeholder); // never loaded
        // A recommendation list that was never loaded still answers every index, with "article" as
        // its type.
        QCOMPARE(r->publicationType(0), QStringLiteral("article"));
        // An item with only an id shows each getter's text for a missing field.
        r->recommendationList = {Model::RecommendationModel::fromJson(Json{{"o:id", 3}})};
        QCOMPARE(r->getBookTitle(0), QStringLiteral("No title"));
        QCOMPARE(r->getAuthorName(0), QStringLiteral("Unknown"));
        QCOMPARE(r->getBookSubject(0), QStringLiteral("unknown"));
        QCOMPARE(r->getTotalPages(0), QStringLiteral("0"));
        QCOMPARE(r->getBookDescription(0), QStringLiteral("No description"));
        QCOMPARE(r->getBookId(0), QStringLiteral("3"));
        QVERIFY(!r->getLink(0));
        QCOMPARE(r->getBookId(1), QString());
        QCOMPARE(r->getBookTitle(7), QStringLiteral("No title"));
    }

    // A submission sends the three typed searches of the text; the loader stays on until the last
    // of them has answered.
    void submissionSendsThreeSearches() {
        // Drops the requests recorded so far so that only this submission's three are counted.
        f->backend.clearRequests();
        bool loaderSeenOff = false;
        int answered = 0;
        const int generation = search()->beginSearch(QStringLiteral("health"));
        for (const char* type : {"all", "article", "book"}) {
            // No captures: the lambda is gone before its coroutine ends; parameters live in the frame.
            auto run = [](SearchItemProvider* holder, QString t, int gen, int* answers,
                          bool* seenOff) -> QCoro::Task<> {
                co_await holder->getItems(t, gen);
                // Each answer is counted; if the loader is already off before the third answer,
                // the flag records it.
                if (++*answers < 3 && !holder->loader)
                    *seenOff = true;
            };
            run(search(), QString::fromLatin1(type), generation, &answered, &loaderSeenOff);
        }
        // The three coroutines are all suspended on their requests here, so the loader must
        // already be on.
        QVERIFY(search()->loader);
        QTRY_COMPARE(answered, 3);
        QVERIFY(!search()->loader);
        QVERIFY(!loaderSeenOff);
        const auto requests = itemRequests();
        QCOMPARE(requests.size(), 3);
        QStringList filters;
        for (const RecordedRequest& request : requests) {
            QCOMPARE(request.queryValue(QStringLiteral("search")), QStringLiteral("health"));
            QCOMPARE(request.queryValue(QStringLiteral("page")), QStringLiteral("1"));
            QCOMPARE(request.queryValue(QStringLiteral("per_page")), QStringLiteral("20"));
            filters << request.queryValue(QStringLiteral("property[0][text]"));
        }
        filters.sort();
        // The all search sends no type filter, so its value is empty and sorts first.
        QCOMPARE(filters, (QStringList{QString(), QStringLiteral("article"), QStringLiteral("book")}));
        // Each list holds one full page, 20 being the per_page sent.
        QCOMPARE(search()->searchedItemList.size(), std::size_t(20));
        QCOMPARE(search()->searchedBookItemList.size(), std::size_t(20));
        QCOMPARE(search()->searchedArticleItemList.size(), std::size_t(20));
        for (const auto& article : search()->searchedArticleItemList)
            QCOMPARE(*article.publicationType(), std::string("article"));
    }

    // The answers of an older submission that arrive after a newer one are dropped.
    void olderSearchAnswersAreDropped() {
        // Items requests are answered, after a delay of after(400), with the single item 999,
        // which must never reach a list.
        f->backend.setOverride(
            QStringLiteral("items"),
            DoubleAnswer::json(
                200, QByteArray::fromStdString(Json::array({itemJson(999, "book", nullptr, nullptr)}).dump()))
                .after(400),
            3);
        const int older = search()->beginSearch(QStringLiteral("old"));
        int olderDone = 0;
        auto run = [](SearchItemProvider* holder, QString t, int gen, int* done) -> QCoro::Task<> {
            co_await holder->getItems(t, gen);
            ++*done;
        };
        for (const char* type : {"all", "article", "book"})
            run(search(), QString::fromLatin1(type), older, &olderDone);
        // Waits until all three older requests are at the backend, so the newer submission
        // overtakes them in flight.
        QTRY_COMPARE(f->backend.requestCount(), 3);
        submit(QStringLiteral("microbiology"));
        // The newer submission has finished while the older answers are still delayed, and the
        // loader is already off.
        QVERIFY(!search()->loader);
        QTRY_COMPARE(olderDone, 3);
        // The late older answers neither turn the loader back on nor replace any list.
        QVERIFY(!search()->loader);
        for (const QString& type :
             {QStringLiteral("all"), QStringLiteral("article"), QStringLiteral("book")}) {
            QVERIFY(!search()->resultList(type).empty());
            for (const auto& found : search()->resultList(type))
                QVERIFY(*found.oId != 999);
        }
        // A fetch of the older search started now sends nothing.
        f->backend.clearRequests();
        // A getItems call with an older generation returns a false result at once and sends no
        // request.
        QVERIFY(!awaitTask(search()->getItems(QStringLiteral("all"), older)));
        QCOMPARE(f->backend.requestCount(), 0);
    }

    // "Load more" appends the next pages of the search to the list shown, never page 1 again,
    // and stops once a page comes back short.
    void loadMoreAppendsNextPages() {
        submit(QStringLiteral("Tamsel"));
        QVERIFY(search()->canLoadMore(QStringLiteral("all")));
        f->backend.clearRequests();
        // A press asking for 40 items at 20 per page fetches pages 2 and 3, so the list grows from
        // 20 to 60.
        const auto first = awaitTask(search()->getMobileLoadMoreItems(QStringLiteral("all"), 40));
        QVERIFY(first);
        QCOMPARE(first->size(), std::size_t(40));
        QCOMPARE(search()->searchedItemList.size(), std::size_t(60));
        const auto requests = itemRequests();
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests[0].queryValue(QStringLiteral("page")), QStringLiteral("2"));
        QCOMPARE(requests[1].queryValue(QStringLiteral("page")), QStringLiteral("3"));
        QCOMPARE(requests[1].queryValue(QStringLiteral("per_page")), QStringLiteral("20"));
        QCOMPARE(requests[1].queryValue(QStringLiteral("search")), QStringLiteral("Tamsel"));
        // The other lists are untouched.
        QCOMPARE(search()->searchedBookItemList.size(), std::size_t(20));
        // Pressing again grows the list until the catalogue has no more.
        while (search()->canLoadMore(QStringLiteral("all")))
            QVERIFY(awaitTask(search()->getMobileLoadMoreItems(QStringLiteral("all"), 40)));
        // Every id is inserted once, which fails if any page was fetched twice.
        std::set<std::int64_t> ids;
        for (const auto& found : search()->searchedItemList)
            QVERIFY(ids.insert(*found.oId).second);
        QVERIFY(search()->searchedItemList.size() > 60);
        f->backend.clearRequests();
        // Once canLoadMore is false, a press returns a false result without sending anything.
        QVERIFY(!awaitTask(search()->getMobileLoadMoreItems(QStringLiteral("all"), 40)));
        QCOMPARE(f->backend.requestCount(), 0);
        // A search whose first page is short offers no "Load more".
        submit(QStringLiteral("Cell Biology"));
        QVERIFY(!search()->canLoadMore(QStringLiteral("all")));
        // The article list of this search is empty, and an empty list offers no more.
        QVERIFY(!search()->canLoadMore(QStringLiteral("article"))); // nothing found
    }

    // "Load more" is offered while the backend counts more matches than the list holds, and a
    // press asks for no page past that count. An answer without a count leaves it to the last
    // page's length.
    void loadMoreFollowsTheBackendCount_data() {
        // With 21 matches a press asking for 40 fetches only page 2, which holds the single
        // remaining item; with 60 it needs both pages 2 and 3. Without a count, a full first page
        // is offered more and the press costs one request.
        QTest::addColumn<int>("matches");
        QTest::addColumn<bool>("counted");
        QTest::addColumn<bool>("offeredAtFirst");
        QTest::addColumn<int>("pagesOfAPress");
        QTest::newRow("a short page") << 14 << true << false << 0;
        QTest::newRow("exactly one page") << 20 << true << false << 0;
        QTest::newRow("one more than a page") << 21 << true << true << 1;
        QTest::newRow("exactly three pages") << 60 << true << true << 2;
        QTest::newRow("a full page without a count") << 20 << false << true << 1;
    }
    void loadMoreFollowsTheBackendCount() {
        QFETCH(int, matches);
        QFETCH(bool, counted);
        QFETCH(bool, offeredAtFirst);
        QFETCH(int, pagesOfAPress);
        QList<int> ids;
        for (int i = 0; i < matches; ++i) {
            SampleItem item;
            item.id = 5000 + i;
            item.title = QStringLiteral("Quillwort field guide %1").arg(i);
            item.type = QStringLiteral("book");
            f->backend.catalogue.add(item);
            ids.append(item.id);
        }
        // The override's answer has no omeka-s-total-results header and repeats the first twenty
        // ids, so the press adds nothing and then stops.
        if (!counted)
            f->backend.setOverride(QStringLiteral("items"),
                                   DoubleAnswer::json(200, QByteArray::fromStdString(
                                                               f->backend.itemsJson(ids.mid(0, 20)).dump())),
                                   3);
        submit(QStringLiteral("Quillwort"));
        // The first page never holds more than 20 items.
        QCOMPARE(search()->searchedItemList.size(), std::size_t(std::min(matches, 20)));
        QCOMPARE(search()->canLoadMore(QStringLiteral("all")), offeredAtFirst);
        if (!offeredAtFirst)
            return;
        f->backend.clearRequests();
        awaitTask(search()->getMobileLoadMoreItems(QStringLiteral("all"), 40));
        QCOMPARE(itemRequests().size(), pagesOfAPress);
        // With a count the list ends at exactly the number of matches.
        if (counted)
            QCOMPARE(search()->searchedItemList.size(), std::size_t(matches));
        QVERIFY(!search()->canLoadMore(QStringLiteral("all")));
    }

    // A backend that answers every page with the first one (it ignores the page asked for) costs
    // one request a press, not one after another without end.
    void aBackendRepeatingItsFirstPageCostsOneRequestAPress() {
        submit(QStringLiteral("Tamsel"));
        const std::size_t held = search()->searchedItemList.size();
        QList<int> firstPage;
        for (const auto& found : search()->searchedItemList)
            firstPage.append(int(*found.oId));
        // Every page now repeats the first one while the header claims 500 matches, so the count
        // alone would keep offering more.
        f->backend.setOverride(
            QStringLiteral("items"),
            DoubleAnswer::json(200, QByteArray::fromStdString(f->backend.itemsJson(firstPage).dump()))
                .withHeader("omeka-s-total-results", "500"),
            10);
        f->backend.clearRequests();
        awaitTask(search()->getMobileLoadMoreItems(QStringLiteral("all"), 40));
        QCOMPARE(itemRequests().size(), 1);
        // The repeated items are not appended; the list keeps its earlier size.
        QCOMPARE(search()->searchedItemList.size(), held);
    }

    // A second press while "Load more" runs is ignored; the busy flag goes on every way out.
    void loadMoreIgnoresASecondPress() {
        submit(QStringLiteral("Tamsel"));
        f->backend.clearRequests();
        QSignalSpy spy(search(), &SearchItemProvider::notified);
        bool firstDone = false;
        // The capture by reference holds because run and firstDone stay in scope until QTRY_VERIFY
        // sees the coroutine end.
        auto run = [&firstDone](SearchItemProvider* holder) -> QCoro::Task<> {
            co_await holder->getMobileLoadMoreItems(QStringLiteral("book"), 20);
            firstDone = true;
        };
        run(search());
        // The first press is suspended on its request, so the busy flag is on.
        QVERIFY(search()->loadMoreLoader);
        // The second press returns a false result at once and adds no request.
        QVERIFY(!awaitTask(search()->getMobileLoadMoreItems(QStringLiteral("book"), 20)));
        QTRY_VERIFY(firstDone);
        QVERIFY(!search()->loadMoreLoader);
        // One page of 20 was asked for, so one request in total shows that the second press sent
        // nothing.
        QCOMPARE(itemRequests().size(), 1);
        // A failing page leaves the list as it was and clears the flag.
        f->backend.setOverride(QStringLiteral("items"), DoubleAnswer::json(500, "{}"), 1);
        const std::size_t before = search()->searchedBookItemList.size();
        QVERIFY(!awaitTask(search()->getMobileLoadMoreItems(QStringLiteral("book"), 20)));
        QVERIFY(!search()->loadMoreLoader);
        QCOMPARE(search()->searchedBookItemList.size(), before);
        // After a failed page "Load more" is still offered, so the user can press again.
        QVERIFY(search()->canLoadMore(QStringLiteral("book")));
    }

    void universityBooksLoadWithTheirLoader() {
        QSignalSpy spy(search(), &SearchItemProvider::notified);
        // The university load fills the list from the fixture; the third item's id is 104.
        QVERIFY(awaitTask(search()->getUniversityBooks()));
        QVERIFY(!search()->loader);
        QCOMPARE(search()->getUniversitySearchedItemList().size(), std::size_t(3));
        QCOMPARE(search()->universityBookpublicationType(0), QStringLiteral("book"));
        QCOMPARE(*search()->getuniversityBookId(2), QStringLiteral("104"));
        // At least the loader going on, the list and the loader going off each notify.
        QVERIFY(spy.count() >= 3); // loader on, the list, loader off
    }

    void recommendationsLoadAndFail() {
        auto* r = recommendations();
        r->recommendationService.cache = &f->cache;
        // Before any fetch the list is absent, as opposed to empty.
        QVERIFY(!r->recommendationList);
        awaitTask(r->fetchRecommendations());
        QCOMPARE(r->count(), std::size_t(3));
        QCOMPARE(r->getBookId(0), QStringLiteral("105"));
        QCOMPARE(r->getBookTitle(0), QStringLiteral("Principles of Biochemistry"));
        // The link joins the backend origin with the item's original file path.
        QCOMPARE(*r->getLink(0),
                 f->backend.origin().toString() + QStringLiteral("/files/original/book-105.pdf"));
        // Both requests failing leave an empty list, not an absent one.
        f->backend.setOverride(QStringLiteral("api-student-recommendations"), DoubleAnswer::json(500, "{}"));
        f->backend.setOverride(QStringLiteral("items"), DoubleAnswer::json(500, "{}"));
        // Moves the fixture clock an hour on, so the second fetch is not answered from what the
        // first one cached.
        f->now = f->now.addSecs(3600);
        awaitTask(r->fetchRecommendations());
        QVERIFY(r->recommendationList);
        QCOMPARE(r->count(), std::size_t(0));
    }

    // The recommendations' answer is held while the session goes on (a part of the key pair
    // written again with its value) or ends (the sign-out's first move): only the end drops it,
    // and either way the list no longer shows as loading.
    void recommendationsAnsweredAfterASessionChange_data() {
        QTest::addColumn<bool>("signedOut");
        QTest::newRow("a part written again mid-session") << false;
        QTest::newRow("signed out") << true;
    }
    void recommendationsAnsweredAfterASessionChange() {
        QFETCH(bool, signedOut);
        auto* r = recommendations();
        bool ended = false;
        startHeldFetch(r, &ended);
        // Waits until the server actually holds an answer, so the session change happens while the
        // request is in flight.
        QTRY_VERIFY(f->backend.server()->heldAnswers() > 0);
        QVERIFY(r->isLoading);
        // Sign-out ends the session key pair, while the other row only rewrites the identity with
        // the value it already has.
        if (signedOut)
            SessionKeyPair::end();
        else
            QVERIFY(awaitTask(
                CustomSharedPreference().setSPValue(CustomSharedPreference::identityKey, f->identity())));
        f->backend.server()->holdAnswers(false);
        QTRY_VERIFY(ended);
        QVERIFY(!r->isLoading);
        // Only the ended session drops the held answer; a rewrite with the same value keeps the
        // three items.
        QCOMPARE(r->count(), std::size_t(signedOut ? 0 : 3));
    }

    // The window closes (the holders go) while the recommendations are on their way: the answer,
    // and the fallback's request an empty list leads to, find no holder and touch nothing of it.
    void recommendationsAnsweredAfterTheirHolderIsGone_data() {
        QTest::addColumn<bool>("emptyList");
        QTest::newRow("the list answered") << false;
        QTest::newRow("an empty list, then the fallback") << true;
    }
    void recommendationsAnsweredAfterTheirHolderIsGone() {
        QFETCH(bool, emptyList);
        if (emptyList)
            f->backend.setOverride(QStringLiteral("api-student-recommendations"),
                                   DoubleAnswer::json(200, R"({"data":[]})"));
        // A separate Providers, not the fixture's, so it can be destroyed mid-request.
        auto holders = std::make_unique<Providers>();
        auto* r = holders->get<RecommendationProvider>();
        bool ended = false;
        startHeldFetch(r, &ended);
        QTRY_VERIFY(f->backend.server()->heldAnswers() > 0);
        holders.reset();
        f->backend.server()->holdAnswers(false);
        QTRY_VERIFY(ended);
        bool fallbackAsked = false;
        // The fallback shows up as a request to /api/items, which only the empty-list row should
        // lead to.
        for (const RecordedRequest& request : f->backend.requests())
            fallbackAsked = fallbackAsked || request.path == "/api/items";
        QCOMPARE(fallbackAsked, emptyList);
    }

    // Of the records made less than 500 ms apart, whatever their items and events, only the last
    // is sent; a record 600 ms after the previous one is sent as well.
    void activityDebounce_data() {
        // Each call is an item id and an event, separated by spaces, with an optional search term
        // as a third part.
        QTest::addColumn<QStringList>("calls"); // "item event [term]"
        QTest::addColumn<QString>("sent");
        // The trailing space is the empty search term of a record made without one.
        QTest::newRow("a search, then a favourite")
            << QStringList{"101 search anat", "101 favourite"} << "101 favourite ";
        QTest::newRow("three items") << QStringList{"101 search", "102 download", "103 favourite"}
                                     << "103 favourite ";
        QTest::newRow("one item and event again")
            << QStringList{"101 search anat", "101 search anatomy"} << "101 search anatomy";
    }
    void activityDebounce() {
        QFETCH(QStringList, calls);
        QFETCH(QString, sent);
        auto* r = recommendations();
        for (const QString& call : calls) {
            const QStringList parts = call.split(QLatin1Char(' '));
            r->recordActivity(parts[0], parts[1],
                              parts.size() > 2 ? std::optional<QString>(parts[2]) : std::nullopt);
        }
        // A burst of records leaves a single pending one.
        QCOMPARE(r->pendingActivityCount(), 1);
        QTRY_COMPARE(f->backend.activities.size(), 1);
        // Waits past the debounce window to prove that nothing else is sent.
        QTest::qWait(600);
        QCOMPARE(f->backend.activities.size(), 1);
        const Json& record = f->backend.activities.front();
        QCOMPARE(QString::fromStdString(record["book_id"].get<std::string>() + " " +
                                        record["event_type"].get<std::string>() + " " +
                                        record["search_term"].get<std::string>()),
                 sent);
        // The student id is the fixture's user, sent as a string.
        QCOMPARE(record["student_id"], Json("7"));
        // A call 600 ms after the previous one is sent as well.
        r->recordActivity(QStringLiteral("104"), QStringLiteral("download"));
        QTRY_COMPARE(f->backend.activities.size(), 2);
    }

    // The user id is read once with the session and goes with its key pair: a preference file
    // rewritten behind the session (another run signing in) never pairs this session's keys with
    // another user, while a sign-in or a write through the store is seen by the next request.
    void userIdGoesWithTheSession_data() {
        // 0 rewrites the file through QSettings, 1 signs in again as user 8, 2 writes user 9
        // through the store.
        QTest::addColumn<int>("change");
        QTest::addColumn<QString>("sent");
        QTest::newRow("file rewritten behind the session") << 0 << "7";
        QTest::newRow("signed in anew") << 1 << "8";
        QTest::newRow("written through the store") << 2 << "9";
    }
    void userIdGoesWithTheSession() {
        QFETCH(int, change);
        QFETCH(QString, sent);
        auto* r = recommendations();
        r->recordActivity(QStringLiteral("101"), QStringLiteral("download"));
        QTRY_COMPARE(f->backend.activities.size(), 1);
        QCOMPARE(f->backend.activities.back()["student_id"], Json("7"));
        if (change == 0) {
            // Writing the file directly bypasses the store, so the session keeps the id it read at
            // its start.
            QSettings file(CustomSharedPreference::filePath(), QSettings::IniFormat);
            file.setValue(CustomSharedPreference::userIdKey, QStringLiteral("9"));
            file.sync();
        } else if (change == 1) {
            // A new key pair with user 8 replaces the session, and the next record must carry that
            // id.
            SessionKeyPair::set(f->keys(), QStringLiteral("8"));
        } else {
            QVERIFY(awaitTask(
                CustomSharedPreference().setSPValue(CustomSharedPreference::userIdKey, QStringLiteral("9"))));
        }
        r->recordActivity(QStringLiteral("102"), QStringLiteral("download"));
        QTRY_COMPARE(f->backend.activities.size(), 2);
        QCOMPARE(f->backend.activities.back()["student_id"], Json(sent.toStdString()));
    }

    void refusedActivityOnlyNotifies() {
        auto* r = recommendations();
        // The backend refuses every activity record with a server error.
        f->backend.setOverride(QStringLiteral("student-activities"), DoubleAnswer::json(500, "{}"));
        QSignalSpy spy(r, &RecommendationProvider::notified);
        r->recordActivity(QStringLiteral("101"), QStringLiteral("download"));
        QTRY_COMPARE(spy.count(), 1);
        // The refused record is not kept pending; the only trace it leaves is the notification.
        QCOMPARE(r->pendingActivityCount(), 0);
    }
};

TDL_TEST_MAIN(HomeHoldersTest)
#include "tst_HomeHolders.moc"
