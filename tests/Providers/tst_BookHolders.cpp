/*
 * Qt Test suite that drives the book-related providers (ratings, summaries, favourites, reading
 * lists) and the usage-event logging against the backend double owned by ServiceFixture. Each test
 * gets a fresh fixture from init(), which starts it and gives it a user record carrying the demo
 * account id, and cleanup() destroys it. Tests run provider coroutines through awaitTask and then
 * check three things: the requests the double recorded, signals caught by QSignalSpy, and the
 * notices posted on NoticeChannel. Data-driven tests pair a _data function that declares columns
 * and rows with a test function that reads them through QFETCH.
 */
#include "../Services/ServiceFixture.h"
#include "Model/Stored/StoredRecordAdapters.h"
#include "Providers/BookPageFields.h"
#include "Providers/FavoriteItemProvider.h"
#include "Providers/FavoriteRecords.h"
#include "Providers/HomeProvider.h"
#include "Providers/RatingsProvider.h"
#include "Providers/ReadingListProvider.h"
#include "Providers/RecommendationProvider.h"
#include "Providers/SummaryProvider.h"
#include "Providers/UserDataProvider.h"
#include "TestEnvironment.h"
#include "Utils/AnalyticsEvents.h"
#include "Utils/NoticeChannel.h"
#include "Utils/UsageEvents.h"
#include "store/VornX.h"

#include <QApplication>
#include <QSignalSpy>
#include <QtTest>

using Json = nlohmann::ordered_json;

namespace {
// Gathers the first argument of every call the spy recorded, in order, so that a sequence of
// posted notice texts can be compared as one list; an empty spy gives an empty list.
QStringList texts(const QSignalSpy& spy) {
    QStringList list;
    for (const QList<QVariant>& call : spy)
        list << call.at(0).toString();
    return list;
}

// Counts the recorded requests whose path equals the given path exactly; the query string plays no
// part, so two fetches of the same item count twice.
int requestsTo(const BackendDouble& backend, const QByteArray& path) {
    int count = 0;
    for (const RecordedRequest& request : backend.requests())
        count += request.path == path ? 1 : 0;
    return count;
}
} // namespace

// Holds one ServiceFixture per test in f; the accessors below read providers out of it, so they
// are only usable between init() and cleanup(), while f is set.
class BookHoldersTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ServiceFixture> f;

    RatingsProvider* ratings() { return f->providers.get<RatingsProvider>(); }
    SummaryProvider* summaries() { return f->providers.get<SummaryProvider>(); }
    FavoriteItemProvider* favourites() { return f->providers.get<FavoriteItemProvider>(); }

