/*
 * Drives the backend client through a ServiceFixture and its backend double while a LogCapture
 * records every log line. The list of secrets starts from the double's demo and institutional
 * accounts, the build's sign-up token and fixed passwords and relay text. Values that appear only
 * during the run, such as the session cookie, the SAML response and the reset and e-mail codes,
 * are added to the list as they appear. The final checks first require more than 20 lines and at
 * least one toast, so that a silent run cannot pass. They then look for any secret in any line and
 * in every cache file name.
 */
#include "BuildConfig.h"
#include "Providers/DownloadItemProvider.h"
#include "Providers/LoginProvider.h"
#include "Providers/ReadingListProvider.h"
#include "Providers/UserDataProvider.h"
#include "ServiceFixture.h"
#include "Services/DeleteFavoriteItemService.h"
#include "Services/EmailSendForgotPassServices.h"
#include "Services/GetAuthStateServices.h"
#include "Services/PostUserNamePass.h"
#include "Services/RecommendationService.h"
#include "Services/SendCodeForgotPassServices.h"
#include "Services/SignUpService.h"
#include "Shared/Accounts/PasswordResetMoves.h"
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
        // Debug output is switched on for every category before the fixture starts, so that the
        // fixture's own lines are captured too.
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
        f = new ServiceFixture;
        // QVERIFY in initTestCase ends the whole test if the fixture fails to start.
        QVERIFY(f->start());
    }
    void cleanupTestCase() { delete f; }

    void noSecretReachesALogLineToastOrCacheName() {
        const auto& demo = BackendDouble::demoAccount();
        const auto& uni = BackendDouble::institutionalAccount();
        Providers& holders = f->providers;
        // The reset moves need a screen; without a navigator around it they only toast.
        QWidget screen;
        using Layout = PasswordResetMoves::Layout;
        // The demo account's identity and credential are used as keys by every keyed call below.
        const KeyPair keys{.identity = demo.identity, .credential = demo.credential};
        // Fresh#Pass9 serves as a new password, pa55-Word! as a wrong password and relay-tamsel-42
        // as a relay state in the calls below.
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
        // The capture starts before the first call, so every road below writes into it.
        LogCapture log;
        {
            awaitTask(holders.get<SearchItemProvider>()->getUniversityBooks());
            awaitTask(holders.get<SearchItemProvider>()->getSearchedItem(QStringLiteral("book"), 20,
                                                                         QStringLiteral("bio")));
            awaitTask(holders.get<TopPicksProvider>()->getTopPickBooks());
            RecommendationService recommendations;
            // Both services share the fixture's cache, so their keys become file names that the
            // final loop checks.
            recommendations.cache = &f->cache;
            awaitTask(recommendations.getRecommendations(keys, QString::number(demo.id)));
            awaitTask(holders.get<FavoriteItemProvider>()->getFavoriteListItem(keys, 7));
            awaitTask(holders.get<FavoriteItemProvider>()->sendItemFavorite(101, keys));
            DeleteFavoriteItemService remove;
            remove.cache = &f->cache;
            awaitTask(remove.deleteItem(QStringLiteral("424242"), keys, 7));
            awaitTask(holders.get<DownloadItemProvider>()->getDownloadedItems(keys, 1, QStringLiteral("7")));
            awaitTask(holders.get<ReadingListProvider>()->getUserReadingList(keys));
            awaitTask(holders.get<UserDataProvider>()->getUserInfo(keys));
        }
        {
            // Sign-in roads, the institutional exchange included.
            auto* login = holders.get<LoginProvider>();
            // The right password first, then a wrong one, so both the success road and the refusal
            // road are logged.
            awaitTask(login->checkB2CUserAuthentication(demo.password, demo.email));
            awaitTask(login->checkB2CUserAuthentication(QStringLiteral("pa55-Word!"), demo.email));
            const auto step = awaitTask(login->checkUserAuthentication(uni.email));
            QVERIFY(step && step->cookies);
            // Takes the value of the first cookie: the text before the first ';', then after the
            // '='; for example, "tamsel_session=abc; Path=/" gives "abc".
            secrets << step->cookies->section(QLatin1Char(';'), 0, 0).section(QLatin1Char('='), 1);
            GetAuthStateServices authState;
            const QString authStateUrl = awaitTask(
                authState.getGetAuthStateServices(QString::fromStdString(*step->loginResponse.url)));
            PostUserNamePass post;
            const auto form =
                awaitTask(post.postUsernameAndPassword(authStateUrl, uni.idpPassword, uni.idpUserId));
            secrets << form.value(QStringLiteral("SAMLResponse"));
            // The check that the response is not empty shows that the credential step really
            // produced a form.
            QVERIFY(!form.value(QStringLiteral("SAMLResponse")).isEmpty());
            QVERIFY(awaitTask(login->postSendSAMLResponse(
                form.value(QStringLiteral("actionUrl")), *step->cookies,
                form.value(QStringLiteral("RelayState")), form.value(QStringLiteral("SAMLResponse")))));
            // The failing forms of the same steps.
            awaitTask(
                post.postUsernameAndPassword(authStateUrl, QStringLiteral("pa55-Word!"), uni.idpUserId));
            // The same form posted to a foreign action with the same relay text takes the
            // post-back's failing road.
            awaitTask(login->postSendSAMLResponse(QStringLiteral("https://elsewhere.example/acs"),
                                                  *step->cookies, QStringLiteral("relay-tamsel-42"),
                                                  form.value(QStringLiteral("SAMLResponse"))));
        }
        {
            SignUpService signUp;
            awaitTask(signUp.getUserSignUp(QStringLiteral("1234567"), QStringLiteral("fresh@tamsel.example"),
                                           QStringLiteral("Fresh Reader"), QStringLiteral("pa55-Word!")));
            EmailSendForgotPassServices ask;
            PasswordResetMoves::afterEmailStep(
                &screen, awaitTask(ask.sendEmailSendForgotPassServicesDesktop(demo.email)), demo.email,
                Layout::Desktop);
            // The double records the reset code it sent, so the code can be used and added as a
            // secret only after the e-mail step.
            const QString resetCode = f->backend.lastResetCode;
            secrets << resetCode;
            SendCodeForgotPassServices code;
            for (int attempt = 0; attempt < 2; ++attempt)
                PasswordResetMoves::afterCodeStep(&screen,
                                                  awaitTask(code.sendCodeForgotPassDesktopServices(
                                                      demo.email, QStringLiteral("Fresh#Pass9"), resetCode)),
                                                  Layout::Desktop);
            auto* user = holders.get<UserDataProvider>();
            awaitTask(user->sendEmailChange(QStringLiteral("demo3@tamsel.example"), keys));
            const QString emailCode = f->backend.lastEmailChangeCode;
            secrets << emailCode;
            // A wrong verification code first, then the right one.
            awaitTask(user->sendEmailVerification(keys, QStringLiteral("999999")));
            awaitTask(user->sendEmailVerification(keys, emailCode));
            awaitTask(
                user->sendPasswordChange(keys, QStringLiteral("pa55-Word!"), QStringLiteral("Fresh#Pass9")));
            // The same old password with the new password "wrong", for the second, failing road.
            awaitTask(user->sendPasswordChange(keys, QStringLiteral("pa55-Word!"), QStringLiteral("wrong")));
        }
        {
            // Transport failures describe the host, never the address with its query.
            BackendFrame::setTransferTimeoutMs(200);
            // A stalling answer together with the 200 ms timeout turns the next two calls into
            // transport failures within the test's time.
            f->backend.setOverride(QString(), DoubleAnswer::of(DoubleAnswer::Mode::Stall));
            awaitTask(holders.get<FavoriteItemProvider>()->getFavoriteListItem(keys, 7, true));
            awaitTask(
                holders.get<UserDataProvider>()->sendEmailChange(QStringLiteral("x@tamsel.example"), keys));
            f->backend.clearOverrides();
            // Timeout and overrides are set through the class and the shared double, so both are
            // put back before anything else runs.
            BackendFrame::setTransferTimeoutMs(30000);
        }
        // More than 20 lines and a toast show that the roads really logged, so an empty capture
        // cannot pass.
        QVERIFY(log.lines().size() > 20);
        QVERIFY(log.contains(QStringLiteral("Toast:")));
        // The first line holding any secret, or an empty string if there is none; the line itself
        // becomes the failure message.
        const QString leak = log.firstLineWithAny(secrets);
        QVERIFY2(leak.isEmpty(), qPrintable(leak));
        for (const QString& name : QDir(f->cacheDir.path()).entryList(QDir::Files)) {
            for (const QString& secret : secrets)
                QVERIFY(!name.contains(secret));
            // Besides holding no secret, each name must be exactly 64 lowercase hex characters.
            QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{64}$")).match(name).hasMatch());
        }
    }
};

TDL_TEST_MAIN(SecretsInLogsTest)
#include "tst_SecretsInLogs.moc"
