#include "BuildConfig.h"
#include "ServiceFixture.h"
#include "Services/EmailSendForgotPassServices.h"
#include "Services/SendCodeForgotPassServices.h"
#include "Services/ServiceUi.h"
#include "Services/SignUpService.h"
#include "Services/UpdateEmailService.h"
#include "Services/UpdateEmailVerificationService.h"
#include "Services/UpdatePasswordService.h"
#include "TestEnvironment.h"
#include "l10n/AppLocalizations.h"
#include "l10n/AppLocalizationsEn.h"
#include "l10n/AppLocalizationsFr.h"

#include <QApplication>
#include <QtTest>

class AccountServicesTest : public QObject {
    Q_OBJECT
    ServiceFixture* f = nullptr;
    QList<ServiceUi::Navigation> moves;

private Q_SLOTS:
    void initTestCase() {
        f = new ServiceFixture;
        QVERIFY(f->start());
        ServiceUi::setNavigationHook([this](QObject*, const ServiceUi::Navigation& n) { moves.append(n); });
    }
    void cleanupTestCase() {
        ServiceUi::setNavigationHook({});
        delete f;
    }
    void init() {
        f->backend.clearRequests();
        f->backend.clearOverrides();
        moves.clear();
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
        QCOMPARE(request.queryKeys(), (QList<QByteArray>{"site", "email", "username", "password", "phone",
                                                         "auth", "guestuser_agreed_terms"}));
        QCOMPARE(request.queryValue(QStringLiteral("username")), QStringLiteral("Awa Ndiaye"));
        QCOMPARE(request.queryValue(QStringLiteral("password")), QStringLiteral("pa&ss=#1"));
        QCOMPARE(request.queryValue(QStringLiteral("email")), QStringLiteral("new+1@uni.example"));
        QCOMPARE(request.queryValue(QStringLiteral("auth")), QString::fromUtf8(BuildConfig::signUpToken));
        QCOMPARE(request.queryValue(QStringLiteral("guestuser_agreed_terms")), QStringLiteral("true"));
        QVERIFY(log.contains(QStringLiteral("status code= 200")));
        QVERIFY(log.firstLineWithAny({QString::fromUtf8(BuildConfig::signUpToken), QStringLiteral("pa&ss")})
                    .isEmpty());
    }

