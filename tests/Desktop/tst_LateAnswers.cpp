// A sign-out while the first user's requests are on their way: the answers that arrive afterwards
// are dropped by every holder, show no toast, and the next user's screens show nothing of them.
#include "Desktop/Collections/BookShelfScreenDesktop.h"
#include "Model/Stored/StoredRecordAdapters.h"
#include "Providers/DownloadItemProvider.h"
#include "Providers/FavoriteRecords.h"
#include "Providers/RatingsProvider.h"
#include "Providers/ReadingListProvider.h"
#include "Providers/RecommendationProvider.h"
#include "Providers/SessionDurationProvider.h"
#include "Providers/SignOut.h"
#include "Providers/SummaryProvider.h"
#include "ScreenFixture.h"
#include "Shared/Collections/CustomReadingListDesktopDrawer.h"
#include "TestEnvironment.h"
#include "store/VornX.h"

#include <QtTest>

#include <exception>

namespace {
// Runs an operation to its end, whatever it answers or raises.
template <class Task> QCoro::Task<> settled(Task task) {
    try {
        co_await std::move(task);
    } catch (const std::exception&) {
    }
}

QCoro::Task<> allSettled(std::vector<QCoro::Task<>> tasks) {
    for (auto& task : tasks)
        co_await std::move(task);
}
} // namespace

class LateAnswersTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ScreenFixture> f;

    template <class Holder> Holder* holder() { return f->providers.get<Holder>(); }

