// The collection holders against the backend double: favourites (optimistic add and removal,
// the debounced reload, search), the server bookshelf (pages, deletes, accessors) and the
// reading lists (names, entries, create and delete).
#include "AwaitTask.h"
#include "LogCapture.h"
#include "Model/Stored/StoredRecordAdapters.h"
#include "Providers/BoxLease.h"
#include "Providers/DebounceTimer.h"
#include "Providers/DownloadItemProvider.h"
#include "Providers/FavoriteItemProvider.h"
#include "Providers/HomeProvider.h"
#include "Providers/ReadingListProvider.h"
#include "Providers/UserDataProvider.h"
#include "Services/ServiceFixture.h"
#include "TestEnvironment.h"
#include "Utils/CustomSharedPreference.h"
#include "Utils/NoticeChannel.h"
#include "l10n/AppLocalizations.h"
#include "l10n/AppLocalizationsEn.h"
#include "l10n/AppLocalizationsFr.h"
#include "store/VornImpl.h"

#include <QApplication>
#include <QSignalSpy>
#include <QtTest>

using Json = nlohmann::ordered_json;

namespace {
// Fires only when the test says so, and counts how often the wait started over.
class ManualTimer : public DebounceTimer {
public:
    // The interval handed to the base is never waited on here: restart only marks the timer
    // pending, and fired is emitted only when a test calls fire.
    ManualTimer() : DebounceTimer(30) {}
    // Counts every restart, so a test can check how many changes asked for a reload even though
    // none has run yet.
    int restarts = 0;
    bool pending = false;
    // Replaces the real wait: each call counts one restart and marks a reload as due, without any
    // clock running.
    void restart() override {
        ++restarts;
        pending = true;
    }
    // init calls this so that a reload left due by one test does not carry over into the next.
    void cancel() override { pending = false; }
    bool isPending() const override { return pending; }
    // Clears pending before emitting, so anything reacting to fired sees no reload still due.
    void fire() {
        pending = false;
        Q_EMIT fired();
    }
};

// Builds a favourite as the backend's JSON would give it: one annotation whose o:id equals the
// item id, with one target source carrying the id, the type and the title "Local <id>". It runs
// through the app's own parser, and the single parsed entry is returned.
Model::GetFavoriteItemModel localRecord(std::int64_t itemId, const std::string& type) {
    Json target{{"o:id", itemId},
                {"tamsel:publicationType", Json::array({Json{{"@value", type}}})},
                {"dcterms:title", Json::array({Json{{"@value", "Local " + std::to_string(itemId)}}})}};
    // The array holds exactly one annotation, so front is that annotation's model.
    return Model::getFavoriteItemModelFromJson(
               Json::array({Json{{"o:id", itemId}, {"target_sources", Json::array({target})}}}).dump())
        .front();
}

// A download record of an item with the given type ("" for none) and title.
Json download(int id, int itemId, const std::string& type, const std::string& title) {
    // The item gets a title under o:title; the catalogue title key is left out unless a test adds
    // it.
    Json item{{"o:id", itemId}, {"o:title", title}};
    // With an empty type the publicationType key is left out entirely, which the shelf counts as
    // an article.
    if (!type.empty())
        item["tamsel:publicationType"] = Json::array({Json{{"@value", type}}});
    // The record id is the shelf entry's own id, which deletes use; the item id sits under
    // o:resource.
    return Json{{"o:id", id}, {"o:resource", item}};
}

// Runs the list through the same parser the provider uses, so tests feed entries shaped exactly
// like a backend answer.
DownloadItemProvider::Entries entries(const Json& list) {
    return Model::downloadDataModelFromJson(list.dump());
}

// Record ids in list order, as strings; an entry without an id shows as "0".
QStringList ids(const DownloadItemProvider::Entries& list) {
    QStringList out;
    for (const auto& e : list)
        out << QString::number(e.oId.value_or(0));
    return out;
}
} // namespace

// Every test shares one fixture, one store and one manual timer; init resets the backend double,
// the cache, the language, the signed-in user and the favourites before each test.
class CollectionHoldersTest : public QObject {
    Q_OBJECT
    ServiceFixture* f = nullptr;
    // Root of the local store, handed to Vorn in initTestCase.
    QTemporaryDir m_storeHome;
    // Every notice posted during the current test, in order; init empties it.
    QStringList m_notices;
    // The sync timer installed on the favourites holder once, and shared by all tests.
    ManualTimer* m_timer = nullptr;

    // Each holder is looked up in the fixture's registry, so the same instance lives across tests
    // and across sign-ins.
    FavoriteItemProvider* favourites() { return f->providers.get<FavoriteItemProvider>(); }
    DownloadItemProvider* shelf() { return f->providers.get<DownloadItemProvider>(); }
    ReadingListProvider* lists() { return f->providers.get<ReadingListProvider>(); }

