/*
 * Runs each service call through a ServiceFixture whose backend double gives the same bad answer
 * on every path, then checks each outcome against the result expected for that row. Each service
 * result is checked with expect, which records the service's name when the check fails, so a
 * single row reports every failing service at once before one final verification. The packet and
 * working-answer limits are lowered to 300 ms for each row and restored in cleanupTestCase. After
 * all calls, the fixture's cache directory must contain no files.
 */
#include "Providers/SearchItemProvider.h"
#include "ServiceFixture.h"
#include "Services/B2CLoginService.h"
#include "Services/DeleteBookShelfItemServices.h"
#include "Services/DeleteFavoriteItemService.h"
#include "Services/DownloadItemService.h"
#include "Services/EmailSendForgotPassServices.h"
#include "Services/GetFavoriteListService.h"
#include "Services/GetItemCommentService.h"
#include "Services/GetItemRatingService.h"
#include "Services/GetUserReadingListService.h"
#include "Services/LoginService.h"
#include "Services/PostReadingListService.h"
#include "Services/RatingService.h"
#include "Services/RecommendationService.h"
#include "Services/ReviewService.h"
#include "Services/SearchItemService.h"
#include "Services/SelectedReadingListServices.h"
#include "Services/SendCodeForgotPassServices.h"
#include "Services/SendSAMLResponseServices.h"
#include "Services/SessionDurationService.h"
#include "Services/SignUpService.h"
#include "Services/SingleItemFavoriteService.h"
#include "Services/SummaryService.h"
#include "Services/TopPicksService.h"
#include "Services/UpdateEmailService.h"
#include "Services/UpdateEmailVerificationService.h"
#include "Services/UpdatePasswordService.h"
#include "Services/UserDataService.h"
#include "Services/VersionCheckService.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <QtTest>

#include <functional>

// Every service against every kind of bad answer: each ends in its specified empty result (or
// its specified error), and nothing crashes.
class BadAnswersTest : public QObject {
    Q_OBJECT
    ServiceFixture* f = nullptr;

private Q_SLOTS:
    void initTestCase() {
        // One fixture serves every row; it is deleted in cleanupTestCase.
        f = new ServiceFixture;
        QVERIFY(f->start());
    }
    void cleanupTestCase() {
        // Puts back the 30 s packet timeout and 10 min working-answer limit that each row lowers
        // to 300 ms.
        BackendFrame::setTransferTimeoutMs(30000);
        BackendFrame::setWorkingAnswerMs(10 * 60 * 1000);
        delete f;
    }

