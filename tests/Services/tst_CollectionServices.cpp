/*
 * Drives the collection services against the backend double held by a shared ServiceFixture:
 * favourites, downloads and bookshelf, reading lists, reviews and ratings, the user record,
 * activity records and book summaries. Each test awaits a provider or service task and then checks
 * the recorded request (method, target, headers and body) and the provider's held state. Posted
 * bodies are compared with stored JSON files through ServiceFixture::requestBody. Toasts are
 * observed in two ways: as "Toast:" lines caught by LogCapture, or as NoticeChannel posts. init
 * clears requests, overrides, annotations, downloads and the cache directory, and resets English
 * as the language before each test.
 */
#include "Providers/DownloadItemProvider.h"
#include "Providers/FavoriteItemProvider.h"
#include "Providers/RatingsProvider.h"
#include "Providers/ReadingListProvider.h"
#include "Providers/UserDataProvider.h"
#include "ServiceFixture.h"
#include "Services/BackendError.h"
#include "Services/DeleteFavoriteItemService.h"
#include "Services/GetFavoriteListService.h"
#include "Services/RecommendationService.h"
#include "Services/SummaryService.h"
#include "TestEnvironment.h"
#include "Utils/NoticeChannel.h"
#include "l10n/AppLocalizations.h"
#include "l10n/AppLocalizationsEn.h"
#include "l10n/AppLocalizationsFr.h"

#include <QApplication>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

using Json = nlohmann::ordered_json;

class CollectionServicesTest : public QObject {
    Q_OBJECT
    ServiceFixture* f = nullptr;
    // The favourites cache key is the identity followed by "|7", matching the user id that every
    // favourites call here uses.
    QString cred() { return f->credential(); }
    QString ident() { return f->identity(); }
    QString favouritesKey() { return ident() + QStringLiteral("|7"); }

    // Goes through the fixture's FavoriteItemProvider for user 7. isNew set to true makes the read
    // skip the cached list.
    Outcome<std::vector<Model::GetFavoriteItemModel>> favourites(bool isNew = false) {
        return awaitTask(f->providers.get<FavoriteItemProvider>()->getFavoriteListItem(f->keys(), 7, isNew));
    }

private Q_SLOTS:
    void initTestCase() {
        f = new ServiceFixture;
        QVERIFY(f->start());
    }
    void cleanupTestCase() { delete f; }
    void init() {
        f->backend.clearRequests();
        f->backend.clearOverrides();
        // Annotations and downloads are emptied so each test starts with no favourites, reading
        // lists or bookshelf items.
        f->backend.annotations.clear();
        f->backend.downloads.clear();
        QDir(f->cacheDir.path()).removeRecursively();
        // French rows switch the language, so English is set back before every test.
        AppLocalizations::setCurrent(std::make_unique<AppLocalizationsEn>());
    }

    // Favourites are empty at first and that empty list is cached. Adding item 107 does not change
    // what a normal read returns, because the cached list is still valid. A read with isNew
    // fetches the one favourite and replaces the entry, which is then valid for 86400 s, one day.
    void addedFavouriteAppearsInTheNextFreshList() {
        auto* holder = f->providers.get<FavoriteItemProvider>();
        QSignalSpy spy(holder, &FavoriteItemProvider::notified);
        QCOMPARE(favourites()->size(), std::size_t(0));
        QCOMPARE(QString::fromLatin1(f->backend.lastRequest().target),
                 QStringLiteral("/api/annotations?") + f->keyPair() +
                     QStringLiteral("&owner_id=7&motivation=bookmarking&sort_by=created&sort_order=desc"));
        const auto reply = awaitTask(holder->sendItemFavorite(107, f->keys()));
        QVERIFY(reply && reply->status == 200);
        const RecordedRequest post = f->backend.lastRequest();
        QCOMPARE(post.method, QByteArray("POST"));
        QCOMPARE(post.header("content-type"), QByteArray("application/json"));
        QCOMPARE(post.body, ServiceFixture::requestBody(QStringLiteral("favouriteBody.json")));
        QCOMPARE(favourites()->size(), std::size_t(0)); // the cached answer, a day long
        const auto fresh = favourites(true);
        QCOMPARE(fresh->size(), std::size_t(1));
        QCOMPARE(holder->_favoriteItemList.size(), std::size_t(1));
        QCOMPARE(holder->favoriteArticleList.size(), std::size_t(1)); // item 107 is an article
        QCOMPARE(holder->responseCode, 200);
        QCOMPARE(spy.count(), 3);
        QCOMPARE(favourites()->size(), std::size_t(1)); // isNew replaced the cached entry
        QCOMPARE(f->cache.lookup(favouritesKey())->validUntil, f->now.addSecs(86400));
    }

