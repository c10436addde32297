/*
 * Runs the account requests against the backend double from ServiceFixture: registration, the two
 * password-reset steps, the e-mail change with its code, and the password change. It checks the
 * method, target, query or body each one sends, how failures come back, and which texts stay out
 * of the log. One fixture serves the whole class, and init clears its recorded requests and
 * overrides and sets English. Tests that change the demo account on the double put its password or
 * e-mail back at their end. ResetScreen stands for the reset screen on a navigator, so
 * PasswordResetMoves can be judged by the routes it leaves above it or in its place.
 */
#include "BuildConfig.h"
#include "Providers/UserDataProvider.h"
#include "Routes/AppRoutes.h"
#include "Routes/RouteGenerator.h"
#include "ServiceFixture.h"
#include "Services/EmailSendForgotPassServices.h"
#include "Services/SendCodeForgotPassServices.h"
#include "Services/SignUpService.h"
#include "Shared/Accounts/PasswordResetMoves.h"
#include "Shared/Navigator.h"
#include "Shared/PlaceholderPage.h"
#include "TestEnvironment.h"
#include "l10n/AppLocalizations.h"
#include "l10n/AppLocalizationsEn.h"
#include "l10n/AppLocalizationsFr.h"

#include <QApplication>
#include <QtTest>

using Layout = PasswordResetMoves::Layout;

namespace {
// A reset screen on the root navigator, as the reset screens stand when their step answers.
struct ResetScreen {
    // Route names resolve through AppRoutes::routes with RouteGenerator::generateRoute as
    // fallback, so a pushed name builds the page the application would build.
    Navigator navigator{Navigator::tableWithFallback(&AppRoutes::routes, &RouteGenerator::generateRoute)};
    QWidget* screen = nullptr;

    ResetScreen() {
        // The reset screen is pushed first and stands at index 0, and its page is kept as the
        // screen the moves start from.
        navigator.pushNamed(QStringLiteral("resetOnePasswordScreenDesktop"));
        screen = navigator.currentPage();
    }
    // The moves made from the reset screen: the routes above it, or "replaced:" and the route that
    // took its place.
    QStringList moves() const {
        QStringList names;
        const QList<RouteSettings> routes = navigator.routes();
        // If index 0 no longer holds the reset route, a move replaced it, and it is reported as
        // "replaced:" and the new screen's name. Every route above index 0 follows. So the desktop
        // code step gives ["replaced:LoginScreenDesktop"], the compact email step gives
        // ["CheckEmailScreen"], and no move at all gives an empty list.
        if (!routes.isEmpty() && routes.first().name != QLatin1String("resetOnePasswordScreenDesktop"))
            names << QStringLiteral("replaced:") + screenAt(0);
        for (int i = 1; i < routes.size(); ++i)
            names << screenAt(i);
        return names;
    }
    // A built screen's object name, or a placeholder's screen name.
    QString screenAt(int index) const {
        QWidget* page = navigator.pageAt(index);
        auto* placeholder = qobject_cast<PlaceholderPage*>(page);
        // A placeholder page reports its screenName and any other page its objectName; an index
        // without a page gives an empty string.
        return placeholder ? placeholder->screenName() : (page ? page->objectName() : QString());
    }
};
} // namespace

class AccountServicesTest : public QObject {
    Q_OBJECT
    ServiceFixture* f = nullptr;
    UserDataProvider* user() { return f->providers.get<UserDataProvider>(); }

private Q_SLOTS:
    void initTestCase() {
        // Built and started once here for every test of the class, and freed in cleanupTestCase.
        f = new ServiceFixture;
        QVERIFY(f->start());
    }
    void cleanupTestCase() { delete f; }
    void init() {
        // Each test starts with no recorded requests, no overridden answers and English texts, so
        // lastRequest and the toast texts belong to that test only.
        f->backend.clearRequests();
        f->backend.clearOverrides();
        AppLocalizations::setCurrent(std::make_unique<AppLocalizationsEn>());
    }

    void registrationSendsEverythingInTheQuery() {
        SignUpService service;
        LogCapture log;
        const auto answer = awaitTask(
            service.getUserSignUp(QStringLiteral("+221 77 123"), QStringLiteral("new+1@uni.example"),
                                  QStringLiteral("Awa Ndiaye"), QStringLiteral("pa&ss=#1")));
        QVERIFY(answer);
        QCOMPARE(answer->status.value_or(""), std::string("success"));
        const RecordedRequest request = f->backend.lastRequest();
        QCOMPARE(request.method, QByteArray("GET"));
        // Every field travels in the GET query in this order. The values with '+', '&', '=' and
        // '#' come back unchanged, so they were encoded and split nowhere.
        QCOMPARE(request.queryKeys(), (QList<QByteArray>{"site", "email", "username", "password", "phone",
                                                         "auth", "guestuser_agreed_terms"}));
        QCOMPARE(request.queryValue(QStringLiteral("username")), QStringLiteral("Awa Ndiaye"));
        QCOMPARE(request.queryValue(QStringLiteral("password")), QStringLiteral("pa&ss=#1"));
        QCOMPARE(request.queryValue(QStringLiteral("email")), QStringLiteral("new+1@uni.example"));
        QCOMPARE(request.queryValue(QStringLiteral("auth")), QString::fromUtf8(BuildConfig::signUpToken));
        QCOMPARE(request.queryValue(QStringLiteral("guestuser_agreed_terms")), QStringLiteral("true"));
        QVERIFY(log.contains(QStringLiteral("status code= 200")));
        // The status line is logged, but no line holds the sign-up token or the password.
        QVERIFY(log.firstLineWithAny({QString::fromUtf8(BuildConfig::signUpToken), QStringLiteral("pa&ss")})
                    .isEmpty());
    }