    // Besides signing in on the backend double, fills the user record with the id and email; the
    // bookshelf refuses to send requests without this record.
    void signInAs(const BackendDouble::User& user) {
        f->signIn(user);
        auto& record = f->providers.get<UserDataProvider>()->userDataModel;
        record.emplace();
        record->oId = user.id;
        record->oEmail = user.email.toStdString();
    }
    // Counts recorded requests with exactly this method whose path contains pathPart; the match is
    // a substring, so "annotations" also counts "annotations/<id>".
    int requestsTo(const QByteArray& method, const QString& pathPart) const {
        int n = 0;
        for (const RecordedRequest& r : f->backend.requests())
            if (r.method == method && QString::fromLatin1(r.path).contains(pathPart))
                ++n;
        return n;
    }

private Q_SLOTS:
    // Runs once: starts the fixture, registers the record adapters, opens the store under the
    // temporary directory, collects notices and installs the manual timer.
    void initTestCase() {
        f = new ServiceFixture;
        QVERIFY(f->start());
        registerStoredRecordAdapters();
        vorn::Vorn().init(m_storeHome.path().toStdString());
        connect(NoticeChannel::instance(), &NoticeChannel::posted, this,
                [this](const QString& text) { m_notices << text; });
        m_timer = new ManualTimer;
        // From here on, the favourites holder schedules its reloads only through this timer, so a
        // reload happens only when a test calls fire.
        favourites()->setSyncTimer(m_timer);
    }
    void cleanupTestCase() {
        // The store is closed before the fixture that the providers live in is deleted.
        vorn::Vorn().closeAll();
        delete f;
    }
    void init() {
        f->backend.clearRequests();
        f->backend.clearOverrides();
        f->backend.annotations.clear();
        f->backend.downloads.clear();
        // Removing the cache directory keeps any cached answers from one test out of the next.
        QDir(f->cacheDir.path()).removeRecursively();
        // Each test starts in English; the tests that use French set it themselves.
        AppLocalizations::setCurrent(std::make_unique<AppLocalizationsEn>());
        // Signing in again also rewrites the user record, which some tests reset or which may have
        // been replaced by another account.
        signInAs(BackendDouble::demoAccount());
        favourites()->setFavoriteItemList({});
        favourites()->clearFilteredFavorites();
        // Cancelling and zeroing the restart count lets each test count only its own reload
        // requests.
        m_timer->cancel();
        m_timer->restarts = 0;
        m_notices.clear();
    }

    // ---- favourites ----

    void theFavouriteTestComparesTheTargetItem() {
        // An annotation owned by user 7 with item 105 as its target. Its own id is a different
        // number, which is what lets the checks below tell a lookup by target from a lookup by
        // annotation.
        const int annotation = f->backend.addAnnotation(7, QStringLiteral("bookmarking"), "1", "fav", {105});
        awaitTask(favourites()->getFavoriteItemList());
        QVERIFY(!favourites()->loader());
        QVERIFY(favourites()->isItemFavorite(QStringLiteral("105")));
        QVERIFY(!favourites()->isItemFavorite(QString::number(annotation)));
        // favoriteBookList holds annotation ids, not item ids.
        QCOMPARE(favourites()->favoriteBookList, std::vector<std::int64_t>{annotation});
        // A refused fetch: no item is a favourite until the next good one.
        f->backend.setOverride(QStringLiteral("annotations"), DoubleAnswer::json(401, "{}"), 1);
        awaitTask(favourites()->getFavoriteItemList(true));
        // The refused fetch's notice ends with the status code.
        QCOMPARE(m_notices.last(), QStringLiteral("Something went wrong 401"));
        QVERIFY(!favourites()->isItemFavorite(QStringLiteral("105")));
        awaitTask(favourites()->getFavoriteItemList(true));
        QVERIFY(favourites()->isItemFavorite(QStringLiteral("105")));
    }

    void anOptimisticAddShowsAtOnceAndGoesWhenRefused() {
        QSignalSpy spy(favourites(), &FavoriteItemProvider::notified);
        f->backend.setOverride(QStringLiteral("annotations"), DoubleAnswer::json(500, "{}"), 1);
        // The task is not awaited yet: the record is inserted at once, before the backend answers.
        auto task = favourites()->setItemFavorite(105, localRecord(105, "book"));
        QCOMPARE(favourites()->_favoriteItemList.size(), std::size_t(1)); // before the answer
        QVERIFY(favourites()->isItemFavorite(QStringLiteral("105")));
        // The loader stays on while the add is running.
        QVERIFY(favourites()->loader());
        awaitTask(std::move(task));
        // Once the refused answer arrives, the record is taken out of both the item list and the
        // id list.
        QVERIFY(favourites()->_favoriteItemList.empty());
        QVERIFY(favourites()->favoriteBookList.empty());
        // Two notices are posted in this order: the general failure, then the specific one.
        QCOMPARE(m_notices, (QStringList{"Something went wrong", "Failed to add to favorites"}));
        QVERIFY(!favourites()->loader());
        // Even a refused add schedules the debounced reload.
        QVERIFY(m_timer->isPending());
    }

    void burstsOfChangesLeadToOneFreshReload() {
        // Each add is awaited, and each one restarts the same debounce, so three changes leave one
        // reload due.
        for (std::int64_t item : {105, 106, 107})
            awaitTask(favourites()->setItemFavorite(item, localRecord(item, "book")));
        QCOMPARE(m_notices.count(QStringLiteral("Added to favorites")), 3);
        QCOMPARE(m_timer->restarts, 3);
        // Requests are cleared here so that only the reload's own GET is counted.
        f->backend.clearRequests();
        m_timer->fire();
        // QTRY is needed because the reload starts from the fired signal and finishes
        // asynchronously.
        QTRY_COMPARE(requestsTo("GET", QStringLiteral("annotations")), 1);
        QTRY_VERIFY(!favourites()->loader());
        QCOMPARE(favourites()->_favoriteItemList.size(), std::size_t(3));
        // The reload replaced the local records with the backend's annotations.
        QVERIFY(!favourites()->isPending(QStringLiteral("105")));
        QVERIFY(favourites()->isItemFavorite(QStringLiteral("106")));
    }