private Q_SLOTS:
    void initTestCase() {
        registerStoredRecordAdapters();
        vorn::VornX::initInDocuments((TestEnvironment::home() + QStringLiteral("/Documents")).toStdString());
    }
    void init() {
        f = std::make_unique<ScreenFixture>();
        QVERIFY(f->startScreens());
        holder<RecommendationProvider>()->recommendationService.cache = &f->cache;
    }
    void cleanup() { f.reset(); }

    void answersOfTheUserWhoLeftAreDropped() {
        const int first = BackendDouble::demoAccount().id;
        f->backend.addAnnotation(first, QStringLiteral("bookmarking"), QStringLiteral("1"),
                                 QStringLiteral("fav"), {101});
        f->backend.addAnnotation(first, QStringLiteral("describing"), QStringLiteral("1"),
                                 QStringLiteral("Exam revision"), {102});
        f->backend.addAnnotation(first, QStringLiteral("commenting"), QStringLiteral("Clear and short"),
                                 QString(), {101});
        f->backend.addDownload(first, 103);
        auto* favourites = holder<FavoriteItemProvider>();
        awaitTask(favourites->getFavoriteItemList(true));
        QVERIFY(favourites->isItemFavorite(QStringLiteral("101")));
        const QString favouriteId = favourites->getItemID(0);
        f->notices->clear();

        // Every request of the first user is under way when the user signs out; the removal of
        // the favourite is refused, so that its rollback would put it back.
        f->backend.setOverride(QStringLiteral("annotations/"), DoubleAnswer::json(500, "{}"), 1, "DELETE");
        f->backend.server()->holdAnswers(true);
        const int before = f->backend.requestCount();
        std::vector<QCoro::Task<>> running;
        running.push_back(settled(holder<RecommendationProvider>()->fetchRecommendations()));
        running.push_back(settled(holder<TopPicksProvider>()->getTopPickBooks()));
        running.push_back(settled(holder<SearchItemProvider>()->getSearchedItem(QStringLiteral("all"), 20,
                                                                                QStringLiteral("a"), 1)));
        running.push_back(settled(holder<SearchItemProvider>()->getUniversityBooks()));
        running.push_back(settled(holder<UserDataProvider>()->getUserInfo(f->keys())));
        running.push_back(settled(holder<DownloadItemProvider>()->getDownloadItem()));
        running.push_back(settled(favourites->getFavoriteItemList(true)));
        running.push_back(settled(favourites->setItemFavorite(
            104, FavoriteRecords::forCatalogueCard(
                     {QStringLiteral("104"), {}, {}, {}, QStringLiteral("book"), {}}))));
        running.push_back(settled(holder<ReadingListProvider>()->getReadingListData()));
        running.push_back(settled(
            holder<ReadingListProvider>()->readingListComponentData(QStringLiteral("Exam revision"))));
        running.push_back(
            settled(holder<ReadingListProvider>()->addToReadingList(105, QStringLiteral("Holiday reading"))));
        running.push_back(settled(holder<RatingsProvider>()->getItemCommentsRating(QStringLiteral("101"))));
        running.push_back(settled(holder<SessionDurationProvider>()->startSession(
            QString::number(first), BackendDouble::demoAccount().email)));
        // The favourite leaves the list at once; its refusal comes late.
        running.push_back(settled(favourites->deleteDesktopFavoriteItem(
            QStringLiteral("Server is not responding"), favouriteId, QStringLiteral("Removed"))));
        // The network manager opens a few connections to one host; the other requests wait in it,
        // sent already as far as the holders can tell.
        QTRY_VERIFY(f->backend.server()->heldAnswers() > 0);

        QCOMPARE(awaitTask(SignOut::run(f->providers)), QStringList());
        f->signIn(BackendDouble::institutionalAccount());
        f->backend.server()->holdAnswers(false);
        const int requests = int(running.size());
        awaitTask(allSettled(std::move(running)));
        QVERIFY(f->backend.requestCount() - before >= requests); // each went out
        QTest::qWait(60); // a reload 30 ms after a change would have started by now

        QVERIFY(!holder<RecommendationProvider>()->recommendationList);
        QVERIFY(!holder<TopPicksProvider>()->_topPicksModel);
        QVERIFY(holder<SearchItemProvider>()->searchedItemList.empty());
        QVERIFY(!holder<SearchItemProvider>()->universityItems);
        QVERIFY(!holder<UserDataProvider>()->userDataModel);
        QVERIFY(holder<DownloadItemProvider>()->downloadItems.empty());
        QVERIFY(favourites->_favoriteItemList.empty());
        QVERIFY(favourites->favoriteBookList.empty() && favourites->favoriteArticleList.empty());
        QVERIFY(!favourites->isItemFavorite(QStringLiteral("101")));
        QVERIFY(!holder<ReadingListProvider>()->_geUserReadingListModel);
        QVERIFY(!holder<ReadingListProvider>()->selectedReadingList);
        QVERIFY(!holder<RatingsProvider>()->_itemCommentsList);
        QVERIFY(!holder<SessionDurationProvider>()->sessionId());
        QVERIFY(!holder<SessionDurationProvider>()->isHeartbeatRunning());
        // Nothing about the first user's requests is said to the next one.
        QCOMPARE(f->toasts(), QStringList());

        // The next user's screens, before their own answers: nothing of the first user.
        auto& user = holder<UserDataProvider>()->userDataModel;
        user.emplace();
        user->oId = BackendDouble::institutionalAccount().id;
        auto* shelf = new BookShelfScreenDesktop;
        f->tab->push(shelf, {});
        QCoreApplication::processEvents();
        QCOMPARE(shelf->content(), BookShelfScreenDesktop::Content::EmptyPanel);
        shelf->drawer()->open();
        QCoreApplication::processEvents();
        QCOMPARE(shelf->drawer()->listCount(), 0);
        // Their own answers hold only what is theirs.
        awaitTask(favourites->getFavoriteItemList(true));
        awaitTask(holder<DownloadItemProvider>()->getDownloadItem());
        awaitTask(holder<ReadingListProvider>()->getReadingListData());
        QVERIFY(favourites->_favoriteItemList.empty());
        QCOMPARE(shelf->content(), BookShelfScreenDesktop::Content::EmptyPanel);
        QCOMPARE(shelf->drawer()->listCount(), 0);
    }
};

TDL_TEST_MAIN(LateAnswersTest)
#include "tst_LateAnswers.moc"
