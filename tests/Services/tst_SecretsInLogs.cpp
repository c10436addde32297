#include "BuildConfig.h"
#include "ServiceFixture.h"
#include "Services/B2CLoginService.h"
#include "Services/DeleteFavoriteItemService.h"
#include "Services/DownloadItemService.h"
#include "Services/EmailSendForgotPassServices.h"
#include "Services/GetAuthStateServices.h"
#include "Services/GetFavoriteListService.h"
#include "Services/GetUserReadingListService.h"
#include "Services/LoginService.h"
#include "Services/PostUserNamePass.h"
#include "Services/RecommendationService.h"
#include "Services/SearchItemService.h"
#include "Services/SendCodeForgotPassServices.h"
#include "Services/SendSAMLResponseServices.h"
#include "Services/ServiceUi.h"
#include "Services/SignUpService.h"
#include "Services/SingleItemFavoriteService.h"
#include "Services/TopPicksService.h"
#include "Services/UniversityService.h"
#include "Services/UpdateEmailService.h"
#include "Services/UpdateEmailVerificationService.h"
#include "Services/UpdatePasswordService.h"
#include "Services/UserDataService.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QtTest>

// Runs every road of the backend client, successful and failing, with every debug line switched
// on, and looks for secrets in the log, the toasts and the cache's file names.
class SecretsInLogsTest : public QObject {
    Q_OBJECT
    ServiceFixture* f = nullptr;

private Q_SLOTS:
    void initTestCase() {
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
        f = new ServiceFixture;
        QVERIFY(f->start());
        ServiceUi::setNavigationHook([](QObject*, const ServiceUi::Navigation&) {});
    }
    void cleanupTestCase() { delete f; }