    // Until the reload, an added favourite has only its catalogue id: no delete is sent with it.
    void aPendingFavouriteIsNotDeletedByItsCatalogueId() {
        awaitTask(favourites()->setItemFavorite(105, localRecord(105, "book")));
        QVERIFY(favourites()->isPending(QStringLiteral("105")));
        // The desktop delete of a pending favourite sends no DELETE; it posts the first argument
        // as its notice and keeps the record.
        awaitTask(favourites()->deleteDesktopFavoriteItem(QStringLiteral("Server is not responding"),
                                                          QStringLiteral("105"), QStringLiteral("Removed")));
        QCOMPARE(requestsTo("DELETE", QStringLiteral("annotations")), 0);
        QCOMPARE(m_notices.last(), QStringLiteral("Server is not responding"));
        QCOMPARE(favourites()->_favoriteItemList.size(), std::size_t(1));
    }

    void aRefusedRemovalPutsTheFavouriteBackInItsPlace() {
        // Three annotations, so the one at index 1 has a neighbour on each side to check its place
        // against.
        for (int item : {105, 106, 107})
            f->backend.addAnnotation(7, QStringLiteral("bookmarking"), "1", "fav", {item});
        awaitTask(favourites()->getFavoriteItemList(true));
        const QString middle = favourites()->getItemID(1);
        // The trailing slash matches only requests for a single annotation, so the list fetch is
        // untouched and only the next DELETE is refused.
        f->backend.setOverride(QStringLiteral("annotations/"), DoubleAnswer::json(500, "{}"), 1);
        awaitTask(favourites()->deleteDesktopFavoriteItem(QStringLiteral("Server is not responding"), middle,
                                                          QStringLiteral("Removed")));
        // The refused removal puts the record back at index 1, not at the end.
        QCOMPARE(favourites()->getItemID(1), middle);
        QCOMPARE(favourites()->_favoriteItemList.size(), std::size_t(3));
        QCOMPARE(m_notices.last(), QStringLiteral("Server is not responding"));
        // The second call uses the non-desktop delete; the refusal has been used up, so the
        // backend takes it and the success text is posted.
        awaitTask(favourites()->deleteFavoriteItem(QStringLiteral("Server is not responding"), middle,
                                                   QStringLiteral("Removed")));
        QCOMPARE(m_notices.last(), QStringLiteral("Removed"));
        QCOMPARE(favourites()->_favoriteItemList.size(), std::size_t(2));
        // Both attempts reached the backend: the refused one and the accepted one.
        QCOMPARE(requestsTo("DELETE", QStringLiteral("annotations/") + middle), 2);
    }

    // The stored favourite ids lose a deleted one (one copy) only once the server took the delete.
    void aRemovalDropsItsIdFromTheStoredFavourites() {
        for (int item : {105, 106})
            f->backend.addAnnotation(7, QStringLiteral("bookmarking"), "1", "fav", {item});
        awaitTask(favourites()->getFavoriteItemList(true));
        const QString first = favourites()->getItemID(0);
        // The stored list holds the first id twice and an unrelated "5", so the test can see that
        // one removal drops exactly one copy.
        const QStringList stored{first, QStringLiteral("5"), first};
        CustomSharedPreference preference;
        awaitTask(preference.setStringList(CustomSharedPreference::favoriteIdsKey, stored));
        // The first delete is refused, and the stored list must come back unchanged.
        f->backend.setOverride(QStringLiteral("annotations/"), DoubleAnswer::json(500, "{}"), 1);
        awaitTask(favourites()->deleteFavoriteItem(QStringLiteral("x"), first, QStringLiteral("ok")));
        QCOMPARE(*awaitTask(preference.getStringList(CustomSharedPreference::favoriteIdsKey)), stored);
        awaitTask(favourites()->deleteFavoriteItem(QStringLiteral("x"), first, QStringLiteral("ok")));
        QCOMPARE(m_notices.last(), QStringLiteral("ok"));
        // One copy, the first, is removed: {first, 5, first} becomes {5, first}.
        QCOMPARE(*awaitTask(preference.getStringList(CustomSharedPreference::favoriteIdsKey)),
                 (QStringList{QStringLiteral("5"), first}));
        // No list stored: a delete writes none.
        QVERIFY(awaitTask(preference.removeKeyNow(CustomSharedPreference::favoriteIdsKey)));
        // Index 0 now holds the remaining favourite, since first was removed above.
        awaitTask(favourites()->deleteFavoriteItem(QStringLiteral("x"), favourites()->getItemID(0),
                                                   QStringLiteral("ok again")));
        QCOMPARE(m_notices.last(), QStringLiteral("ok again"));
        // The delete succeeded but left the key absent instead of writing a list.
        QVERIFY(!awaitTask(preference.getStringList(CustomSharedPreference::favoriteIdsKey)));
    }

