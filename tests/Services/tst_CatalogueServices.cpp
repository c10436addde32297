/*
 * Drives the catalogue services against the backend double held by one shared ServiceFixture. The
 * services covered are university books, search, top picks, recommendations with their fallback,
 * and work handed to the thread pool. Each test awaits a task with awaitTask and then checks four
 * things: the returned Outcome, the request the backend recorded, the state left in the provider
 * and the entries in the response cache. Cache lifetimes are tested by moving the fixture clock
 * f->now forward. init runs before every test and gives each one a backend with no recorded
 * requests, an empty cache and three group items.
 */
#include "Providers/SearchItemProvider.h"
#include "Providers/TopPicksProvider.h"
#include "ServiceFixture.h"
#include "Services/GetFavoriteListService.h"
#include "Services/PooledWork.h"
#include "Services/RecommendationService.h"
#include "Services/TopPicksService.h"
#include "Services/UniversityService.h"
#include "TestEnvironment.h"
#include "Utils/UniDataConstants.h"

#include <QApplication>
#include <QSignalSpy>
#include <QtTest>

namespace {
// A list that counts the copies made of it.
struct CountedList {
    // Shared by every instance and never reset by the type itself, so a test must set it to zero
    // before the code it measures.
    static inline int copies = 0;
    std::vector<int> items;
    CountedList() = default;
    // Only the copy operations count; moves are defaulted and leave the counter alone. A count
    // above zero therefore means some step copied the value instead of moving it.
    CountedList(const CountedList& other) : items(other.items) { ++copies; }
    CountedList(CountedList&&) noexcept = default;
    CountedList& operator=(const CountedList& other) {
        items = other.items;
        ++copies;
        return *this;
    }
    CountedList& operator=(CountedList&&) noexcept = default;
    ~CountedList() = default;
};
} // namespace

// The fixture pointer is created once for the whole class, so anything a test changes on it
// carries into later tests unless init resets it or the test restores it.
class CatalogueServicesTest : public QObject {
    Q_OBJECT
    ServiceFixture* f = nullptr;

    // Goes through the fixture's own SearchItemProvider, so a test can check both the returned
    // Outcome and the state that provider holds afterwards.
    Outcome<std::vector<Model::SearchItemModel>> university() {
        return awaitTask(f->providers.get<SearchItemProvider>()->getUniversityBooks());
    }

private Q_SLOTS:
    // If start fails, QVERIFY here stops the whole class, since every test needs the running
    // backend double.
    void initTestCase() {
        f = new ServiceFixture;
        QVERIFY(f->start());
    }
    void cleanupTestCase() { delete f; }
    // Clearing the requests makes requestCount start from zero in each test. Removing the cache
    // directory stops an answer cached by an earlier test from being served. The three group ids
    // restore the default university answer after tests that empty it.
    void init() {
        f->backend.clearRequests();
        f->backend.clearOverrides();
        QDir(f->cacheDir.path()).removeRecursively();
        f->backend.groupItems = {101, 102, 104};
    }

    void universityBooksAreCachedForThreeHours() {
        auto* holder = f->providers.get<SearchItemProvider>();
        QSignalSpy spy(holder, &SearchItemProvider::notified);
        const auto list = university();
        QVERIFY(list);
        QCOMPARE(list->size(), std::size_t(3));
        const RecordedRequest request = f->backend.lastRequest();
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.target, QByteArray("/api/groups-by-user/7?page=1&per_page=20"));
        // The spy counts every notified signal the provider emits during the call.
        QCOMPARE(spy.count(), 3); // loader on, list, loader off
        QVERIFY(!holder->loader);
        QCOMPARE(holder->universityItems->size(), std::size_t(3));
        // The cache key joins the fixed service prefix with the fixture's identity.
        QVERIFY(f->cacheHolds(QStringLiteral("universityservices|") + f->identity()));