    void everyServiceEndsEmpty_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        const QByteArray page = "<html><body>Server error</body></html>";
        // A mode of 0 means the double answers with the given status and body; the other rows use
        // a DoubleAnswer mode and ignore status and body.
        QTest::newRow("500") << 0 << 500 << page;
        QTest::newRow("201") << 0 << 201 << page;
        QTest::newRow("204") << 0 << 204 << QByteArray();
        QTest::newRow("HTML with 200") << 0 << 200 << page;
        QTest::newRow("truncated JSON") << int(DoubleAnswer::Mode::Truncate) << 200 << QByteArray();
        // Numbers stand where text is expected, data is a string, and o:setting is an empty array.
        QTest::newRow("wrong kinds")
            << 0 << 200
            << QByteArray("[{\"o:id\":\"7\",\"o:title\":5,\"status\":5,\"data\":\"x\",\"o:setting\":[]}]");
        // 200 KB nested 100,000 deep, under the member that the recommendations read.
        QTest::newRow("deeply nested")
            << 0 << 200 << "{\"data\":" + QByteArray(100000, '[') + QByteArray(100000, ']') + "}";
        // 10 MiB of x characters, which is not JSON.
        QTest::newRow("10 MB body") << 0 << 200 << QByteArray(10 * 1024 * 1024, 'x');
        QTest::newRow("reset connection") << int(DoubleAnswer::Mode::Reset) << 0 << QByteArray();
        QTest::newRow("dropped connection") << int(DoubleAnswer::Mode::Drop) << 0 << QByteArray();
        QTest::newRow("stall") << int(DoubleAnswer::Mode::Stall) << 0 << QByteArray();
    }
    void everyServiceEndsEmpty() {
        QFETCH(int, mode);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        DoubleAnswer answer =
            mode ? DoubleAnswer::of(DoubleAnswer::Mode(mode)) : DoubleAnswer::json(status, body);
        f->backend.clearOverrides();
        f->backend.setOverride(QString(), answer); // every path of the backend
        // Both limits at 300 ms keep the stall row short for every service in turn.
        BackendFrame::setTransferTimeoutMs(300);
        BackendFrame::setWorkingAnswerMs(300);
        // Emptied first so the final check sees only files written during this row.
        QDir(f->cacheDir.path()).removeRecursively();
        // An answer of 200 whose body is bad still counts as accepted where a request does not read it.
        const bool accepted = mode == 0 && status == 200;
        const KeyPair keys = f->keys();
        QStringList wrong;
        // Records the service's name instead of failing at once, so the final check lists every
        // service that went wrong in this row.
        auto expect = [&wrong](const char* name, bool ok) {
            if (!ok)
                wrong.append(QString::fromLatin1(name));
        };
        // True only when the call throws a std::exception; a call that returns normally counts as
        // no failure.
        auto throws = [](const std::function<void()>& call) {
            try {
                call();
            } catch (const std::exception&) {
                return true;
            }
            return false;
        };

        auto* searchHolder = f->providers.get<SearchItemProvider>();
        // Both the provider's result and its loader flag must be cleared after a bad answer.
        expect("university", !awaitTask(searchHolder->getUniversityBooks()));
        expect("university loader", !searchHolder->loader);
        SearchItemService search;
        expect("search",
               !awaitTask(search.getSearchedItem(QStringLiteral("all"), 20, QStringLiteral("x"), keys)));
        TopPicksService topPicks;
        topPicks.cache = &f->cache;
        expect("top picks", !awaitTask(topPicks.getTopPickBooks(keys)));
        RecommendationService recommendations;
        recommendations.cache = &f->cache;
        expect("recommendations",
               awaitTask(recommendations.getRecommendations(f->keys(), f->userId())).empty());
        // Recording activity, fetching a summary and the session calls are expected to throw
        // instead of returning an empty result.
        expect("activity", throws([&] {
                   awaitTask(recommendations.recordActivity(f->userId(), QStringLiteral("1"),
                                                            QStringLiteral("search")));
               }));
        SummaryService summary;
        expect("summary", throws([&] { awaitTask(summary.fetchBookSummary(QStringLiteral("101"))); }));
        GetFavoriteListService favourites;
        favourites.cache = &f->cache;
        expect("favourites", !awaitTask(favourites.getFavoriteListItem(keys, 7, true)));
        SingleItemFavoriteService add;
        const auto added = awaitTask(add.setItemFavorite(101, keys));
        // Writes that return a reply must carry status 200 when accepted; otherwise either no
        // reply or a non-200 status is correct, so a 500 row passes with status 500.
        expect("favourite add", accepted ? added && added->status == 200 : !added || added->status != 200);
        DeleteFavoriteItemService remove;
        remove.cache = &f->cache;
        // Deletions and creations must have a value exactly when the answer counts as accepted.
        expect("favourite delete",
               awaitTask(remove.deleteItem(QStringLiteral("1"), keys, 7)).hasValue() == accepted);
        DownloadItemService downloads;
        expect("downloads", !awaitTask(downloads.getDownloadedItems(keys, 1, QStringLiteral("7"))));
        DeleteBookShelfItemServices shelfDelete;
        expect("bookshelf delete",
               awaitTask(shelfDelete.deleteItem(QStringLiteral("1"), keys)).hasValue() == accepted);
        GetUserReadingListService names;
        expect("reading-list names", !awaitTask(names.getUserReadingList(keys)));
        SelectedReadingListServices entries;
        expect("reading-list entries",
               !awaitTask(entries.getReadingListData(QStringLiteral("x"), keys, QStringLiteral("7"))));
        expect(
            "reading-list delete",
            awaitTask(entries.deleteReadingListData(QStringLiteral("x"), QStringLiteral("7"))).hasValue() ==
                accepted);
        PostReadingListService create;
        expect("reading-list creation",
               awaitTask(create.createReadingList({nlohmann::ordered_json{{"value_resource_id", 1}}}, keys,
                                                  QStringLiteral("x")))
                       .hasValue() == accepted);
        GetItemRatingService ratings;
        expect("ratings", !awaitTask(ratings.getItemRating(QStringLiteral("1"), keys)));
        GetItemCommentService comments;
        expect("reviews", !awaitTask(comments.getItemComment(QStringLiteral("1"), keys)));
        ReviewService review;
        const auto reviewed = awaitTask(review.giveReview(1, keys, QStringLiteral("x")));
        expect("review post",
               accepted ? reviewed && reviewed->status == 200 : !reviewed || reviewed->status != 200);
        RatingService rating;
        const auto rated = awaitTask(rating.giveRating(1, keys, QStringLiteral("3")));
        expect("rating post", accepted ? rated && rated->status == 200 : !rated || rated->status != 200);
        UserDataService user;
        expect("user record", !awaitTask(user.getUserInfo(keys)));
        LoginService login;
        expect("e-mail step", !awaitTask(login.checkUserAuthentication(QStringLiteral("a@b.example"))));
        B2CLoginService personal;
        expect("personal sign-in", !awaitTask(personal.checkUserAuthentication(
                                       QStringLiteral("pw"), QStringLiteral("a@b.example"))));
        SendSAMLResponseServices saml;
        // The post-back address is built from the double's origin, so it receives the same bad
        // answer as the API paths.
        expect("post-back", !awaitTask(saml.postSendSAMLResponseServices(
                                f->backend.origin().toString() + QStringLiteral("/api/saml/acs"), QString(),
                                QStringLiteral("r"), QStringLiteral("s"))));
        SignUpService signUp;
        expect("registration",
               !awaitTask(signUp.getUserSignUp(QStringLiteral("1"), QStringLiteral("a@b.example"),
                                               QStringLiteral("A B"), QStringLiteral("pw"))));
        EmailSendForgotPassServices resetEmail;
        const auto asked =
            awaitTask(resetEmail.sendEmailSendForgotPassServicesDesktop(QStringLiteral("a@b.example")));
        expect("reset e-mail", accepted ? asked && asked->status == 200 : !asked || asked->status != 200);
        SendCodeForgotPassServices resetCode;
        const auto coded = awaitTask(resetCode.sendCodeForgotPassDesktopServices(
            QStringLiteral("a@b.example"), QStringLiteral("pw"), QStringLiteral("1")));
        expect("reset code", accepted ? coded && coded->status == 200 : !coded || coded->status != 200);
        UpdateEmailService email;
        expect("e-mail change", !awaitTask(email.updateEmail(QStringLiteral("a@b.example"), keys)));
        UpdateEmailVerificationService verify;
        expect("e-mail code", !awaitTask(verify.updateEmailVerification(keys, QStringLiteral("1"))));
        UpdatePasswordService password;
        expect("password change",
               !awaitTask(password.updatePassword(keys, QStringLiteral("a"), QStringLiteral("b"))));
        SessionDurationService session;
        expect("session start", throws([&] {
                   awaitTask(session.startSession(QStringLiteral("7"), QStringLiteral("a@b.example")));
               }));
        expect("session update",
               throws([&] { awaitTask(session.updateSession(QStringLiteral("7"), QStringLiteral("s"))); }));
        VersionCheckService version;
        expect("version check", !awaitTask(version.getLatestVersion()));

        // Fails once, with the names of every service whose outcome did not match this row.
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));
        QVERIFY(QDir(f->cacheDir.path()).entryList(QDir::Files).isEmpty()); // nothing bad was cached
    }
};

TDL_TEST_MAIN(BadAnswersTest)
#include "tst_BadAnswers.moc"