    void aRemovalRepeatsOnlyASearchOfFourCharactersOrMore_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("left");
        QTest::addColumn<bool>("queryKept");
        // Fifteen characters: the search runs again after the removal, and its words still match
        // the one favourite left.
        QTest::newRow("fifteen characters") << QStringLiteral("cell principles") << 1 << true;
        // Three characters: the removal clears the filtered list and the query instead of
        // searching again, even though "bio" matches both items.
        QTest::newRow("three characters") << QStringLiteral("bio") << 0 << false;
    }
    void aRemovalRepeatsOnlyASearchOfFourCharactersOrMore() {
        QFETCH(QString, query);
        QFETCH(int, left);
        QFETCH(bool, queryKept);
        // 102 "Cell Biology Essentials", 105 "Principles of Biochemistry" (author Grace Okafor).
        for (int item : {102, 105})
            f->backend.addAnnotation(7, QStringLiteral("bookmarking"), "1", "fav", {item});
        awaitTask(favourites()->getFavoriteItemList(true));
        favourites()->searchInFavorites(query);
        // The id of the first search hit, which is the favourite deleted next.
        const QString first = favourites()->searchAllBookId(0);
        awaitTask(favourites()->deleteDesktopFavoriteItem(QStringLiteral("x"), first, QStringLiteral("ok")));
        QCOMPARE(int(favourites()->filteredAllFavorites.size()), left);
        // The row states whether the query is still held once the delete has finished.
        QCOMPARE(favourites()->searchQuery.has_value(), queryKept);
    }

    void searchWordsMatchTitleAuthorOrIsbn_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("all");
        QTest::addColumn<int>("books");
        QTest::addColumn<int>("articles");
        QTest::addColumn<bool>("stored");
        QTest::newRow("title word") << QStringLiteral("Essentials") << 1 << 1 << 0 << true;
        QTest::newRow("author, any case") << QStringLiteral("sofia") << 1 << 0 << 1 << true;
        // Words are matched with "or": each word brings in its own item, one book and one article.
        QTest::newRow("either of two words") << QStringLiteral("cell trends") << 2 << 1 << 1 << true;
        // Splitting at each blank yields an empty word between the two spaces, and that word
        // matches every favourite, so all three show.
        QTest::newRow("two blanks: an empty word") << QStringLiteral("cell  zzz") << 3 << 2 << 1 << true;
        // A query of blanks shows everything but is not stored as a search.
        QTest::newRow("blanks only") << QStringLiteral("   ") << 3 << 2 << 1 << false;
        // A query that finds nothing is still stored.
        QTest::newRow("nothing matches") << QStringLiteral("zzz") << 0 << 0 << 0 << true;
    }
    void searchWordsMatchTitleAuthorOrIsbn() {
        QFETCH(QString, query);
        QFETCH(int, all);
        QFETCH(int, books);
        QFETCH(int, articles);
        QFETCH(bool, stored);
        // Three items split by type, so the rows can check the book and article lists apart from
        // the full one.
        for (int item : {102, 108, 111}) // a book, an article (Sofia Rossi), a book
            f->backend.addAnnotation(7, QStringLiteral("bookmarking"), "1", "fav", {item});
        awaitTask(favourites()->getFavoriteItemList(true));
        favourites()->searchInFavorites(query);
        QCOMPARE(int(favourites()->filteredAllFavorites.size()), all);
        QCOMPARE(int(favourites()->filteredBookFavorites.size()), books);
        QCOMPARE(int(favourites()->filteredArticleFavorites.size()), articles);
        QCOMPARE(favourites()->searchQuery.has_value(), stored);
    }

    // The holder outlives a sign-out: the next user's requests carry that user's key pair and id.
    void aSecondUserAfterSignOutGetsTheirOwnFavourites() {
        // Annotations for owner 7 and owner 8: each account must see only its own.
        f->backend.addAnnotation(7, QStringLiteral("bookmarking"), "1", "fav", {105});
        f->backend.addAnnotation(8, QStringLiteral("bookmarking"), "1", "fav", {108});
        awaitTask(favourites()->getFavoriteItemList());
        QVERIFY(favourites()->isItemFavorite(QStringLiteral("105")));
        // Only the sign-in changes; the favourites holder stays the same instance.
        signInAs(BackendDouble::institutionalAccount());
        awaitTask(favourites()->getFavoriteItemList());
        const RecordedRequest last = f->backend.lastRequest();
        // The request carries the new account's key identity and owner id, not values kept from
        // the first user.
        QCOMPARE(last.queryValue(QStringLiteral("key_identity")), QStringLiteral("uniIdentity8"));
        QCOMPARE(last.queryValue(QStringLiteral("owner_id")), QStringLiteral("8"));
        QVERIFY(favourites()->isItemFavorite(QStringLiteral("108")));
        QVERIFY(!favourites()->isItemFavorite(QStringLiteral("105")));
        // ownerID follows the account that made the last fetch.
        QCOMPARE(favourites()->ownerID, std::optional<std::int64_t>(8));
    }

    // Two operations at once: the first to end leaves the loader set for the other.
    void theLoaderCountsRunningOperations() {
        // Only the first annotations request stalls; later ones get the double's normal answer.
        f->backend.setOverride(QStringLiteral("annotations"), DoubleAnswer::of(DoubleAnswer::Mode::Stall), 1);
        // Saved here so the global transfer timeout can be put back at the end of the test.
        const int timeout = BackendFrame::transferTimeoutMs();
        // Shortened so the stalled request ends by timeout soon instead of holding up the test.
        BackendFrame::setTransferTimeoutMs(1500);
        // Both fetches are started before either is awaited, so they run at the same time; the
        // first one takes the stall.
        auto stalled = favourites()->getFavoriteItemList(true);
        auto quick = favourites()->getFavoriteItemList(true);
        awaitTask(std::move(quick));
        // The quick fetch has ended, but the stalled one is still running, so the loader must stay
        // on.
        QVERIFY(favourites()->loader());
        awaitTask(std::move(stalled));
        QVERIFY(!favourites()->loader());
        BackendFrame::setTransferTimeoutMs(timeout);
    }

    void favouriteSizesRoundToOneDecimal_data() {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("searchSize");
        // 1572864 bytes divided by 1048576 is exactly 1.5, and both accessors show it that way.
        QTest::newRow("one and a half MB") << qint64(1572864) << "1.5"
                                           << "1.5";
        // With a size of zero the plain accessor shows "0.1", while the search accessor shows
        // "0.0".
        QTest::newRow("zero") << qint64(0) << "0.1"
                              << "0.0";
        // With no media at all the two accessors differ in the same way as with zero bytes.
        QTest::newRow("missing") << qint64(-1) << "0.1"
                                 << "0.0";
    }
    void favouriteSizesRoundToOneDecimal() {
        QFETCH(qint64, bytes);
        QFETCH(QString, size);
        QFETCH(QString, searchSize);
        Json target{{"o:id", 3}, {"dcterms:title", Json::array({Json{{"@value", "T"}}})}};
        // A negative size in the row means the media part is left out of the target.
        if (bytes >= 0)
            target["o-module-access:media"] = Json{{"original", Json{{"filesize", bytes}}}};
        favourites()->setFavoriteItemList(Model::getFavoriteItemModelFromJson(
            Json::array({Json{{"o:id", 9}, {"target_sources", Json::array({target})}}}).dump()));
        // "t" matches the title "T", so the single record is entry 0 of the search results.
        favourites()->searchInFavorites(QStringLiteral("t"));
        QCOMPARE(favourites()->getBookSize(0), size);
        QCOMPARE(favourites()->searchAllBookSize(0), searchSize);
        // The search accessor gives the target item's id, 3, not the annotation's id, 9.
        QCOMPARE(favourites()->searchAllBookOId(0), QStringLiteral("3"));
    }

    // ---- server bookshelf ----

    void countsTakeTheExactTypeAndNoneAsArticle() {
        shelf()->setDownloadItem(entries(Json::array(
            {download(1, 101, "book", "a"), download(2, 102, "Book", "b"), download(3, 103, "", "c")})));
        QCOMPARE(shelf()->bookCount, 1);
        QCOMPARE(shelf()->articleCount, 1);
    }

    void loadMoreAppendsTheNextPageOfTwentyFive() {
        // Thirty downloads for user 7, cycling through items 101 to 112, so several entries share
        // an item but every entry has its own record id.
        for (int i = 0; i < 30; ++i)
            f->backend.addDownload(7, 101 + i % 12);
        // The first load fetches page 1 and keeps 25 entries.
        awaitTask(shelf()->getDownloadItem());
        QCOMPARE(shelf()->downloadItems.size(), std::size_t(25));
        QCOMPARE(f->backend.lastRequest().queryValue(QStringLiteral("page")), QStringLiteral("1"));
        QSignalSpy spy(shelf(), &DownloadItemProvider::notified);
        // Asks for 25 more than are held, 50 in all, which requests page 2 with 25 per page; only
        // 5 remain, so 30 are held afterwards.
        awaitTask(shelf()->getDownloadMoreItems(int(shelf()->downloadItems.size()) + 25));
        QCOMPARE(f->backend.lastRequest().queryValue(QStringLiteral("page")), QStringLiteral("2"));
        QCOMPARE(f->backend.lastRequest().queryValue(QStringLiteral("per_page")), QStringLiteral("25"));
        QCOMPARE(shelf()->downloadItems.size(), std::size_t(30));
        // A load-more notifies twice, once when loading starts and once when it ends.
        QCOMPARE(spy.count(), 2); // loading on, loading off
        QVERIFY(!shelf()->isLoading);
        // Newest first, no entry twice.
        QStringList held = ids(shelf()->downloadItems);
        QCOMPARE(QSet<QString>(held.begin(), held.end()).size(), 30);
        // The newest download, which was added last, comes first.
        QCOMPARE(held.first(), QString::number(f->backend.downloads.last().id));
    }

    void withoutAUserRecordNoRequestIsMade() {
        // With the user record gone, the shelf throws before sending any request.
        f->providers.get<UserDataProvider>()->userDataModel.reset();
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, awaitTask(shelf()->getDownloadItem()));
        QCOMPARE(f->backend.requestCount(), 0);
    }

    // Only a delete the backend took removes the entry, by its record id, from the lists and
    // the stored copy of that book; other stored books stay.
    void aDeleteRemovesTheEntryOnlyAfterTheBackendTookIt() {
        const int keep = f->backend.addDownload(7, 101);
        const int doomed = f->backend.addDownload(7, 102);
        awaitTask(shelf()->getDownloadItem());
        // Both titles match one of the two words, so both entries are in the book results.
        shelf()->searchInBookShelf(QStringLiteral("essentials anatomy"));
        QCOMPARE(shelf()->searchBookItems->size(), std::size_t(2));
        auto home = f->providers.get<HomeProvider>();
        // Stored copies of both books, so the test can check that only the deleted book's copy
        // goes.
        for (const char* id : {"101", "102"}) {
            auto record = std::make_shared<BookInfo>();
            record->id = id;
            awaitTask(home->addSingleItemDatabase(record));
        }
        // Only the next DELETE on a shelf entry is refused.
        f->backend.setOverride(QStringLiteral("downloads/"), DoubleAnswer::json(500, "{}"), 1);
        // doomed was added last, so it is entry 0.
        awaitTask(shelf()->deleteBookDownloadItem(0, QString::number(doomed)));
        QCOMPARE(m_notices.last(), QStringLiteral("No Response from Server"));
        // After the refused delete, neither the list nor the stored copies change.
        QCOMPARE(shelf()->downloadItems.size(), std::size_t(2));
        QCOMPARE(home->storedBooks.size(), std::size_t(2));

        // The card passes the index of another list: the record id decides.
        awaitTask(shelf()->deleteBookDownloadItem(1, QString::number(doomed)));
        QCOMPARE(m_notices.last(), QStringLiteral("Book successfully removed"));
        QCOMPARE(ids(shelf()->downloadItems), QStringList{QString::number(keep)});
        QCOMPARE(ids(*shelf()->searchBookItems), QStringList{QString::number(keep)});
        // The all-results search list is not touched by the delete.
        QCOMPARE(shelf()->searchAllItems->size(), std::size_t(2)); // the other lists stay
        QCOMPARE(home->storedBooks.size(), std::size_t(1));
        // Only the copy of item 102, the deleted entry's book, was removed.
        QCOMPARE(home->storedBooks.front()->id, std::string("101"));
    }

    void titleSearchSplitsAtEveryBlank_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("found");
        // Each word is matched on its own, and either word finds an entry.
        QTest::newRow("either of two words") << QStringLiteral("cell anatomy") << QStringList{"1", "2"};
        // A trailing blank yields an empty word, which matches every title.
        QTest::newRow("a trailing blank finds all") << QStringLiteral("cell ") << QStringList{"1", "2", "3"};
        // Matching ignores case: "CELL" finds "Cell Biology".
        QTest::newRow("upper case") << QStringLiteral("CELL") << QStringList{"2"};
        // Entry 1 shows a catalogue title containing "Shown", but the search reads only o:title,
        // so nothing matches.
        QTest::newRow("the card title takes no part") << QStringLiteral("shown") << QStringList{};
    }
    void titleSearchSplitsAtEveryBlank() {
        QFETCH(QString, query);
        QFETCH(QStringList, found);
        Json list =
            Json::array({download(1, 101, "book", "Human Anatomy"), download(2, 102, "book", "Cell Biology"),
                         download(3, 103, "article", "Pharmacology")});
        list[0]["o:resource"]["dcterms:title"] = Json::array({Json{{"@value", "Shown title"}}});
        shelf()->setDownloadItem(entries(list));
        shelf()->searchInBookShelf(query);
        QCOMPARE(ids(*shelf()->searchAllItems), found);
    }

    void accessorsFallBackToTheirDefaults_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("thumbnail");
        QTest::addColumn<QString>("pages");
        QTest::newRow("one and a half MB")
            << R"({"o:id":1,"o:resource":{"o:id":5,"o-module-access:media":{"original":{"filesize":1572864}}}})"
            << "1.5"
            << "assets/images/article.png"
            << "1";
        QTest::newRow("a few hundred bytes")
            << R"({"o:id":1,"o:resource":{"o-module-access:media":{"original":{"filesize":300}}}})"
            << "0.0"
            << "assets/images/article.png"
            << "1";
        QTest::newRow("size 0, empty large cover")
            << R"({"o:id":1,"o:resource":{"o-module-access:media":{"original":{"filesize":0}},)"
               R"("o-module-access:links":{"o:thumbnail_urls":{"large":""}}}})"
            << "0.1"
            << "assets/images/article.png"
            << "1";
        // An entry without an item gives every default, while its record id 1 is still used as the
        // delete id.
        QTest::newRow("no item") << R"({"o:id":1})"
                                 << "0.1"
                                 << "assets/images/article.png"
                                 << "1";
        QTest::newRow("cover and pages")
            << R"({"o:id":1,"o:resource":{"bibo:numPages":[{"@value":"12"}],)"
               R"("o-module-access:links":{"o:thumbnail_urls":{"large":"http://x/c.jpg"}}}})"
            << "0.1"
            << "http://x/c.jpg"
            << "12";
    }
    void accessorsFallBackToTheirDefaults() {
        QFETCH(QString, json);
        QFETCH(QString, size);
        QFETCH(QString, thumbnail);
        QFETCH(QString, pages);
        shelf()->setDownloadItem(entries(Json::array({Json::parse(json.toStdString())})));
        // A null query puts every entry in the search results, so the search accessors can be read
        // at index 0.
        shelf()->searchInBookShelf(QString());
        QCOMPARE(shelf()->getBookSize(0), size);
        QCOMPARE(shelf()->searchAllBookSize(0), size);
        QCOMPARE(shelf()->getBooksThumbNail(0), thumbnail);
        QCOMPARE(shelf()->getTotalPages(0), pages);
        QCOMPARE(shelf()->getBookDescription(0), QStringLiteral("No description"));
        QCOMPARE(shelf()->searchAllAuthorName(0), QStringLiteral("Unknown"));
        QCOMPARE(shelf()->getDeleteBookId(0), QStringLiteral("1"));
        // Index 1 is past the single entry, so no delete id is given.
        QCOMPARE(shelf()->getDeleteBookId(1), QString());
    }

    // Outside its list (nothing loaded, nothing found, past the end, below 0) every accessor gives
    // its default, as an entry without that part does, and the delete ids are empty.
    void accessorsOutsideTheirListGiveTheirDefaults_data() {
        QTest::addColumn<int>("held");
        // A null query means no search is run; an empty one runs a search.
        QTest::addColumn<QString>("query"); // null: no search yet
        QTest::addColumn<int>("index");
        QTest::newRow("nothing loaded") << 0 << QString() << 0;
        QTest::newRow("an empty shelf searched") << 0 << QStringLiteral("cell") << 0;
        // Two entries are held and index 2 is the first one past the end.
        QTest::newRow("past the end") << 2 << QStringLiteral("") << 2;
        QTest::newRow("below 0") << 2 << QStringLiteral("") << -1;
    }
    void accessorsOutsideTheirListGiveTheirDefaults() {
        QFETCH(int, held);
        QFETCH(QString, query);
        QFETCH(int, index);
        Json list = Json::array();
        // Every entry has 12 pages and an author, so a value read from a real entry would differ
        // from the defaults checked below.
        for (int i = 1; i <= held; ++i) {
            Json entry = download(i, 100 + i, "book", "Cell biology");
            entry["o:resource"]["bibo:numPages"] = Json::array({Json{{"@value", "12"}}});
            entry["o:resource"]["dcterms:creator"] = Json::array({Json{{"@value", "Ann"}}});
            list.push_back(entry);
        }
        shelf()->setDownloadItem(entries(list));
        // The search lists are reset so that a row with a null query truly has no search results
        // to read.
        shelf()->searchAllItems.reset();
        shelf()->searchBookItems.reset();
        shelf()->searchArticleItems.reset();
        if (!query.isNull())
            shelf()->searchInBookShelf(query);
        using Accessor = QString (DownloadItemProvider::*)(int) const;
        using D = DownloadItemProvider;
        // Per list: pages, link, book id, size, description, cover, then author and title.
        const std::vector<std::vector<Accessor>> families = {
            {&D::getTotalPages, &D::getLink, &D::getBookId, &D::getBookSize, &D::getBookDescription,
             &D::getBooksThumbNail},
            {&D::searchAllTotalPages, &D::searchAllLink, &D::searchAllBookId, &D::searchAllBookSize,
             &D::searchAllBookDescription, &D::searchAllBooksThumbNail, &D::searchAllAuthorName,
             &D::searchAllBookTitle},
            {&D::searchBookTotalPages, &D::searchBookLink, &D::searchBookBookId, &D::searchBookBookSize,
             &D::searchBookBookDescription, &D::searchBookBooksThumbNail, &D::searchBookAuthorName,
             &D::searchBookBookTitle},
            {&D::searchArticleTotalPages, &D::searchArticleLink, &D::searchArticleBookId,
             &D::searchArticleBookSize, &D::searchArticleBookDescription, &D::searchArticleBooksThumbNail,
             &D::searchArticleAuthorName, &D::searchArticleBookTitle},
        };
        // Defaults in family order: pages "1", empty link, book id "1", size "0.1", description,
        // cover, author and title.
        const QStringList defaults{
            "1", "", "1", "0.1", "No description", "assets/images/article.png", "Unknown", "Unknown"};
        for (const std::vector<Accessor>& family : families) {
            QStringList values;
            for (const Accessor accessor : family)
                values << (shelf()->*accessor)(index);
            // Each family is compared against as many defaults as it has accessors.
            QCOMPARE(values, defaults.mid(0, values.size()));
        }
        // All four delete-id accessors give an empty string outside their list.
        for (const Accessor deleteId : {&D::getDeleteBookId, &D::searchDeleteAllBookId,
                                        &D::searchDeleteBookBookId, &D::searchDeleteArticleBookId})
            QCOMPARE((shelf()->*deleteId)(index), QString());
    }

    // ---- reading lists ----

    void namesComeFromTheUserRecord() {
        // Before any load there are no names.
        QCOMPARE(lists()->titlesListLength(), 0);
        // The names come from the signed-in user's record: the demo account has two.
        awaitTask(lists()->getReadingListData());
        QCOMPARE(lists()->titlesListLength(), 2);
        QCOMPARE(lists()->getTitlesList(1), QStringLiteral("Holiday reading"));
    }

    void successIsToastedOnlyWhenTheBackendTookTheList_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("french");
        QTest::addColumn<QStringList>("toasts");
        // On success, one notice in the current language.
        QTest::newRow("200") << 200 << false << QStringList{"Added successfully"};
        QTest::newRow("200, French") << 200 << true << QStringList{QString::fromUtf8("Ajouté avec succès")};
        QTest::newRow("500") << 500 << false << QStringList{"Something went wrong"};
    }
    void successIsToastedOnlyWhenTheBackendTookTheList() {
        QFETCH(int, status);
        QFETCH(bool, french);
        QFETCH(QStringList, toasts);
        if (french)
            AppLocalizations::setCurrent(std::make_unique<AppLocalizationsFr>());
        // For a failing row only the next annotation post gets that status.
        if (status != 200)
            f->backend.setOverride(QStringLiteral("annotations"), DoubleAnswer::json(status, "{}"), 1);
        // The list is created with item 105 under the name Exams2025.
        const bool created = awaitTask(lists()->createReadingList({105}, QStringLiteral("Exams2025")));
        QCOMPARE(created, status == 200);
        QCOMPARE(m_notices, toasts);
        // The list of names grows to three only when the backend took the list.
        QCOMPARE(lists()->titlesListLength() == 3, status == 200);
        QVERIFY(!lists()->loading());
        m_notices.clear();
        // The override was used up by the create, so this add succeeds in every row, with a single
        // notice.
        QCOMPARE(awaitTask(lists()->addToReadingList(106, QStringLiteral("Exams2025"))), true);
        QCOMPARE(m_notices.size(), 1);
        BackendDouble::User& demo = f->backend.users[0];
        // The name is removed from the demo user on the backend double, so later tests again see
        // only two names.
        demo.readingListNames.removeAll(QStringLiteral("Exams2025"));
    }

    // A list post or a bookshelf delete that gets no answer says "Something went wrong" in the
    // current language, and nothing says it was done.
    void aChangeWithoutAnAnswerSaysSo_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("french");
        QTest::addColumn<QString>("toast");
        const QString english = QStringLiteral("Something went wrong");
        const QString french = QString::fromUtf8("Quelque chose s'est mal passé");
        QTest::newRow("a new list") << "create" << false << english;
        QTest::newRow("a book added to a list, French") << "add" << true << french;
        QTest::newRow("a bookshelf entry deleted") << "delete" << false << english;
        QTest::newRow("a bookshelf entry deleted, French") << "delete" << true << french;
    }
    void aChangeWithoutAnAnswerSaysSo() {
        QFETCH(QString, change);
        QFETCH(bool, french);
        QFETCH(QString, toast);
        if (french)
            AppLocalizations::setCurrent(std::make_unique<AppLocalizationsFr>());
        // A shelf entry is needed so the delete row has something to delete.
        const int download = f->backend.addDownload(7, 101);
        awaitTask(shelf()->getDownloadItem());
        // Drop mode gives no answer at all, unlike an error status.
        const DoubleAnswer dropped = DoubleAnswer::of(DoubleAnswer::Mode::Drop);
        bool done = true;
        if (change == QLatin1String("delete")) {
            // Only DELETE requests on a shelf entry get no answer.
            f->backend.setOverride(QStringLiteral("downloads/"), dropped, -1, "DELETE");
            awaitTask(shelf()->deleteDownloadItem(0, QString::number(download)));
            // Done here means the entry was removed from the list.
            done = shelf()->downloadItems.empty();
        } else {
            // Only POSTs are dropped, which covers both creating a list and adding to one.
            f->backend.setOverride(QStringLiteral("annotations"), dropped, -1, "POST");
            done = change == QLatin1String("create")
                       ? awaitTask(lists()->createReadingList({105}, QStringLiteral("Exams2026")))
                       : awaitTask(lists()->addToReadingList(105, QStringLiteral("Exam revision")));
        }
        QVERIFY(!done);
        // Exactly one notice is posted, the failure text in the current language.
        QCOMPARE(m_notices, QStringList{toast});
    }

    // A name from the backend reaches the paths and queries encoded, whatever it holds.
    void namesFromTheBackendAreEncoded() {
        // The name holds '#', '&', '/', '=' and "..", each of which would change a path or a query
        // if sent unencoded.
        const QString name = QStringLiteral("Exam #2 & more/=1 ..");
        f->backend.users[0].readingListNames.append(name);
        // A describing annotation under that name, holding item 105.
        f->backend.addAnnotation(7, QStringLiteral("describing"), "1", name, {105});
        awaitTask(lists()->getReadingListData());
        // The new name is appended after the demo account's two names, so it comes last.
        const QString title = lists()->getTitlesList(lists()->titlesListLength() - 1);
        QCOMPARE(title, name);
        awaitTask(lists()->readingListComponentData(title));
        // The query value decodes back to the whole name, so no character was cut off or taken as
        // a separator.
        QCOMPARE(f->backend.lastRequest().queryValue(QStringLiteral("property[0][text]")), name);
        QCOMPARE(lists()->selectedReadingListLength(), 1);
        // The entry loaded under that name holds item 105.
        QCOMPARE(lists()->getBookId(0), QStringLiteral("105"));
        QVERIFY(awaitTask(lists()->readingListComponentDelete(title)));
        // The delete is the request before last; its final path segment is the whole name, so the
        // '/' did not split the path.
        QCOMPARE(f->backend.requests().at(f->backend.requestCount() - 2).pathSegments().last(), name);
        // After the delete the list of names is back to the original two.
        QCOMPARE(lists()->titlesListLength(), 2);
    }

    void aRefusedDeleteSaysSoAndKeepsTheName() {
        awaitTask(lists()->getReadingListData());
        // Only the next request on the delete-reading-list path is refused.
        f->backend.setOverride(QStringLiteral("delete-reading-list"), DoubleAnswer::json(500, "{}"), 1);
        QVERIFY(!awaitTask(lists()->readingListComponentDelete(QStringLiteral("Exam revision"))));
        QCOMPARE(m_notices, QStringList{"Something went wrong"});
        // The refused delete keeps the name in the list.
        QCOMPARE(lists()->titlesListLength(), 2);
    }

    void entryGettersFallBackToTheirDefaults_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("values"); // size, link, subject, pages, author, description
        QTest::newRow("no media, subject or pages")
            << R"({"o:id":5})" << QStringList{"0.1", "No PDF", "No Topic", "0", "Unknown", "No description"};
        // 1048576 bytes is exactly one, shown as "1.0", and every part that is present is shown as
        // it is.
        QTest::newRow("exactly one MB")
            << R"({"o:id":5,"o-module-access:media":{"original":{"filesize":1048576,"url":"http://x/a.pdf"}},)"
               R"("dcterms:subject":[{"@value":"Biology"}],"bibo:numPages":[{"@value":"12"}],)"
               R"("dcterms:creator":[{"@value":"Ann"}],"dcterms:description":[{"@value":"Own"}]})"
            << QStringList{"1.0", "http://x/a.pdf", "Biology", "12", "Ann", "Own"};
        // 104857 bytes is just under a tenth of 1048576 and rounds to "0.1"; without a url the
        // link still falls back.
        QTest::newRow("a tenth of a MB")
            << R"({"o:id":5,"o-module-access:media":{"original":{"filesize":104857}}})"
            << QStringList{"0.1", "No PDF", "No Topic", "0", "Unknown", "No description"};
    }
    void entryGettersFallBackToTheirDefaults() {
        QFETCH(QString, target);
        QFETCH(QStringList, values);
        // The selected list is set straight from parsed JSON, with no backend request involved.
        lists()->selectedReadingList = Model::readingListModelFromJson(
            Json::array(
                {Json{{"o:id", 1}, {"target_sources", Json::array({Json::parse(target.toStdString())})}}})
                .dump());
        QCOMPARE((QStringList{lists()->getBookSize(0), lists()->getLink(0), lists()->getBookSubject(0),
                              lists()->getTotalPages(0), lists()->getAuthorName(0),
                              lists()->getBookDescription(0)}),
                 values);
        // The book id is the target's o:id, 5, not the entry's own id, 1.
        QCOMPARE(lists()->getBookId(0), QStringLiteral("5"));
        // Index 3 is past the single entry, so the getter gives its default.
        QCOMPARE(lists()->getAuthorName(3), QStringLiteral("Unknown")); // past the end
    }
};

TDL_TEST_MAIN(CollectionHoldersTest)
#include "tst_CollectionHolders.moc"