    void noSecretReachesALogLineToastOrCacheName() {
        const auto& demo = BackendDouble::demoAccount();
        const auto& uni = BackendDouble::institutionalAccount();
        QObject* ctx = f->context.get();
        const QString cred = demo.credential, ident = demo.identity;
        QStringList secrets{demo.credential,
                            demo.identity,
                            demo.password,
                            uni.credential,
                            uni.identity,
                            uni.idpPassword,
                            QStringLiteral("Fresh#Pass9"),
                            QString::fromUtf8(BuildConfig::signUpToken),
                            QStringLiteral("pa55-Word!"),
                            QStringLiteral("relay-tamsel-42")};
        LogCapture log;
        {
            UniversityService university;
            university.cache = &f->cache;
            awaitTask(university.getUniversityBooks(ctx));
            SearchItemService search;
            awaitTask(search.getSearchedItem(QStringLiteral("book"), ctx, 20, QStringLiteral("bio")));
            TopPicksService topPicks;
            topPicks.cache = &f->cache;
            awaitTask(topPicks.getTopPickBooks(ctx));
            RecommendationService recommendations;
            recommendations.cache = &f->cache;
            awaitTask(recommendations.getRecommendations());
            GetFavoriteListService favourites;
            favourites.cache = &f->cache;
            awaitTask(favourites.getFavoriteListItem(ctx, cred, ident, 7));
            SingleItemFavoriteService add;
            awaitTask(add.setItemFavorite(ctx, 101, cred, ident));
            DeleteFavoriteItemService remove;
            remove.cache = &f->cache;
            awaitTask(remove.deleteItem(QStringLiteral("424242"), cred, ident, 7));
            DownloadItemService downloads;
            awaitTask(downloads.getDownloadedItems(ctx, cred, ident, 1, QStringLiteral("7")));
            GetUserReadingListService names;
            awaitTask(names.getUserReadingList(ctx, cred, ident));
            UserDataService user;
            awaitTask(user.getUserInfo(ctx, cred, ident));
        }
        {
            // Sign-in roads, the institutional exchange included.
            B2CLoginService personal;
            awaitTask(personal.checkUserAuthentication(ctx, demo.password, demo.email));
            awaitTask(personal.checkUserAuthentication(ctx, QStringLiteral("pa55-Word!"), demo.email));
            LoginService login;
            const auto step = awaitTask(login.checkUserAuthentication(ctx, uni.email));
            QVERIFY(step && step->cookies);
            secrets << step->cookies->section(QLatin1Char(';'), 0, 0).section(QLatin1Char('='), 1);
            GetAuthStateServices authState;
            const QString authStateUrl = awaitTask(
                authState.getGetAuthStateServices(QString::fromStdString(*step->loginResponse.url)));
            PostUserNamePass post;
            const auto form =
                awaitTask(post.postUsernameAndPassword(authStateUrl, uni.idpPassword, uni.idpUserId));
            secrets << form.value(QStringLiteral("SAMLResponse"));
            QVERIFY(!form.value(QStringLiteral("SAMLResponse")).isEmpty());
            SendSAMLResponseServices saml;
            QVERIFY(awaitTask(saml.postSendSAMLResponseServices(
                form.value(QStringLiteral("actionUrl")), ctx, *step->cookies,
                form.value(QStringLiteral("RelayState")), form.value(QStringLiteral("SAMLResponse")))));
            // The failing forms of the same steps.
            awaitTask(
                post.postUsernameAndPassword(authStateUrl, QStringLiteral("pa55-Word!"), uni.idpUserId));
            awaitTask(saml.postSendSAMLResponseServices(QStringLiteral("https://elsewhere.example/acs"), ctx,
                                                        *step->cookies, QStringLiteral("relay-tamsel-42"),
                                                        form.value(QStringLiteral("SAMLResponse"))));
        }
        {
            SignUpService signUp;
            awaitTask(signUp.getUserSignUp(QStringLiteral("1234567"), QStringLiteral("fresh@tamsel.example"),
                                           QStringLiteral("Fresh Reader"), QStringLiteral("pa55-Word!")));
            EmailSendForgotPassServices ask;
            awaitTask(ask.sendEmailSendForgotPassServicesDesktop(ctx, demo.email));
            const QString resetCode = f->backend.lastResetCode;
            secrets << resetCode;
            SendCodeForgotPassServices code;
            awaitTask(code.sendCodeForgotPassDesktopServices(ctx, demo.email, QStringLiteral("Fresh#Pass9"),
                                                             resetCode));
            awaitTask(code.sendCodeForgotPassDesktopServices(ctx, demo.email, QStringLiteral("Fresh#Pass9"),
                                                             resetCode));
            UpdateEmailService email;
            awaitTask(email.updateEmail(ctx, QStringLiteral("demo3@tamsel.example"), cred, ident));
            const QString emailCode = f->backend.lastEmailChangeCode;
            secrets << emailCode;
            UpdateEmailVerificationService verify;
            awaitTask(verify.updateEmailVerification(ctx, cred, ident, QStringLiteral("999999")));
            awaitTask(verify.updateEmailVerification(ctx, cred, ident, emailCode));
            UpdatePasswordService password;
            awaitTask(password.updatePassword(ctx, cred, ident, QStringLiteral("pa55-Word!"),
                                              QStringLiteral("Fresh#Pass9")));
            awaitTask(password.updatePassword(ctx, cred, ident, QStringLiteral("pa55-Word!"),
                                              QStringLiteral("wrong")));
        }
        {
            // Transport failures describe the host, never the address with its query.
            BackendFrame::setTransferTimeoutMs(200);
            f->backend.setOverride(QString(), DoubleAnswer::of(DoubleAnswer::Mode::Stall));
            GetFavoriteListService favourites;
            favourites.cache = &f->cache;
            awaitTask(favourites.getFavoriteListItem(ctx, cred, ident, 7, true));
            UpdateEmailService email;
            awaitTask(email.updateEmail(ctx, QStringLiteral("x@tamsel.example"), cred, ident));
            f->backend.clearOverrides();
            BackendFrame::setTransferTimeoutMs(30000);
        }
        QVERIFY(log.lines().size() > 20);
        QVERIFY(log.contains(QStringLiteral("Toast:")));
        const QString leak = log.firstLineWithAny(secrets);
        QVERIFY2(leak.isEmpty(), qPrintable(leak));
        for (const QString& name : QDir(f->cacheDir.path()).entryList(QDir::Files)) {
            for (const QString& secret : secrets)
                QVERIFY(!name.contains(secret));
            QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{64}$")).match(name).hasMatch());
        }
    }
};

TDL_TEST_MAIN(SecretsInLogsTest)
#include "tst_SecretsInLogs.moc"