        // 10800 s is three hours after the first fetch, which puts the clock exactly on the
        // entry's end of validity.
        f->now = f->now.addSecs(10800); // validity end equals now: still used
        QVERIFY(university());
        QCOMPARE(f->backend.requestCount(), 1);
        // One millisecond past the end the entry has expired, so the next read goes to the backend
        // and the count rises to 2.
        f->now = f->now.addMSecs(1);
        QVERIFY(university());
        QCOMPARE(f->backend.requestCount(), 2);
    }

    // An empty group list is replaced by the built-in records, six of them, each typed "book".
    void emptyUniversityAnswerGivesTheBuiltInBooks() {
        f->backend.groupItems = {};
        const auto list = university();
        QVERIFY(list);
        QCOMPARE(list->size(), std::size_t(6));
        for (const auto& item : *list)
            QCOMPARE(item.publicationType().value_or(""), std::string("book"));
        // The cache keeps the answer as received.
        QCOMPARE(f->cache.lookup(QStringLiteral("universityservices|") + f->identity())->bytes,
                 QByteArray("[]"));
    }

    // Parses the built-in constant directly, without the service. All six records carry a creator,
    // a title, a subject and exactly one module group, and two of them have no page count.
    void builtInRecordsReadAsSearchItems() {
        const auto list = Model::searchItemModelFromJson(UniDataConstants::UniDataConstant());
        QCOMPARE(list.size(), std::size_t(6));
        int withoutPageCount = 0;
        for (const auto& item : list) {
            QVERIFY(item.dctermsCreator && item.dctermsTitle && item.dctermsSubject);
            QVERIFY(item.oModuleGroupGroup && item.oModuleGroupGroup->size() == 1);
            if (!item.biboNumPages)
                ++withoutPageCount;
        }
        QCOMPARE(withoutPageCount, 2);
    }

    // A rejected refresh fails the outcome but keeps what the holder already shows, and turns the
    // loader off.
    void rejectedUniversityAnswerKeepsTheList() {
        auto* holder = f->providers.get<SearchItemProvider>();
        QVERIFY(university());
        f->backend.setOverride(QStringLiteral("groups-by-user"), DoubleAnswer::json(500, "{}"));
        // A day later the three-hour entry has expired, so the call really reaches the overridden
        // 500 answer instead of being served from the cache.
        f->now = f->now.addDays(1);
        QVERIFY(!university());
        QCOMPARE(holder->universityItems->size(), std::size_t(3));
        QVERIFY(!holder->loader);
    }

    // The frame (and its holders) can go while a request is under way: the outcome still reaches
    // the caller, and nothing is written to the holder that is gone.
    void aHolderGoneBeforeTheAnswerIsLeftAlone() {
        // Stall means the backend never answers. The 300 ms transfer limit makes the request fail
        // quickly, and the limit is set back to 30000 ms further down for the other tests.
        f->backend.setOverride(QStringLiteral("groups-by-user"), DoubleAnswer::of(DoubleAnswer::Mode::Stall));
        BackendFrame::setTransferTimeoutMs(300);
        // A separate Providers, not the fixture's, so its holder can be destroyed while its
        // request is still pending.
        auto providers = std::make_unique<Providers>();
        auto* holder = providers->get<SearchItemProvider>();
        holder->responseCache = &f->cache;
        auto task = holder->getUniversityBooks();
        // QTRY_COMPARE polls until the request has reached the backend, which guarantees the
        // holder is destroyed mid-request and not before the request is sent.
        QTRY_COMPARE(f->backend.requestCount(), 1); // the request is out, the loader on
        QVERIFY(holder->loader);
        providers.reset();
        const auto list = awaitTask(std::move(task));
        BackendFrame::setTransferTimeoutMs(30000);
        // The stalled request runs into the 300 ms limit, so the awaited outcome is a failure even
        // though its holder no longer exists.
        QVERIFY(list.isFailed());
    }

    // Without a stored user id the call throws before any request is sent.
    void missingUserIdReachesTheCaller() {
        f->forget(QStringLiteral("userID"));
        QVERIFY_THROWS_EXCEPTION(std::exception, university());
        QCOMPARE(f->backend.requestCount(), 0);
        // Signing in again is required because the fixture is shared and later tests depend on
        // user 7.
        f->signIn(BackendDouble::demoAccount());
    }

    // "all" adds no filter. The other rows append one equality property on the publication type;
    // "Article" with a capital letter maps to the book filter, not the article one.
    void searchFiltersByType_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("filter");
        const QString prefix =
            QStringLiteral("&property[0][joiner]=and&property[0][property]=tamsel:publicationType"
                           "&property[0][type]=eq&property[0][text]=");
        QTest::newRow("all") << QStringLiteral("all") << QString();
        QTest::newRow("article") << QStringLiteral("article") << prefix + QStringLiteral("article");
        QTest::newRow("book") << QStringLiteral("book") << prefix + QStringLiteral("book");
        QTest::newRow("Article counts as book")
            << QStringLiteral("Article") << prefix + QStringLiteral("book");
    }
    void searchFiltersByType() {
        QFETCH(QString, type);
        QFETCH(QString, filter);
        auto* holder = f->providers.get<SearchItemProvider>();
        // The three result lists are emptied so that the emptiness checks below reflect only this
        // call.
        holder->searchedItemList.clear();
        holder->searchedBookItemList.clear();
        holder->searchedArticleItemList.clear();
        QSignalSpy spy(holder, &SearchItemProvider::notified);
        const auto list = awaitTask(holder->getSearchedItem(type, 20, QStringLiteral("i")));
        QVERIFY(list);
        const RecordedRequest request = f->backend.lastRequest();
        QCOMPARE(QString::fromLatin1(request.target),
                 QStringLiteral("/api/items?") + f->keyPair() +
                     QStringLiteral("&index=1&search=i&page=1&per_page=20") + filter);
        QCOMPARE(spy.count(), 0);
        // "all" fills only searchedItemList and "article" fills only the article list. "book" and
        // "Article" fill neither of the two lists checked here.
        QCOMPARE(holder->searchedItemList.empty(), type != QLatin1String("all"));
        QCOMPARE(holder->searchedArticleItemList.empty(), type != QLatin1String("article"));
    }

    void searchTextArrivesAsOneValue() {
        auto* holder = f->providers.get<SearchItemProvider>();
        // The query uses characters that would split or cut it if sent raw: plus, ampersand,
        // equals and hash.
        QVERIFY(awaitTask(holder->getSearchedItem(QStringLiteral("all"), 1, QStringLiteral("C++ & Bio=1#"))));
        const RecordedRequest request = f->backend.lastRequest();
        // The encoding is %2B, %20, %26, %3D and %23, and the decoded search value matches the
        // input exactly, so no extra parameter appears.
        QVERIFY(request.target.contains("&search=C%2B%2B%20%26%20Bio%3D1%23&page=1&per_page=1"));
        QCOMPARE(request.queryValue(QStringLiteral("search")), QStringLiteral("C++ & Bio=1#"));
    }

    // A search outcome carries the count of kept items, not the items. A failed repeat leaves the
    // four held articles in place.
    void searchDeliversResults() {
        auto* holder = f->providers.get<SearchItemProvider>();
        const auto kept = awaitTask(holder->getSearchedItem(QStringLiteral("article"), 20, QString()));
        QVERIFY(kept);
        QCOMPARE(*kept, std::size_t(4));
        QCOMPARE(holder->searchedArticleItemList.size(), std::size_t(4));
        f->backend.setOverride(QStringLiteral("items"), DoubleAnswer::json(500, "{}"));
        QVERIFY(!awaitTask(holder->getSearchedItem(QStringLiteral("article"), 20, QString())));
        QCOMPARE(holder->searchedArticleItemList.size(), std::size_t(4));
    }

    // A long answer read in the thread pool reaches the UI thread without a copy of its records.
    void pooledWorkHandsItsValueOverWithoutACopy() {
        // The counter is static, so it is reset here before measuring.
        CountedList::copies = 0;
        std::function<CountedList()> read = [] {
            CountedList list;
            list.items.assign(1000, 7);
            return list;
        };
        // The value travels from the pool through PooledWork::run and awaitTask into this
        // constant. A count of zero after 1000 items shows that each step moved it.
        const CountedList list = awaitTask(PooledWork::run<CountedList>(std::move(read)));
        QCOMPARE(list.items.size(), std::size_t(1000));
        QCOMPARE(CountedList::copies, 0);
    }

    // The request asks for books marked as top picks, sorted descending. Four results are held and
    // no signal is sent. The second call is answered from the cache, so only one request is
    // recorded.
    void topPicksGoToTheHolderWithoutNotification() {
        auto* holder = f->providers.get<TopPicksProvider>();
        QSignalSpy spy(holder, &TopPicksProvider::notified);
        const auto list = awaitTask(holder->getTopPickBooks());
        QVERIFY(list);
        QCOMPARE(QString::fromLatin1(f->backend.lastRequest().target),
                 QStringLiteral("/api/items?") + f->keyPair() +
                     QStringLiteral("&page=1&index=1&pubtype=book&top-pick=1&sort_order=desc"));
        QCOMPARE(holder->_topPicksModel->size(), std::size_t(4));
        QCOMPARE(spy.count(), 0);
        QVERIFY(f->cacheHolds(QStringLiteral("topPicks|") + f->identity()));
        QVERIFY(awaitTask(holder->getTopPickBooks()));
        QCOMPARE(f->backend.requestCount(), 1);
    }

    // The cache key includes user id 7 as well as the identity. The stored bytes begin with '[',
    // so the data list is kept, not the whole envelope. The entry is valid for 600 s, and a second
    // call within that time sends no request.
    void recommendationsAreCachedAsTheirDataList() {
        RecommendationService service;
        service.cache = &f->cache;
        const auto list = awaitTask(service.getRecommendations(f->keys(), f->userId()));
        QCOMPARE(list.size(), std::size_t(3));
        QCOMPARE(QString::fromLatin1(f->backend.lastRequest().target),
                 QStringLiteral("/api/api-student-recommendations/7?") + f->keyPair());
        const QString key = QStringLiteral("recommendations|7|") + f->identity();
        const auto entry = f->cache.lookup(key);
        QVERIFY(entry);
        QVERIFY(entry->bytes.startsWith('['));
        QCOMPARE(entry->validUntil, f->now.addSecs(600));
        QCOMPARE(awaitTask(service.getRecommendations(f->keys(), f->userId())).size(), std::size_t(3));
        QCOMPARE(f->backend.requestCount(), 1);
    }

    // Each row is an answer that yields no usable list: an empty, missing, null or non-list data
    // field, a 404, or a body that is not JSON.
    void recommendationsFallBack_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::newRow("empty data") << QByteArray(R"({"data":[]})") << 200;
        QTest::newRow("no data") << QByteArray(R"({"status":"success"})") << 200;
        QTest::newRow("null data") << QByteArray(R"({"data":null})") << 200;
        QTest::newRow("data not a list") << QByteArray(R"({"data":{}})") << 200;
        QTest::newRow("status 404") << QByteArray(R"({"data":[]})") << 404;
        QTest::newRow("html") << QByteArray("<html>oops</html>") << 200;
    }
    // Every such answer leads to a second request for articles. That result is stored only under
    // the fallback key, and nothing is written under the user's recommendation key.
    void recommendationsFallBack() {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        f->backend.setOverride(QStringLiteral("api-student-recommendations"),
                               DoubleAnswer::json(status, body));
        RecommendationService service;
        service.cache = &f->cache;
        const auto list = awaitTask(service.getRecommendations(f->keys(), f->userId()));
        QCOMPARE(list.size(), std::size_t(4)); // the catalogue's articles
        QCOMPARE(QString::fromLatin1(f->backend.lastRequest().target),
                 QStringLiteral("/api/items?") + f->keyPair() + QStringLiteral("&index=1&pubtype=articles"));
        QVERIFY(f->cacheHolds(QStringLiteral("fallback_recommendations|") + f->identity()));
        QVERIFY(!f->cacheHolds(QStringLiteral("recommendations|7|") + f->identity()));
    }

    // When the fallback request is also rejected, the result is an empty list. The failure only
    // goes to the log and no toast is shown.
    void rejectedFallbackGivesAnEmptyList() {
        f->backend.setOverride(QStringLiteral("api-student-recommendations"), DoubleAnswer::json(500, "{}"));
        f->backend.setOverride(QStringLiteral("items"), DoubleAnswer::json(500, "{}"));
        RecommendationService service;
        service.cache = &f->cache;
        LogCapture log;
        QVERIFY(awaitTask(service.getRecommendations(f->keys(), f->userId())).empty());
        QVERIFY(log.contains(QStringLiteral("RecommendationService: Fallback failed with status 500")));
        QVERIFY(!log.contains(QStringLiteral("Toast")));
    }

    // A good answer is used even when the response cache cannot keep it; a debug line says so, and
    // no toast shows.
    void answersAreUsedWhenTheCacheCannotBeWritten_data() {
        // Expected sizes follow the fixture's data: three groups, four top-pick books, three
        // recommendations, four fallback articles and no favourites.
        QTest::addColumn<QString>("service");
        QTest::addColumn<int>("size");
        QTest::newRow("university") << QStringLiteral("university") << 3;
        QTest::newRow("top picks") << QStringLiteral("top picks") << 4;
        QTest::newRow("recommendations") << QStringLiteral("recommendations") << 3; // not the fallback
        QTest::newRow("fallback recommendations") << QStringLiteral("fallback") << 4;
        QTest::newRow("favourites") << QStringLiteral("favourites") << 0;
    }
    void answersAreUsedWhenTheCacheCannotBeWritten() {
        QFETCH(QString, service);
        QFETCH(int, size);
        QTemporaryDir dir;
        // A plain file named blocker is created, so a cache path beneath it cannot be made into a
        // directory and every store into this cache fails.
        QFile blocker(dir.filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // This cache reads time from the fixture clock, like the shared one.
        ResponseCache unwritable(dir.filePath(QStringLiteral("blocker/responses")),
                                 [this] { return f->now; });
        LogCapture log;
        // Stays empty when an outcome fails, so the comparison below catches a failed answer as
        // well as a wrong size.
        std::optional<std::size_t> got;
        if (service == QLatin1String("university")) {
            UniversityService university;
            university.cache = &unwritable;
            if (const auto list =
                    awaitTask(university.getUniversityBooks(f->identity(), QStringLiteral("7"))))
                got = list->size();
        } else if (service == QLatin1String("top picks")) {
            TopPicksService topPicks;
            topPicks.cache = &unwritable;
            if (const auto list = awaitTask(topPicks.getTopPickBooks(f->keys())))
                got = list->size();
        } else if (service == QLatin1String("favourites")) {
            GetFavoriteListService favourites;
            favourites.cache = &unwritable;
            if (const auto list = awaitTask(favourites.getFavoriteListItem(f->keys(), 7)))
                got = list->size();
        } else {
            // A 404 for the primary recommendation request forces the fallback path for the
            // "fallback" row.
            if (service == QLatin1String("fallback"))
                f->backend.setOverride(QStringLiteral("api-student-recommendations"),
                                       DoubleAnswer::json(404, "{}"));
            RecommendationService recommendations;
            recommendations.cache = &unwritable;
            // Recommendations return a plain list, not an Outcome, so the size is always taken.
            got = awaitTask(recommendations.getRecommendations(f->keys(), f->userId())).size();
        }
        QCOMPARE(got, std::optional<std::size_t>(size));
        QVERIFY(log.contains(QStringLiteral("response cache")));
        QVERIFY(!log.contains(QStringLiteral("Toast")));
    }

    void freshRecommendationsIgnoreAStaleFallback() {
        RecommendationService service;
        service.cache = &f->cache;
        // Seeds an empty fallback list that is valid for one second.
        f->cache.store(QStringLiteral("fallback_recommendations|") + f->identity(), "[]",
                       std::chrono::seconds(1));
        // The primary answer is used even though a fallback entry exists.
        QVERIFY(!awaitTask(service.getRecommendations(f->keys(), f->userId())).empty());
        // Three hundred seconds later the one-second fallback entry has expired, while the 600 s
        // primary entry is still valid. The three recommendations therefore come from the cache
        // with no request.
        f->now = f->now.addSecs(300);
        f->backend.clearRequests();
        QCOMPARE(awaitTask(service.getRecommendations(f->keys(), f->userId())).size(), std::size_t(3));
        QCOMPARE(f->backend.requestCount(), 0);
    }
};

TDL_TEST_MAIN(CatalogueServicesTest)
#include "tst_CatalogueServices.moc"