    void registrationFailuresYieldNothing_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // A mode of 0 means a JSON answer with the given status and body; the reset row sets a
        // transport mode and needs neither.
        QTest::newRow("409 with a JSON body") << 0 << 409 << QByteArray("{\"status\":\"error\"}");
        QTest::newRow("200 with HTML") << 0 << 200 << QByteArray("<html></html>");
        QTest::newRow("200 with a wrong kind") << 0 << 200 << QByteArray("{\"status\":true}");
        QTest::newRow("connection reset") << int(DoubleAnswer::Mode::Reset) << 0 << QByteArray();
    }
    void registrationFailuresYieldNothing() {
        QFETCH(int, mode);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        f->backend.setOverride(QStringLiteral("register"), mode ? DoubleAnswer::of(DoubleAnswer::Mode(mode))
                                                                : DoubleAnswer::json(status, body));
        SignUpService service;
        // A transport failure is a failed registration too, never an exception for the caller.
        QVERIFY(!awaitTask(service.getUserSignUp(QStringLiteral("1234567"), QStringLiteral("x@y.example"),
                                                 QStringLiteral("X Y"), QStringLiteral("pw"))));
    }

    void resetEmailStep_data() {
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<QString>("screen");
        QTest::newRow("desktop") << true << QStringLiteral("ResetPasswordTwoDesktop");
        QTest::newRow("compact") << false << QStringLiteral("CheckEmailScreen");
    }
    void resetEmailStep() {
        QFETCH(bool, desktop);
        QFETCH(QString, screen);
        EmailSendForgotPassServices service;
        const QString email = BackendDouble::demoAccount().email;
        ResetScreen reset;
        const auto reply = desktop ? awaitTask(service.sendEmailSendForgotPassServicesDesktop(email))
                                   : awaitTask(service.sendEmailSendForgotPassServices(email));
        // The move is made from the reply as a screen would make it, and only then are the request
        // and the navigator checked.
        PasswordResetMoves::afterEmailStep(reset.screen, reply, email,
                                           desktop ? Layout::Desktop : Layout::Compact);
        QVERIFY(reply && reply->status == 200);
        const RecordedRequest request = f->backend.lastRequest();
        QCOMPARE(request.target, QByteArray("/api/forgot-password"));
        QCOMPARE(request.header("content-type"), QByteArray("application/json"));
        // The body is the exact compact JSON with the demo account's address, the same for both
        // layouts.
        QCOMPARE(request.body, QByteArray("{\"email\":\"demo@tamsel.example\"}"));
        QCOMPARE(reset.moves(), QStringList{screen});
        // The address reaches the next screen as the argument of the route that was pushed.
        QCOMPARE(reset.navigator.routes().last().arguments.toString(), email);
    }

    void resetEmailStepRefusedStays_data() {
        QTest::addColumn<bool>("french");
        QTest::newRow("English") << false;
        QTest::newRow("French") << true;
    }
    void resetEmailStepRefusedStays() {
        QFETCH(bool, french);
        if (french)
            AppLocalizations::setCurrent(std::make_unique<AppLocalizationsFr>());
        EmailSendForgotPassServices service;
        ResetScreen reset;
        LogCapture log;
        const auto reply =
            awaitTask(service.sendEmailSendForgotPassServicesDesktop(QStringLiteral("nobody@x.example")));
        PasswordResetMoves::afterEmailStep(reset.screen, reply, QStringLiteral("nobody@x.example"),
                                           Layout::Desktop);
        // The unknown address gets 404 from the double. The reply still comes back, but no move is
        // made, and the toast is logged in the current language.
        QVERIFY(reply && reply->status == 404); // the caller still gets the answer
        QVERIFY(reset.moves().isEmpty());
        QVERIFY(log.contains(french ? QStringLiteral("Toast: \"Quelque chose s'est mal passé\"")
                                    : QStringLiteral("Toast: \"Something went wrong\"")));
        QVERIFY(log.contains(QStringLiteral("status of forgot password  service 404")));
    }

    void resetCodeStep_data() {
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<QString>("move");
        QTest::newRow("desktop replaces") << true << QStringLiteral("replaced:LoginScreenDesktop");
        QTest::newRow("compact pushes") << false << QStringLiteral("SignInScreen");
    }
    void resetCodeStep() {
        QFETCH(bool, desktop);
        QFETCH(QString, move);
        const QString email = BackendDouble::demoAccount().email;
        EmailSendForgotPassServices ask;
        // A first email step makes the double issue a reset code, which is read from lastResetCode
        // and sent back with the new password.
        QVERIFY(awaitTask(ask.sendEmailSendForgotPassServicesDesktop(email)));
        const QString code = f->backend.lastResetCode;
        SendCodeForgotPassServices service;
        ResetScreen reset;
        LogCapture log;
        const auto reply =
            desktop
                ? awaitTask(
                      service.sendCodeForgotPassDesktopServices(email, QStringLiteral("NewPass123"), code))
                : awaitTask(service.sendCodeForgotPassServices(email, QStringLiteral("NewPass123"), code));
        PasswordResetMoves::afterCodeStep(reset.screen, reply, desktop ? Layout::Desktop : Layout::Compact);
        QVERIFY(reply && reply->status == 200);
        // Keys are sent in the order email, token, password.
        QCOMPARE(f->backend.lastRequest().body,
                 QByteArray("{\"email\":\"demo@tamsel.example\",\"token\":\"") + code.toUtf8() +
                     QByteArray("\",\"password\":\"NewPass123\"}"));
        QCOMPARE(reset.moves(), QStringList{move});
        // Desktop replaces the reset screen, which leaves depth 1; compact pushes the sign-in
        // screen above it, which gives depth 2.
        QCOMPARE(reset.navigator.depth(), desktop ? 1 : 2); // going back never returns to the code screen
        QVERIFY(log.contains(QStringLiteral("Toast: \"Password changed successfully! Kindly Login Again\"")));
        // Neither the code nor the new password appears in any log line.
        QVERIFY(log.firstLineWithAny({code, QStringLiteral("NewPass123")}).isEmpty());
        // The reset changed the demo password on the double; putting it back lets later tests sign
        // in with the known one.
        f->backend.users[0].password = BackendDouble::demoAccount().password;
    }

    void emailChangeWithCode() {
        const KeyPair keys = f->keys();
        const auto first = awaitTask(user()->sendEmailChange(QStringLiteral("demo2@tamsel.example"), keys));
        QVERIFY(first);
        QCOMPARE(first->status.value_or(""), std::string("success"));
        const RecordedRequest request = f->backend.lastRequest();
        QCOMPARE(request.method, QByteArray("PATCH"));
        // The change is a PATCH to /api/users/me, with the fixture's key pair as the query.
        QCOMPARE(QString::fromLatin1(request.target), QStringLiteral("/api/users/me?") + f->keyPair());
        QCOMPARE(request.body, QByteArray("{\"email\":\"demo2@tamsel.example\"}"));
        // The code the double issued for this change is what the verification request must send as
        // its token.
        const QString code = f->backend.lastEmailChangeCode;
        LogCapture log;
        const auto second = awaitTask(user()->sendEmailVerification(keys, code));
        QVERIFY(second);
        QCOMPARE(second->status.value_or(""), std::string("success"));
        QCOMPARE(f->backend.lastRequest().body,
                 QByteArray("{\"token\":\"") + code.toUtf8() + QByteArray("\"}"));
        QVERIFY(log.firstLineWithAny({code}).isEmpty());
        f->backend.users[0].email = BackendDouble::demoAccount().email;
    }

    void passwordChange() {
        const auto model = awaitTask(user()->sendPasswordChange(f->keys(), QStringLiteral("Fresh#Pass9"),
                                                                BackendDouble::demoAccount().password));
        QVERIFY(model);
        // The old password goes under "password" and the new one under "new_password".
        QCOMPARE(f->backend.lastRequest().body,
                 QByteArray("{\"password\":\"DemoPass123\",\"new_password\":\"Fresh#Pass9\"}"));
        // The old password is wrong now: 401 shows the text, a blank and the status.
        LogCapture log;
        // The second call sends the original password, which the first call replaced, so the
        // double refuses it with 401 and nothing comes back.
        QVERIFY(!awaitTask(user()->sendPasswordChange(f->keys(), QStringLiteral("x"),
                                                      BackendDouble::demoAccount().password)));
        QVERIFY(log.contains(QStringLiteral("Toast: \"Something went wrong 401\"")));
        // Neither the old password nor the new one is logged.
        QVERIFY(
            log.firstLineWithAny({QStringLiteral("Fresh#Pass9"), QStringLiteral("DemoPass123")}).isEmpty());
        f->backend.users[0].password = BackendDouble::demoAccount().password;
    }

    void accountChangeWithAWrongKindYieldsNothing() {
        // A 200 answer whose body the account change cannot read: the call yields nothing, logs
        // the exception line and shows no toast.
        f->backend.setOverride(QStringLiteral("users/me"),
                               DoubleAnswer::json(200, "{\"status\":\"success\",\"code\":\"200\"}"));
        LogCapture log;
        QVERIFY(!awaitTask(user()->sendEmailChange(QStringLiteral("a@b.example"), f->keys())));
        QVERIFY(!log.contains(QStringLiteral("Toast")));
        QVERIFY(log.contains(QStringLiteral("UpdateEmailService exception")));
    }
};

TDL_TEST_MAIN(AccountServicesTest)
#include "tst_AccountServices.moc"