    void registrationFailuresYieldNothing_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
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
        const auto reply =
            desktop ? awaitTask(service.sendEmailSendForgotPassServicesDesktop(f->context.get(), email))
                    : awaitTask(service.sendEmailSendForgotPassServices(f->context.get(), email));
        QVERIFY(reply && reply->status == 200);
        const RecordedRequest request = f->backend.lastRequest();
        QCOMPARE(request.target, QByteArray("/api/forgot-password"));
        QCOMPARE(request.header("content-type"), QByteArray("application/json"));
        QCOMPARE(request.body, QByteArray("{\"email\":\"demo@tamsel.example\"}"));
        QCOMPARE(moves.size(), 1);
        QCOMPARE(moves[0].move, ServiceUi::Move::Push);
        QCOMPARE(moves[0].screen, screen);
        QCOMPARE(moves[0].argument, email);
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
        LogCapture log;
        const auto reply = awaitTask(service.sendEmailSendForgotPassServicesDesktop(
            f->context.get(), QStringLiteral("nobody@x.example")));
        QVERIFY(reply && reply->status == 404); // the caller still gets the answer
        QVERIFY(moves.isEmpty());
        QVERIFY(log.contains(french ? QStringLiteral("Toast: \"Quelque chose s'est mal passé\"")
                                    : QStringLiteral("Toast: \"Something went wrong\"")));
        QVERIFY(log.contains(QStringLiteral("status of forgot password  service 404")));
    }

    void resetCodeStep_data() {
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<int>("move");
        QTest::addColumn<QString>("screen");
        QTest::newRow("desktop replaces")
            << true << int(ServiceUi::Move::Replace) << QStringLiteral("LoginScreenDesktop");
        QTest::newRow("compact pushes")
            << false << int(ServiceUi::Move::Push) << QStringLiteral("SignInScreen");
    }
    void resetCodeStep() {
        QFETCH(bool, desktop);
        QFETCH(int, move);
        QFETCH(QString, screen);
        const QString email = BackendDouble::demoAccount().email;
        EmailSendForgotPassServices ask;
        QVERIFY(awaitTask(ask.sendEmailSendForgotPassServicesDesktop(f->context.get(), email)));
        moves.clear();
        const QString code = f->backend.lastResetCode;
        SendCodeForgotPassServices service;
        LogCapture log;
        const auto reply = desktop ? awaitTask(service.sendCodeForgotPassDesktopServices(
                                         f->context.get(), email, QStringLiteral("NewPass123"), code))
                                   : awaitTask(service.sendCodeForgotPassServices(
                                         f->context.get(), email, QStringLiteral("NewPass123"), code));
        QVERIFY(reply && reply->status == 200);
        QCOMPARE(f->backend.lastRequest().body,
                 QByteArray("{\"email\":\"demo@tamsel.example\",\"token\":\"") + code.toUtf8() +
                     QByteArray("\",\"password\":\"NewPass123\"}"));
        QCOMPARE(moves.size(), 1);
        QCOMPARE(int(moves[0].move), move);
        QCOMPARE(moves[0].screen, screen);
        QVERIFY(log.contains(QStringLiteral("Toast: \"Password changed successfully! Kindly Login Again\"")));
        QVERIFY(log.firstLineWithAny({code, QStringLiteral("NewPass123")}).isEmpty());
        f->backend.users[0].password = BackendDouble::demoAccount().password;
    }

    void emailChangeWithCode() {
        const QString cred = f->credential(), ident = f->identity();
        UpdateEmailService change;
        const auto first = awaitTask(
            change.updateEmail(f->context.get(), QStringLiteral("demo2@tamsel.example"), cred, ident));
        QVERIFY(first);
        QCOMPARE(first->status.value_or(""), std::string("success"));
        const RecordedRequest request = f->backend.lastRequest();
        QCOMPARE(request.method, QByteArray("PATCH"));
        QCOMPARE(QString::fromLatin1(request.target), QStringLiteral("/api/users/me?") + f->keyPair());
        QCOMPARE(request.body, QByteArray("{\"email\":\"demo2@tamsel.example\"}"));
        const QString code = f->backend.lastEmailChangeCode;
        LogCapture log;
        UpdateEmailVerificationService verify;
        const auto second = awaitTask(verify.updateEmailVerification(f->context.get(), cred, ident, code));
        QVERIFY(second);
        QCOMPARE(second->status.value_or(""), std::string("success"));
        QCOMPARE(f->backend.lastRequest().body,
                 QByteArray("{\"token\":\"") + code.toUtf8() + QByteArray("\"}"));
        QVERIFY(log.firstLineWithAny({code}).isEmpty());
        f->backend.users[0].email = BackendDouble::demoAccount().email;
    }

    void passwordChange() {
        UpdatePasswordService service;
        const auto model = awaitTask(service.updatePassword(f->context.get(), f->credential(), f->identity(),
                                                            QStringLiteral("Fresh#Pass9"),
                                                            BackendDouble::demoAccount().password));
        QVERIFY(model);
        QCOMPARE(f->backend.lastRequest().body,
                 QByteArray("{\"password\":\"DemoPass123\",\"new_password\":\"Fresh#Pass9\"}"));
        // The old password is wrong now: 401 shows the text, a blank and the status.
        LogCapture log;
        QVERIFY(
            !awaitTask(service.updatePassword(f->context.get(), f->credential(), f->identity(),
                                              QStringLiteral("x"), BackendDouble::demoAccount().password)));
        QVERIFY(log.contains(QStringLiteral("Toast: \"Something went wrong 401\"")));
        QVERIFY(
            log.firstLineWithAny({QStringLiteral("Fresh#Pass9"), QStringLiteral("DemoPass123")}).isEmpty());
        f->backend.users[0].password = BackendDouble::demoAccount().password;
    }

    void accountChangeWithAWrongKindYieldsNothing() {
        f->backend.setOverride(QStringLiteral("users/me"),
                               DoubleAnswer::json(200, "{\"status\":\"success\",\"code\":\"200\"}"));
        LogCapture log;
        UpdateEmailService change;
        QVERIFY(!awaitTask(change.updateEmail(f->context.get(), QStringLiteral("a@b.example"),
                                              f->credential(), f->identity())));
        QVERIFY(!log.contains(QStringLiteral("Toast")));
        QVERIFY(log.contains(QStringLiteral("UpdateEmailService exception")));
    }
};

TDL_TEST_MAIN(AccountServicesTest)
#include "tst_AccountServices.moc"