private Q_SLOTS:
    // Runs once, before the first init(); the store is opened in a Documents folder under the test
    // environment's home directory.
    void initTestCase() {
        registerStoredRecordAdapters();
        vorn::VornX::initInDocuments((TestEnvironment::home() + QStringLiteral("/Documents")).toStdString());
    }
    // QVERIFY on start() ends the test at once if the fixture fails to come up, so no later step
    // runs against a half-started backend.
    void init() {
        f = std::make_unique<ServiceFixture>();
        QVERIFY(f->start());
        // The user record that the loading sequence would have loaded (the favourites' owner).
        auto& user = f->providers.get<UserDataProvider>()->userDataModel;
        // emplace() creates an empty user record in place, and only its oId is then filled with
        // the demo account's id.
        user.emplace();
        user->oId = BackendDouble::demoAccount().id;
    }
    // Destroying the fixture here means every test starts with a new backend double, new providers
    // and no leftover overrides.
    void cleanup() { f.reset(); }

    // Reviews come first, then ratings, each by item and motivation; the lists are emptied
    // before, so a failed load never shows another item's.
    void reviewsLoadInOrder() {
        // Two reviews by users 3 and 4 and one rating by user 4, all on resource 101; the
        // assertions below expect user 4's review and rating to be shown, not user 3's "First".
        f->backend.addAnnotation(3, QStringLiteral("commenting"), QStringLiteral("First"), QString(), {101});
        f->backend.addAnnotation(4, QStringLiteral("commenting"), QStringLiteral("Second"), QString(), {101});
        f->backend.addAnnotation(4, QStringLiteral("assessing"), QStringLiteral("3"), QString(), {101});
        // Clearing the log here makes the count of 2 below cover only the two requests of this
        // load.
        f->backend.clearRequests();
        QSignalSpy spy(ratings(), &RatingsProvider::notified);
        QVERIFY(awaitTask(ratings()->getItemCommentsRating(QStringLiteral("101"))));
        // A successful load emits no notified signal at all.
        QCOMPARE(spy.count(), 0);
        QCOMPARE(f->backend.requestCount(), 2);
        const RecordedRequest comments = f->backend.requests().at(0);
        const RecordedRequest stars = f->backend.requests().at(1);
        QCOMPARE(comments.queryValue(QStringLiteral("motivation")), QStringLiteral("commenting"));
        QCOMPARE(stars.queryValue(QStringLiteral("motivation")), QStringLiteral("assessing"));
        QCOMPARE(stars.queryValue(QStringLiteral("resource_id")), QStringLiteral("101"));
        QCOMPARE(ratings()->userComment(), QStringLiteral("Second"));
        QCOMPARE(ratings()->userID(), QStringLiteral("4"));
        QCOMPARE(*ratings()->userRating(), 3);

        QSignalSpy notices(NoticeChannel::instance(), &NoticeChannel::posted);
        // The override answers the next single annotations request with 500, so only the review
        // request of the load for 102 fails.
        f->backend.setOverride(QStringLiteral("annotations"), DoubleAnswer::json(500, "{}"), 1);
        QVERIFY(!awaitTask(ratings()->getItemCommentsRating(QStringLiteral("102"))));
        // Both lists are expected empty after the failure, although the load for 101 had filled
        // them.
        QVERIFY(ratings()->_itemCommentsList->empty());
        QVERIFY(ratings()->_itemRatingList->empty());
        QCOMPARE(texts(notices), QStringList{QStringLiteral("Something went wrong")});

        // Without the stored user identity, the load throws instead of returning false, so the
        // task's exception reaches awaitTask.
        f->forget(QStringLiteral("userIdentity"));
        QVERIFY_THROWS_EXCEPTION(std::exception,
                                 awaitTask(ratings()->getItemCommentsRating(QStringLiteral("101"))));
    }

    // Each body is parsed as JSON in ratingValues and used as the only element of the rating's
    // oa:hasBody array. A body without a value shows 4 stars, while a value that is not an integer
    // in 1..5 gives no rating, which value_or(0) turns into the 0 in the stars column.
    void ratingValues_data() {
        QTest::addColumn<QString>("body"); // the rating's first body, raw JSON
        QTest::addColumn<int>("stars");    // 0: none shown
        QTest::newRow("five") << "{\"rdf:value\":[{\"@value\":\"5\"}]}" << 5;
        QTest::newRow("one") << "{\"rdf:value\":[{\"@value\":\"1\"}]}" << 1;
        QTest::newRow("no value shows four stars") << "{}" << 4;
        QTest::newRow("a value without @value shows four stars") << "{\"rdf:value\":[{}]}" << 4;
        QTest::newRow("not a number") << "{\"rdf:value\":[{\"@value\":\"good\"}]}" << 0;
        QTest::newRow("out of range") << "{\"rdf:value\":[{\"@value\":\"7\"}]}" << 0;
        QTest::newRow("a half") << "{\"rdf:value\":[{\"@value\":\"3.5\"}]}" << 0;
    }
    void ratingValues() {
        QFETCH(QString, body);
        QFETCH(int, stars);
        // The lists are set directly, so no request is made; userRating reads the first body of
        // this rating.
        ratings()->_itemRatingList = {Model::GetItemRatingModel::fromJson(
            Json{{"o:id", 1}, {"oa:hasBody", Json::array({Json::parse(body.toStdString())})}})};
        // A review with only an id has no body, so the shown comment is the empty QString checked
        // below.
        ratings()->_itemCommentsList = {Model::GetItemCommentModel::fromJson(Json{{"o:id", 2}})};
        QCOMPARE(ratings()->userRating().value_or(0), stars);
        QCOMPARE(ratings()->userComment(), QString()); // a review without text
    }

    // A rating, then a review: the bodies the backend expects, the loader on while each runs.
    void postsRatingAndReview() {
        // Records the loader flag at every notified signal; the expected true, false, true, false
        // means each post notifies once with the loader on before its request and once with it off
        // after.
        QList<bool> loaderStates;
        connect(ratings(), &RatingsProvider::notified, this, [&] { loaderStates << ratings()->loader; });
        f->backend.clearRequests();
        QVERIFY(awaitTask(ratings()->giveRating(QStringLiteral("101"), 4)));
        QVERIFY(awaitTask(
            ratings()->giveReview(QStringLiteral("101"), QStringLiteral("Great \"book\"\nsecond line"))));
        QCOMPARE(loaderStates, (QList<bool>{true, false, true, false}));
        // Request 0 is the rating and request 1 the review; each body must match its stored file
        // byte for byte.
        QCOMPARE(f->backend.requests().at(0).body,
                 ServiceFixture::requestBody(QStringLiteral("ratingBody.json")));
        QCOMPARE(f->backend.requests().at(1).body,
                 ServiceFixture::requestBody(QStringLiteral("reviewBody.json")));
        // A single space is a review, posted as it is.
        QVERIFY(awaitTask(ratings()->giveReview(QStringLiteral("101"), QStringLiteral(" "))));
        // The text is sent unchanged, not trimmed to empty, so the body carries a single-space
        // value.
        QVERIFY(f->backend.lastRequest().body.contains("\"@value\":\" \""));

        QSignalSpy notices(NoticeChannel::instance(), &NoticeChannel::posted);
        // One refused rating post must return false, switch the loader back off and post exactly
        // one generic notice.
        f->backend.setOverride(QStringLiteral("annotations"), DoubleAnswer::json(500, "{}"), 1);
        QVERIFY(!awaitTask(ratings()->giveRating(QStringLiteral("101"), 2)));
        QVERIFY(!ratings()->loader);
        QCOMPARE(texts(notices), QStringList{QStringLiteral("Something went wrong")});
        // Nothing is sent for an item id that is not a number or a rating outside 1..5.
        f->backend.clearRequests();
        QVERIFY(!awaitTask(ratings()->giveRating(QStringLiteral("abc"), 2)));
        QVERIFY(!awaitTask(ratings()->giveRating(QStringLiteral("101"), 0)));
        QVERIFY(!awaitTask(ratings()->giveReview(QString(), QStringLiteral("x"))));
        QCOMPARE(f->backend.requestCount(), 0);
    }

    // The outcome column codes the result: 1 for true, 0 for false and -1 for an exception whose
    // message starts with the message column. The status field must be a JSON boolean, so the text
    // "true" gives false. An empty summary returns false, but it still sets the summary, as the
    // check after the call shows.
    void summaryOutcomes_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("outcome"); // 1 true, 0 false, -1 error
        QTest::addColumn<QString>("message");
        QTest::newRow("a summary") << 200 << QByteArray("{\"status\":true,\"data\":{\"summary\":\"# Sum\"}}")
                                   << 1 << "";
        QTest::newRow("empty summary")
            << 200 << QByteArray("{\"status\":true,\"data\":{\"summary\":\"\"}}") << 0 << "";
        QTest::newRow("status as text")
            << 200 << QByteArray("{\"status\":\"true\",\"data\":{\"summary\":\"x\"}}") << 0 << "";
        QTest::newRow("no data") << 200 << QByteArray("{\"status\":true}") << 0 << "";
        QTest::newRow("no summary") << 200 << QByteArray("{\"status\":true,\"data\":{}}") << 0 << "";
        QTest::newRow("summary a number")
            << 200 << QByteArray("{\"status\":true,\"data\":{\"summary\":5}}") << -1 << "Error: ";
        QTest::newRow("refused") << 500 << QByteArray("{}") << -1
                                 << "Error: Error fetching summary: Failed to fetch summary: 500";
        QTest::newRow("not an object") << 200 << QByteArray("[1]") << -1 << "Error: Error fetching summary: ";
    }
    void summaryOutcomes() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, outcome);
        QFETCH(QString, message);
        // Presetting "earlier" shows whether a fetch clears the old text: afterwards summary holds
        // a value only for a found summary or an empty one.
        summaries()->summary = QStringLiteral("earlier");
        f->backend.setOverride(QStringLiteral("get-book-summary/"), DoubleAnswer::json(status, body));
        QSignalSpy spy(summaries(), &SummaryProvider::notified);
        // A row either returns a bool that must match the outcome, or throws; a throw is allowed
        // only for rows coded -1, and then its message must start with the expected prefix.
        try {
            const bool found = awaitTask(summaries()->fetchSummary(QStringLiteral("101")));
            QCOMPARE(int(found), outcome);
        } catch (const std::exception& error) {
            QCOMPARE(outcome, -1);
            QVERIFY2(QString::fromUtf8(error.what()).startsWith(message), error.what());
        }
        // Two notifications are expected for every row, the failing ones included.
        QCOMPARE(spy.count(), 2);
        QCOMPARE(summaries()->summary.has_value(), outcome == 1 || body.contains("\"summary\":\"\""));
        // The summary request must not carry a key_identity query key.
        QVERIFY(!f->backend.lastRequest().hasQueryKey(QStringLiteral("key_identity")));
    }

    // A second request for an item under way waits for the first instead of sending another.
    void oneSummaryRequestPerItem() {
        // The answer for item 101 is held back 200 ms, so the second call for 101 starts while the
        // first is still waiting.
        f->backend.setOverride(
            QStringLiteral("get-book-summary/101"),
            DoubleAnswer::json(200, "{\"status\":true,\"data\":{\"summary\":\"Text\"}}").after(200));
        f->backend.clearRequests();
        int done = 0;
        // Each coroutine is started and not awaited, so all three fetches run at once; done grows
        // only for fetches that report true.
        auto run = [&done](SummaryProvider* holder, QString id) -> QCoro::Task<> {
            if (co_await holder->fetchSummary(id))
                ++done;
        };
        run(summaries(), QStringLiteral("101"));
        // The first call marks 101 as fetching at once, before its delayed answer arrives.
        QVERIFY(summaries()->isFetching(QStringLiteral("101")));
        run(summaries(), QStringLiteral("101"));
        run(summaries(), QStringLiteral("102"));
        // QTRY_COMPARE keeps the event loop turning until all three report true; the joined second
        // call for 101 also gets true from the shared result.
        QTRY_COMPARE(done, 3);
        // Only one request reaches the backend for 101 despite two calls, while 102 gets its own.
        QCOMPARE(requestsTo(f->backend, "/api/get-book-summary/101"), 1);
        QCOMPARE(requestsTo(f->backend, "/api/get-book-summary/102"), 1);
        QVERIFY(!summaries()->isFetching(QStringLiteral("101")));
    }

    // The demo backend writes each summary in its item's language.
    void generatedSummariesInBothLanguages() {
        // Item 204 is fetched after shelf 10 is added to the double's catalogue; its summary
        // starts with a French heading, while 101's starts with an English one.
        f->backend.catalogue.addShelf(10);
        QVERIFY(awaitTask(summaries()->fetchSummary(QStringLiteral("204"))));
        QVERIFY(summaries()->summary->startsWith(QStringLiteral("# Résumé")));
        QVERIFY(awaitTask(summaries()->fetchSummary(QStringLiteral("101"))));
        QVERIFY(summaries()->summary->startsWith(QStringLiteral("# Summary")));
    }

    // A summary is stored once per item, also when the list was never loaded in this run.
    void summariesAreStoredOnce() {
        // The title holds HTML tags and an entity; the stored title is expected with the tags
        // stripped and the entity decoded.
        auto* home = f->providers.get<HomeProvider>();
        BookPageFields page;
        page.bookId = QStringLiteral("101");
        page.bookTitle = QStringLiteral("<b>Anatomy</b> &amp; more");
        page.authorName = QStringLiteral("Amina");
        const int before = int(home->storedSummaries.size());
        // The first save for item 101 adds one record to the in-memory list.
        awaitTask(home->addSingleSummaryDatabase(page.summaryRecord(QStringLiteral("# Text"))));
        QCOMPARE(int(home->storedSummaries.size()), before + 1);
        // After the in-memory list is cleared, the second save for the same item still leaves
        // before + 1 records, and the kept summary is the first text, so the item's earlier stored
        // record wins over "# Other".
        home->storedSummaries.clear();
        awaitTask(home->addSingleSummaryDatabase(page.summaryRecord(QStringLiteral("# Other"))));
        QCOMPARE(int(home->storedSummaries.size()), before + 1);
        const auto& stored = home->storedSummaries.back();
        QCOMPARE(stored->title, std::string("Anatomy & more"));
        QCOMPARE(stored->summary, std::string("# Text"));
    }

    // When both ids are set, the record takes its id from itemId (101), not bookId (55); fields
    // the page leaves unset get the defaults checked below.
    void summaryRecordOfAPage() {
        BookPageFields page;
        page.bookId = QStringLiteral("55");
        page.itemId = QStringLiteral("101");
        page.bookTitle = QStringLiteral("Title");
        page.authorName = QStringLiteral("Author");
        const auto record = page.summaryRecord(QStringLiteral("S"));
        QCOMPARE(record->id, std::string("101"));
        QCOMPARE(record->description, std::string("No description"));
        QCOMPARE(record->size, std::string("0.0"));
        QCOMPARE(record->totalPages, std::string("0"));
        QCOMPARE(record->link, std::string());
        QCOMPARE(record->subject, std::string("Unknown"));
        QCOMPARE(record->publicationType, std::string("Book"));
        // With itemId empty, effectiveItemId falls back to bookId.
        page.itemId = QString();
        QCOMPARE(page.effectiveItemId(), QStringLiteral("55"));
        // A bookId with letters in it, and a bookId of "0", both count as having no item number.
        page.bookId = QStringLiteral("12x");
        QVERIFY(!page.hasItemNumber());
        page.bookId = QStringLiteral("0");
        QVERIFY(!page.hasItemNumber());
    }

    // The records the card, the book card and the page build, byte for byte.
    void favouriteRecordsGolden_data() {
        // Each row names a file under home/ in the test data; the record built for that row must
        // match it.
        QTest::addColumn<QString>("name");
        QTest::newRow("catalogue card") << "favouriteCatalogueCard.json";
        QTest::newRow("book page") << "favouriteBookPage.json";
        QTest::newRow("book page defaults") << "favouriteBookPageDefaults.json";
    }
    void favouriteRecordsGolden() {
        QFETCH(QString, name);
        Model::GetFavoriteItemModel record;
        // The row name picks the builder. The catalogue card takes six values in order, the book
        // page row fills every page field, and the defaults row sets only id, title, author and an
        // unparsable size.
        if (name == QLatin1String("favouriteCatalogueCard.json")) {
            record = FavoriteRecords::forCatalogueCard(
                {QStringLiteral("107"), QStringLiteral("<i>Malaria</i> control"),
                 QStringLiteral("Ibrahima Ndiaye"), QStringLiteral("<p>About</p>"), QStringLiteral("article"),
                 QStringLiteral("https://files.example/book-107.pdf")});
        } else if (name == QLatin1String("favouriteBookPage.json")) {
            FavoriteRecords::PageValues page;
            page.bookId = QStringLiteral("101");
            page.bookTitle = QStringLiteral("<b>Anatomy</b>");
            page.authorName = QStringLiteral("Amina Diallo");
            page.thumbnail = QStringLiteral("https://files.example/cover-101.jpg");
            page.totalPages = QStringLiteral("412");
            page.descriptions = QStringLiteral("<p>Bones</p>");
            page.bookSubjects = QStringLiteral("Medicine");
            page.publicationType = QStringLiteral("book");
            page.bookSize = QStringLiteral("2.5");
            page.link = QStringLiteral("https://files.example/book-101.pdf");
            record = FavoriteRecords::forBookPage(page);
        } else {
            FavoriteRecords::PageValues page;
            page.bookId = QStringLiteral("9");
            page.bookTitle = QStringLiteral("Unknown");
            page.authorName = QStringLiteral("Unknown");
            page.bookSize = QStringLiteral("big");
            record = FavoriteRecords::forBookPage(page);
        }
        // Both sides are dumped with two-space indent, so a mismatch shows line by line; with
        // ordered_json the key order is part of the comparison.
        QCOMPARE(QString::fromStdString(record.toJson().dump(2)),
                 QString::fromStdString(TestData::json(QStringLiteral("home/") + name).dump(2)));
    }

    // Sizes are megabytes times 1048576, cut to a whole number of bytes: 2.5 gives 2621440 and 0.1
    // gives 104857.6, so 104857. Text that is not a number and an absent size both give the same
    // 104857.
    void megabytesToBytes_data() {
        QTest::addColumn<QString>("size");
        QTest::addColumn<qint64>("bytes");
        QTest::newRow("0.1") << "0.1" << qint64(104857);
        QTest::newRow("2.5") << "2.5" << qint64(2621440);
        QTest::newRow("not a number") << "n/a" << qint64(104857);
        QTest::newRow("none") << QString() << qint64(104857);
    }
    void megabytesToBytes() {
        QFETCH(QString, size);
        QFETCH(qint64, bytes);
        // A null QString in the data stands for an absent size and is passed as std::nullopt.
        QCOMPARE(
            FavoriteRecords::bytesOfMegabytes(size.isNull() ? std::nullopt : std::optional<QString>(size)),
            bytes);
    }

    // Only item 102 is bookmarked. An id with letters in it and an empty id both count as not a
    // favourite.
    void favouriteCheck_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("favourite");
        QTest::newRow("a favourite") << "102" << true;
        QTest::newRow("not one") << "103" << false;
        QTest::newRow("not a number") << "10x2" << false;
        QTest::newRow("empty") << "" << false;
    }
    void favouriteCheck() {
        QFETCH(QString, id);
        QFETCH(bool, favourite);
        // A bookmarking annotation by user 7 on resource 102, which getFavoriteItemList(true) then
        // loads.
        f->backend.addAnnotation(7, QStringLiteral("bookmarking"), QStringLiteral("1"), QStringLiteral("fav"),
                                 {102});
        awaitTask(favourites()->getFavoriteItemList(true));
        QCOMPARE(favourites()->isItemFavorite(id), favourite);
        // After a failed load nothing counts as a favourite.
        favourites()->setResponseCode(500);
        QVERIFY(!favourites()->isItemFavorite(id));
    }

    // The record joins the lists at once; the success toast comes only once the backend took it,
    // and a refused favourite leaves the lists again. The list is reloaded shortly after.
    void addingAFavourite() {
        // The catalogue card for 105 has type "book", so it is expected in favoriteBookList.
        QSignalSpy notices(NoticeChannel::instance(), &NoticeChannel::posted);
        const auto record = FavoriteRecords::forCatalogueCard({QStringLiteral("105"), QStringLiteral("T"),
                                                               QStringLiteral("A"), QStringLiteral("D"),
                                                               QStringLiteral("book"), QString()});
        bool seenAtOnce = false;
        // seenAtOnce turns true only if a notification arrives while the loader is on and 105
        // already counts as a favourite, that is, before the backend has answered.
        connect(favourites(), &FavoriteItemProvider::notified, this, [&] {
            if (favourites()->loader() && favourites()->isItemFavorite(QStringLiteral("105")))
                seenAtOnce = true;
        });
        QVERIFY(awaitTask(favourites()->addFavourite(105, record, FavoriteItemProvider::Activity::None)));
        QVERIFY(seenAtOnce);
        QVERIFY(!favourites()->loader());
        QCOMPARE(texts(notices), QStringList{QStringLiteral("Added to favorites")});
        QCOMPARE(favourites()->favoriteBookList, std::vector<std::int64_t>{105});
        // The reload after the add is not awaited, so QTRY waits until the last request is a
        // bookmarking one and the loader is off again.
        QTRY_VERIFY(f->backend.lastRequest().queryValue(QStringLiteral("motivation")) ==
                    QLatin1String("bookmarking"));
        QTRY_VERIFY(!favourites()->loader());
        QVERIFY(favourites()->isItemFavorite(QStringLiteral("105")));

        notices.clear();
        // One 403 answer for the favourite post of article 106; it must not stay in any list, and
        // some notice other than the success text must be posted.
        f->backend.setOverride(QStringLiteral("annotations"), DoubleAnswer::json(403, "{}"), 1);
        QVERIFY(!awaitTask(favourites()->addFavourite(
            106,
            FavoriteRecords::forCatalogueCard(
                {QStringLiteral("106"), {}, {}, {}, QStringLiteral("article"), {}}),
            FavoriteItemProvider::Activity::None)));
        QVERIFY(!favourites()->isItemFavorite(QStringLiteral("106")));
        QVERIFY(favourites()->favoriteArticleList.empty());
        QVERIFY(!texts(notices).isEmpty());
        QVERIFY(!texts(notices).contains(QStringLiteral("Added to favorites")));
    }

    // One favourite tap, one "favourite" activity record for the layouts that keep them, also
    // when the backend refuses the favourite; none for the compact layout.
    void favouriteActivity_data() {
        // The record column chooses Activity::Record or Activity::None, and records is the number
        // of activity entries expected, whether or not the favourite is refused.
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("record");
        QTest::addColumn<int>("records");
        QTest::newRow("kept, recorded") << false << true << 1;
        QTest::newRow("refused, still recorded") << true << true << 1;
        QTest::newRow("compact: not recorded") << false << false << 0;
    }
    void favouriteActivity() {
        QFETCH(bool, refused);
        QFETCH(bool, record);
        QFETCH(int, records);
        auto* activity = f->providers.get<RecommendationProvider>();
        if (refused)
            f->backend.setOverride(QStringLiteral("annotations"), DoubleAnswer::json(500, "{}"), 1);
        const bool kept = awaitTask(favourites()->addFavourite(
            105,
            FavoriteRecords::forCatalogueCard(
                {QStringLiteral("105"), {}, {}, {}, QStringLiteral("book"), {}}),
            record ? FavoriteItemProvider::Activity::Record : FavoriteItemProvider::Activity::None));
        QCOMPARE(kept, !refused);
        // The activity is queued as soon as the add returns, before it is sent.
        QCOMPARE(activity->pendingActivityCount(), records);
        QTRY_COMPARE(activity->pendingActivityCount(), 0);
        // After the queue has drained, the short wait lets any stray extra activity arrive, so the
        // exact count below is meaningful.
        QTest::qWait(100);
        QCOMPARE(f->backend.activities.size(), qsizetype(records));
        if (records) {
            // The one activity must name the favourite event and carry the book id as a string.
            QCOMPARE(f->backend.activities.front()["event_type"], nlohmann::ordered_json("favourite"));
            QCOMPARE(f->backend.activities.front()["book_id"], nlohmann::ordered_json("105"));
        }
    }

    void readingLists() {
        auto* lists = f->providers.get<ReadingListProvider>();
        // Before any load there are no titles, and any index gives an empty string.
        QCOMPARE(lists->titlesListLength(), 0);
        QCOMPARE(lists->getTitlesList(0), QString());
        awaitTask(lists->getReadingListData());
        QCOMPARE(lists->titlesListLength(), 2);
        QCOMPARE(lists->getTitlesList(1), QStringLiteral("Holiday reading"));
        // Index 2 equals the length and -1 is negative; both are out of range and give an empty
        // string rather than failing.
        QCOMPARE(lists->getTitlesList(2), QString());
        QCOMPARE(lists->getTitlesList(-1), QString());

        QSignalSpy notices(NoticeChannel::instance(), &NoticeChannel::posted);
        QVERIFY(awaitTask(lists->addToReadingList(103, QStringLiteral("Holiday reading"))));
        // The item number is sent as a numeric value_resource_id inside oa:hasSource.
        QVERIFY(f->backend.lastRequest().body.contains("\"oa:hasSource\":[{\"value_resource_id\":103}]"));
        QVERIFY(!lists->loading());
        // One refused annotations request makes the second add fail, so the notices come out in
        // order: success first, then the generic error.
        f->backend.setOverride(QStringLiteral("annotations"), DoubleAnswer::json(500, "{}"), 1);
        QVERIFY(!awaitTask(lists->addToReadingList(104, QStringLiteral("Holiday reading"))));
        QCOMPARE(texts(notices),
                 (QStringList{QStringLiteral("Added successfully"), QStringLiteral("Something went wrong")}));
    }

    // Digests are lowercase hex SHA-256 of the email, always 64 characters. The demo row computes
    // its expected value with QCryptographicHash, and the non-ASCII row's value is filled in the
    // test function.
    void emailDigest_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("digest");
        QTest::newRow("empty") << ""
                               << "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
        QTest::newRow("abc") << "abc"
                             << "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
        QTest::newRow("demo")
            << "demo@tamsel.example"
            << QString::fromLatin1(
                   QCryptographicHash::hash("demo@tamsel.example", QCryptographicHash::Sha256).toHex());
        QTest::newRow("non-ASCII as UTF-8") << QString::fromUtf8("é") << QString();
    }
    void emailDigest() {
        QFETCH(QString, email);
        QFETCH(QString, digest);
        // For the non-ASCII row the expected digest is built from the UTF-8 bytes of the same
        // character, so the function must hash UTF-8 and not Latin-1.
        if (QTest::currentDataTag() == QByteArray("non-ASCII as UTF-8"))
            digest = QString::fromLatin1(
                QCryptographicHash::hash(QByteArray("\xc3\xa9"), QCryptographicHash::Sha256).toHex());
        QCOMPARE(UsageEvents::emailToSha256(email), digest);
        QCOMPARE(UsageEvents::emailToSha256(email).size(), 64);
        // Case is not folded, so an upper-case first letter gives a different digest.
        QVERIFY(UsageEvents::emailToSha256(QStringLiteral("Demo@tamsel.example")) !=
                UsageEvents::emailToSha256(QStringLiteral("demo@tamsel.example")));
    }

    // The user is tagged before each event; nothing is logged before the caller has moved on, and
    // without the events interface nothing is logged at all.
    void usageEventsTagFirstAndNeverWait() {
        // Before initializeApp, a logged event leaves no call at all, even after pending events
        // have been processed.
        AnalyticsEvents::resetForTesting();
        UsageEvents::logBookEvent(QStringLiteral("tdl_download"),
                                  {{QStringLiteral("title_name"), QStringLiteral("T")}}, QStringLiteral("7"));
        QCoreApplication::processEvents();
        QVERIFY(AnalyticsEvents::calls().isEmpty());

        AnalyticsEvents::Options options = AnalyticsEvents::defaultOptions();
        // Options built from the defaults with a 39-character key, an app id and a project id.
        options.apiKey = QString(39, QLatin1Char('k'));
        options.appId = QStringLiteral("1:2:web:3");
        options.projectId = QStringLiteral("tamsel-test");
        AnalyticsEvents::initializeApp(options);
        UsageEvents::logBookEvent(QStringLiteral("tdl_favorite"),
                                  {{QStringLiteral("title_name"), QStringLiteral("T")}}, QStringLiteral("7"));
        UsageEvents::logSearchEvent({{QStringLiteral("search_term"), QStringLiteral("health")}},
                                    QStringLiteral("7"));
        // Right after logging, nothing has been called yet; the calls happen later on the event
        // loop.
        QVERIFY(AnalyticsEvents::calls().isEmpty());
        // QTRY waits for the four deferred calls. Each event is preceded by tagging the user: the
        // book event through setUserProperty USER_ID and the search event through setUserId.
        QTRY_COMPARE(AnalyticsEvents::calls().size(), 4);
        QCOMPARE(
            AnalyticsEvents::calls(),
            (QStringList{QStringLiteral("setUserProperty USER_ID=7"), QStringLiteral("logEvent tdl_favorite"),
                         QStringLiteral("setUserId 7"), QStringLiteral("logEvent tdl_search")}));
        // The second logged event is the search, and it keeps its search_term parameter.
        QCOMPARE(
            AnalyticsEvents::loggedEvents().at(1).parameters.value(QStringLiteral("search_term")).toString(),
            QStringLiteral("health"));
        // Resetting again keeps the initialized analytics state from leaking into later tests.
        AnalyticsEvents::resetForTesting();
    }
};

// The generated .moc file is included after this line because the Q_OBJECT class is declared in
// this .cpp file.
TDL_TEST_MAIN(BookHoldersTest)
#include "tst_BookHolders.moc"