    // The toast is the localised generic text followed by the status code.
    void rejectedFavouritesListShowsTheStatus_data() {
        QTest::addColumn<bool>("french");
        QTest::addColumn<QString>("toast");
        QTest::newRow("English") << false << QStringLiteral("Something went wrong 401");
        QTest::newRow("French") << true << QStringLiteral("Quelque chose s'est mal passé 401");
    }
    void rejectedFavouritesListShowsTheStatus() {
        QFETCH(bool, french);
        QFETCH(QString, toast);
        // English is restored by init for the next row.
        if (french)
            AppLocalizations::setCurrent(std::make_unique<AppLocalizationsFr>());
        f->backend.setOverride(QStringLiteral("annotations"), DoubleAnswer::json(401, "{}"));
        LogCapture log;
        QVERIFY(!favourites(true));
        QVERIFY(log.contains(QStringLiteral("Toast: \"") + toast + QLatin1Char('"')));
        QVERIFY(log.contains(QStringLiteral("status code of favorite Service 401")));
        // A failed read still records the status in responseCode.
        QCOMPARE(f->providers.get<FavoriteItemProvider>()->responseCode, 401);
    }

    // The toast of a failed list read is the generic text, a blank and what failed, as the debug
    // line names it: the kind of failure, never the answer or the key pair.
    void failedFavouritesListShowsWhatFailed_data() {
        // The toast column holds only the start of the text, because a parse error reports a byte
        // offset.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("french");
        QTest::addColumn<QString>("toast"); // how it begins
        QTest::addColumn<QString>("line");
        const QString timeOut = QStringLiteral("no answer from 127.0.0.1 in time");
        QTest::newRow("time-out") << int(DoubleAnswer::Mode::Stall) << QByteArray() << false
                                  << QStringLiteral("Something went wrong ") + timeOut
                                  << QStringLiteral("GetFavoriteListService exception ") + timeOut;
        QTest::newRow("time-out, French") << int(DoubleAnswer::Mode::Stall) << QByteArray() << true
                                          << QStringLiteral("Quelque chose s'est mal passé ") + timeOut
                                          << QStringLiteral("GetFavoriteListService exception ") + timeOut;
        // A truncated JSON array that contains the demo account's credential. The last check below
        // proves the credential never reaches the log.
        QTest::newRow("malformed answer")
            << int(DoubleAnswer::Mode::Normal)
            << QByteArray("[{\"key_credential\":\"") + BackendDouble::demoAccount().credential.toUtf8()
            << false << QStringLiteral("Something went wrong malformed JSON at byte ")
            << QStringLiteral("GetFavoriteListService exception malformed JSON at byte ");
    }
    void failedFavouritesListShowsWhatFailed() {
        QFETCH(int, mode);
        QFETCH(QByteArray, body);
        QFETCH(bool, french);
        QFETCH(QString, toast);
        QFETCH(QString, line);
        if (french)
            AppLocalizations::setCurrent(std::make_unique<AppLocalizationsFr>());
        // The 200 ms limit ends a stalled answer quickly, and the limit is set back to 30000 ms
        // once the read fails.
        BackendFrame::setTransferTimeoutMs(200);
        // The status and body come from json; the mode then decides whether the backend stalls or
        // answers normally with the broken body.
        DoubleAnswer answer = DoubleAnswer::json(200, body);
        answer.mode = DoubleAnswer::Mode(mode);
        f->backend.setOverride(QStringLiteral("annotations"), answer);
        QSignalSpy notices(NoticeChannel::instance(), &NoticeChannel::posted);
        LogCapture log;
        QVERIFY(!favourites(true));
        BackendFrame::setTransferTimeoutMs(30000);
        // Exactly one notice is posted; its first argument is the text shown.
        QCOMPARE(notices.size(), 1);
        const QString shown = notices.front().front().toString();
        QVERIFY2(shown.startsWith(toast), qPrintable(shown));
        QVERIFY(log.contains(line));
        // An empty result means no captured line contains the credential.
        QVERIFY(log.firstLineWithAny({cred()}).isEmpty());
    }

    // A 201 is rejected like a 500, so a favourite counts as added only when the answer is 200.
    void rejectedFavouriteAddShowsTheToast_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("201") << 201;
        QTest::newRow("500") << 500;
    }
    void rejectedFavouriteAddShowsTheToast() {
        QFETCH(int, status);
        f->backend.setOverride(QStringLiteral("annotations"), DoubleAnswer::json(status, "{}"));
        LogCapture log;
        const auto reply =
            awaitTask(f->providers.get<FavoriteItemProvider>()->sendItemFavorite(107, f->keys()));
        QVERIFY(reply);
        QCOMPARE(reply->status, status); // the caller sees the rejection and rolls back
        QVERIFY(log.contains(QStringLiteral("Toast: \"Something went wrong\"")));
    }

    // The favourites read caches a list holding one annotation. A successful DELETE of that
    // annotation removes the cache entry. A second DELETE of the same id fails silently.
    void favouriteDeletionDropsTheCache() {
        const int id = f->backend.addAnnotation(7, QStringLiteral("bookmarking"), QStringLiteral("1"),
                                                QStringLiteral("fav"), {101});
        QVERIFY(favourites());
        QVERIFY(f->cacheHolds(favouritesKey()));
        const QString text = QString::number(id);
        DeleteFavoriteItemService remove;
        remove.cache = &f->cache;
        QVERIFY(awaitTask(remove.deleteItem(text, f->keys(), 7)));
        QCOMPARE(f->backend.lastRequest().method, QByteArray("DELETE"));
        QCOMPARE(QString::fromLatin1(f->backend.lastRequest().target),
                 QStringLiteral("/api/annotations/%1?").arg(id) + f->keyPair());
        QVERIFY(!f->cacheHolds(favouritesKey()));
        // A second delete is rejected: nothing, no toast.
        LogCapture log;
        QVERIFY(!awaitTask(remove.deleteItem(text, f->keys(), 7)));
        QVERIFY(!log.contains(QStringLiteral("Toast")));
    }

    // A list read in flight while a favourite is deleted must not put the old list back in the cache.
    void aDeleteInvalidatesAListReadStartedBeforeIt() {
        // The annotation is created directly on the backend double, so only the service reads
        // below touch the cache.
        const int id = f->backend.addAnnotation(7, QStringLiteral("bookmarking"), QStringLiteral("1"),
                                                QStringLiteral("fav"), {101});
        // Fetches the current annotations body, which contains the new favourite, so the delayed
        // answer below can replay that old list.
        const QByteArray before =
            awaitTask(
                BackendFrame::send("GET", BackendFrame::apiUrl(QStringLiteral("annotations?") + f->keyPair() +
                                                               QStringLiteral("&owner_id=7"))))
                .body;
        // The next annotations answer repeats that body after a 300 ms delay, keeping the list
        // read in flight while the delete runs.
        f->backend.setOverride(QStringLiteral("annotations"), DoubleAnswer::json(200, before).after(300), 1);
        const int sent = f->backend.requestCount();
        GetFavoriteListService list;
        list.cache = &f->cache;
        std::optional<Outcome<std::vector<Model::GetFavoriteItemModel>>> listed;
        bool done = false;
        const KeyPair keys = f->keys();
        // The lambda captures locals by reference and records the outcome and completion. It is
        // called without being awaited, so the test can go on while the read waits.
        auto reading = [&]() -> QCoro::Task<> {
            listed = co_await list.getFavoriteListItem(keys, 7, true);
            done = true;
        };
        reading();
        // Waits until the backend has received the list request, so the delete below starts after
        // the read.
        QTRY_COMPARE(f->backend.requestCount(), sent + 1); // the list request is being answered
        DeleteFavoriteItemService remove;
        remove.cache = &f->cache;
        QVERIFY(awaitTask(remove.deleteItem(QString::number(id), f->keys(), 7)));
        // The delete finishes inside the 300 ms delay, so the read has not finished yet.
        QVERIFY(!done);
        QTRY_VERIFY(done);
        QCOMPARE((*listed)->size(), std::size_t(1)); // its caller still gets the answer
        // The read delivers its one-item list to its caller, but the delete keeps that list out of
        // the cache.
        QVERIFY(!f->cacheHolds(favouritesKey()));
    }

    // The first page lists five downloads of three books and two articles and sends no signal.
    void downloadsArePagedFromOne() {
        for (int item : {101, 102, 103, 107, 108})
            f->backend.addDownload(7, item);
        auto* holder = f->providers.get<DownloadItemProvider>();
        QSignalSpy spy(holder, &DownloadItemProvider::notified);
        const auto first = awaitTask(holder->getDownloadedItems(f->keys(), 1, QStringLiteral("7")));
        QCOMPARE(QString::fromLatin1(f->backend.lastRequest().target),
                 QStringLiteral("/api/downloads?") + f->keyPair() +
                     QStringLiteral("&owner_id=7&per_page=25&page=1&sort_by=created&sort_order=desc"));
        QCOMPARE(first->size(), std::size_t(5));
        QCOMPARE(holder->downloadItems.size(), std::size_t(5));
        QCOMPARE(holder->bookCount, 3);
        QCOMPARE(holder->articleCount, 2);
        // Thirty newer downloads bring the total to 35. In descending order, page 2 of 25 holds
        // positions 26 to 35: five of the new 104 downloads and the original five. The five
        // already held are skipped, so the holder grows from 5 to 10.
        for (int i = 0; i < 30; ++i)
            f->backend.addDownload(7, 104);
        // "Load more" asks for the next page and appends it; the newer downloads pushed the five
        // held ones onto that page, and they are not taken twice.
        const auto second = awaitTask(holder->getDownloadedItems(f->keys(), 2, QStringLiteral("7")));
        QCOMPARE(second->size(), std::size_t(10));
        QCOMPARE(holder->downloadItems.size(), std::size_t(10));
        QCOMPARE(spy.count(), 0);
    }

    // An existing download is removed and toasted as removed. The unknown id 99999 gives the
    // no-response toast.
    void bookshelfDeletionToasts_data() {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("toast");
        QTest::newRow("removed") << true << QStringLiteral("Book successfully removed");
        QTest::newRow("rejected") << false << QStringLiteral("No Response from Server");
    }
    void bookshelfDeletionToasts() {
        QFETCH(bool, exists);
        QFETCH(QString, toast);
        const int id = exists ? f->backend.addDownload(7, 101) : 99999;
        LogCapture log;
        awaitTask(
            f->providers.get<DownloadItemProvider>()->deleteBookShelfItem(QString::number(id), f->keys()));
        QCOMPARE(f->backend.lastRequest().method, QByteArray("DELETE"));
        QVERIFY(log.contains(QStringLiteral("Toast: \"") + toast));
        // The backend holds no downloads in either row: the first row deletes the one it added,
        // and the second row never adds one.
        QVERIFY(f->backend.downloads.isEmpty());
    }

    // The list names are read from the user record's profile categories, two here. A failed read
    // keeps the earlier model, shows no toast and, like the success, sends no signal.
    void readingListNamesGoToTheHolder() {
        auto* holder = f->providers.get<ReadingListProvider>();
        QSignalSpy spy(holder, &ReadingListProvider::notified);
        const auto model = awaitTask(holder->getUserReadingList(f->keys()));
        QVERIFY(model);
        QCOMPARE(QString::fromLatin1(f->backend.lastRequest().target),
                 QStringLiteral("/api/users/me?") + f->keyPair());
        QCOMPARE(holder->_geUserReadingListModel->oSetting->userprofileCategories->size(), std::size_t(2));
        f->backend.setOverride(QStringLiteral("users/me"), DoubleAnswer::json(500, "{}"));
        LogCapture log;
        QVERIFY(!awaitTask(holder->getUserReadingList(f->keys())));
        QVERIFY(holder->_geUserReadingListModel);
        QVERIFY(!log.contains(QStringLiteral("Toast")));
        QCOMPARE(spy.count(), 0);
    }

    // The title includes hash, ampersand, equals, spaces and dots, to test encoding both in a
    // query and in a path.
    void readingListCreationAndEntries() {
        const QString title = QStringLiteral("Exam #2 & more=1 ..");
        auto* holder = f->providers.get<ReadingListProvider>();
        const auto created = awaitTask(holder->sendReadingList(
            {Json{{"value_resource_id", 101}}, Json{{"value_resource_id", 107}}}, f->keys(), title));
        QVERIFY(created);
        const RecordedRequest request = f->backend.lastRequest();
        QCOMPARE(request.header("accept"), QByteArray("application/json"));
        QCOMPARE(request.header("content-type"), QByteArray("application/json"));
        QCOMPARE(request.body, ServiceFixture::requestBody(QStringLiteral("readingListBody.json")));
        const auto list = awaitTask(holder->getSelectedReadingList(title, f->keys(), QStringLiteral("7")));
        QVERIFY(list);
        QCOMPARE(list->size(), std::size_t(1));
        QCOMPARE(holder->selectedReadingList->size(), std::size_t(1));
        const RecordedRequest read = f->backend.lastRequest();
        QVERIFY(read.target.endsWith(
            "&owner_id=7&motivation=describing&property[0][property]=curation:category"
            "&property[0][type]=eq&property[0][text]=Exam%20%232%20%26%20more%3D1%20.."));
        QCOMPARE(read.queryValue(QStringLiteral("property[0][text]")), title);

        // Deleting a reading list is a GET on a path that holds the user and the encoded title,
        // with no key credential, and it leaves no annotations behind.
        QVERIFY(awaitTask(holder->deleteReadingListData(title, QStringLiteral("7"))));
        const RecordedRequest removal = f->backend.lastRequest();
        QCOMPARE(removal.method, QByteArray("GET"));
        QVERIFY(!removal.hasQueryKey(QStringLiteral("key_credential")));
        QCOMPARE(removal.path,
                 QByteArray("/api/delete-reading-list/7/literal/Exam%20%232%20%26%20more%3D1%20.."));
        QVERIFY(f->backend.annotations.isEmpty());
    }

    void rejectedReadingListCreationReportsFailure() {
        f->backend.setOverride(QStringLiteral("annotations"), DoubleAnswer::json(500, "{}"));
        LogCapture log;
        QVERIFY(!awaitTask(f->providers.get<ReadingListProvider>()->sendReadingList(
            {Json{{"value_resource_id", 101}}}, f->keys(), QStringLiteral("x"))));
        QVERIFY(log.contains(QStringLiteral("Toast: \"Something went wrong\"")));
    }

    // A title of only two dots would become a parent-directory segment in the delete path. It is
    // rejected before any request, and only the service's exception is logged.
    void aListTitleOfDotsIsNotSentAsAPath() {
        LogCapture log;
        QVERIFY(!awaitTask(f->providers.get<ReadingListProvider>()->deleteReadingListData(
            QStringLiteral(".."), QStringLiteral("7"))));
        QCOMPARE(f->backend.requestCount(), 0);
        QVERIFY(log.contains(QStringLiteral("SelectedUserReadingListService exception")));
    }

    // The review text contains quotes and a newline, and must match the stored body file exactly.
    // The posted rating "4" and review text come back as the first body values of the last entries
    // in the held lists. No signal is sent.
    void reviewsAndRatings() {
        auto* holder = f->providers.get<RatingsProvider>();
        QSignalSpy spy(holder, &RatingsProvider::notified);
        const QString text = QStringLiteral("Great \"book\"\nsecond line");
        const auto posted = awaitTask(holder->sendReview(101, f->keys(), text));
        QVERIFY(posted && posted->status == 200);
        QCOMPARE(f->backend.lastRequest().body,
                 ServiceFixture::requestBody(QStringLiteral("reviewBody.json")));
        QVERIFY(awaitTask(holder->sendRating(101, f->keys(), QStringLiteral("4"))));
        QCOMPARE(f->backend.lastRequest().body,
                 ServiceFixture::requestBody(QStringLiteral("ratingBody.json")));
        QCOMPARE(awaitTask(holder->getItemComment(QStringLiteral("101"), f->keys()))->size(), std::size_t(1));
        QCOMPARE(QString::fromLatin1(f->backend.lastRequest().target),
                 QStringLiteral("/api/annotations?") + f->keyPair() +
                     QStringLiteral("&resource_id=101&motivation=commenting"));
        QCOMPARE(awaitTask(holder->getItemRating(QStringLiteral("101"), f->keys()))->size(), std::size_t(1));
        QCOMPARE(holder->_itemRatingList->back().firstBodyValue().value_or(""), std::string("4"));
        QCOMPARE(holder->_itemCommentsList->back().firstBodyValue().value_or(""), text.toStdString());
        QCOMPARE(spy.count(), 0);
    }

    // On a 500, a failed comment read shows a toast. A failed rating read only writes its status
    // to the log.
    void readingsAnswering500_data() {
        QTest::addColumn<bool>("reviews");
        QTest::newRow("reviews toast") << true;
        QTest::newRow("ratings stay silent") << false;
    }
    void readingsAnswering500() {
        QFETCH(bool, reviews);
        f->backend.setOverride(QStringLiteral("annotations"), DoubleAnswer::json(500, "{}"));
        auto* holder = f->providers.get<RatingsProvider>();
        LogCapture log;
        if (reviews) {
            QVERIFY(!awaitTask(holder->getItemComment(QStringLiteral("1"), f->keys())));
        } else {
            QVERIFY(!awaitTask(holder->getItemRating(QStringLiteral("1"), f->keys())));
            QVERIFY(log.contains(QStringLiteral("get item rating service status code 500")));
        }
        QCOMPARE(log.contains(QStringLiteral("Toast")), reviews);
    }

    // A rejected post still returns its reply so the caller can see the 201, and also shows a
    // toast and logs the status.
    void postsReturnTheRejectedAnswer() {
        f->backend.setOverride(QStringLiteral("annotations"), DoubleAnswer::json(201, "{}"));
        LogCapture log;
        const auto reply =
            awaitTask(f->providers.get<RatingsProvider>()->sendReview(101, f->keys(), QStringLiteral("x")));
        QVERIFY(reply && reply->status == 201);
        QVERIFY(log.contains(QStringLiteral("Toast: \"Something went wrong\"")));
        QVERIFY(log.contains(QStringLiteral("status of rating service 201")));
    }

    // An o:id given as a string makes the read fail, and so does a 500. Neither failure replaces
    // the user model held from the first read, as the demo email shows. No signal is sent.
    void userRecordIsStoredWithoutNotification() {
        auto* holder = f->providers.get<UserDataProvider>();
        QSignalSpy spy(holder, &UserDataProvider::notified);
        const auto user = awaitTask(holder->getUserInfo(f->keys()));
        QVERIFY(user);
        QCOMPARE(QString::fromLatin1(f->backend.lastRequest().target),
                 QStringLiteral("/api/user/me?") + f->keyPair());
        QCOMPARE(*holder->userDataModel->oId, std::int64_t(7));
        f->backend.setOverride(QStringLiteral("user/me"), DoubleAnswer::json(200, "{\"o:id\":\"7\"}"));
        QVERIFY(!awaitTask(holder->getUserInfo(f->keys())));
        f->backend.setOverride(QStringLiteral("user/me"), DoubleAnswer::json(500, "{}"), 1);
        QVERIFY(!awaitTask(holder->getUserInfo(f->keys())));
        QCOMPARE(*holder->userDataModel->oEmail, BackendDouble::demoAccount().email.toStdString());
        QCOMPARE(spy.count(), 0);
    }

    // A successful record returns the parsed answer. A 201 is not accepted and surfaces as a
    // BackendError with a fixed message.
    void activityRecords() {
        RecommendationService service;
        service.cache = &f->cache;
        const Json answer =
            awaitTask(service.recordActivity(f->userId(), QStringLiteral("101"), QStringLiteral("search")));
        QCOMPARE(answer.value("status", ""), std::string("success"));
        const RecordedRequest request = f->backend.lastRequest();
        QCOMPARE(request.target, QByteArray("/api/student-activities"));
        QCOMPARE(request.body, ServiceFixture::requestBody(QStringLiteral("activityRecord.json")));
        f->backend.setOverride(QStringLiteral("student-activities"), DoubleAnswer::json(201, "{}"));
        try {
            awaitTask(
                service.recordActivity(f->userId(), QStringLiteral("101"), QStringLiteral("favourite")));
            QFAIL("no error");
        } catch (const BackendError& error) {
            QCOMPARE(error.message(), QStringLiteral("Failed to record activity"));
        }
    }

    // Summary 101 succeeds. 999 gets a 404, which is raised as a BackendError whose message wraps
    // the failure text with its status.
    void summaryFailuresAreWrapped() {
        SummaryService service;
        const Json answer = awaitTask(service.fetchBookSummary(QStringLiteral("101")));
        QVERIFY(answer["status"].get<bool>());
        QCOMPARE(f->backend.lastRequest().target, QByteArray("/api/get-book-summary/101"));
        try {
            awaitTask(service.fetchBookSummary(QStringLiteral("999")));
            QFAIL("no error");
        } catch (const BackendError& error) {
            QVERIFY(error.message().startsWith(QStringLiteral("Error fetching summary: ")));
            QVERIFY(error.message().contains(QStringLiteral("Failed to fetch summary: 404")));
        }
    }

    // The backend writes a summary before it answers: a silence longer than other requests may
    // keep is waited out.
    void summaryIsAwaitedPastTheSilenceLimit() {
        // The answer arrives 400 ms late, four times the 100 ms transfer limit set next, yet the
        // summary call still succeeds.
        f->backend.setOverride(
            QStringLiteral("get-book-summary/"),
            DoubleAnswer::json(200, "{\"status\":true,\"data\":{\"summary\":\"# Late\"}}").after(400), 1);
        BackendFrame::setTransferTimeoutMs(100);
        // The guard restores the normal limit even when a check fails and ends the test early.
        const auto restore = qScopeGuard([] { BackendFrame::setTransferTimeoutMs(30000); });
        SummaryService service;
        const Json answer = awaitTask(service.fetchBookSummary(QStringLiteral("101")));
        QCOMPARE(answer["data"]["summary"], Json("# Late"));
    }
};

TDL_TEST_MAIN(CollectionServicesTest)
#include "tst_CollectionServices.moc"
