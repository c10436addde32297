/*
 * Drives UserDataProvider's e-mail change, code confirmation and password change through a started
 * ServiceFixture, whose backend double records each request and can be scripted per path. init
 * sets English texts and starts a new fixture. It also spies on NoticeChannel::posted for the
 * toast texts and logs the provider's loader flag on every notified signal; cleanup drops the spy,
 * then the fixture. Each test awaits the provider's task, then checks the returned Change, the
 * double's last request, the toasts in order, the loader log and the user record.
 */
#include "../Services/ServiceFixture.h"
#include "Providers/UserDataProvider.h"
#include "TestEnvironment.h"
#include "Utils/NoticeChannel.h"
#include "l10n/AppLocalizations.h"
#include "l10n/AppLocalizationsEn.h"

#include <QSignalSpy>
#include <QtTest>

using Change = UserDataProvider::Change;
// Lets Change serve as a test data column and as a QFETCH type.
Q_DECLARE_METATYPE(Change)

// The profile's e-mail and password changes against the backend double: their requests, the
// texts they post, the loader flag, and the user record after a confirmed e-mail.
class AccountChangesTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ServiceFixture> f;
    // Created in init after the fixture has started and reset in cleanup, so each test sees only
    // its own postings.
    std::unique_ptr<QSignalSpy> m_toasts;
    // Holds one "on" or "off" entry per notified emission, reading the flag at the moment of the
    // signal.
    QStringList m_loader;

    QStringList toasts() const {
        QStringList texts;
        for (const QList<QVariant>& args : *m_toasts)
            texts << args.at(0).toString();
        return texts;
    }
    // Passes when there are at least two entries, the first "on" and the last "off", and the flag
    // is now false. Entries in between are not checked, so "on", "on", "off" also passes.
    bool loaderWentOnThenOff() const {
        return m_loader.size() >= 2 && m_loader.first() == "on" && m_loader.last() == "off" &&
               !user()->loader;
    }
    // Fetched from the fixture on each call, so this is only valid between init and cleanup.
    UserDataProvider* user() const { return f->providers.get<UserDataProvider>(); }

private Q_SLOTS:
    // Set before the fixture starts, so the toasts compare against the English texts written in
    // the tests.
    void init() {
        AppLocalizations::setCurrent(std::make_unique<AppLocalizationsEn>());
        f = std::make_unique<ServiceFixture>();
        // A fixture that fails to start fails the test before its body runs.
        QVERIFY(f->start());
        m_toasts = std::make_unique<QSignalSpy>(NoticeChannel::instance(), &NoticeChannel::posted);
        m_loader.clear();
        // Appends an entry on every notified emission, whatever else changed. Because this object
        // is the context, the connection also ends with the test object.
        connect(user(), &UserDataProvider::notified, this,
                [this] { m_loader << (user()->loader ? "on" : "off"); });
    }
    // The spy goes before the fixture, and init builds both anew for the next test.
    void cleanup() {
        m_toasts.reset();
        f.reset();
    }

    // Loading the user first gives a record holding the demo account's address, so the
    // confirmation step can be seen replacing it.
    void confirmedEmailReloadsTheUserRecord() {
        awaitTask(user()->getUserInfo(f->keys()));
        QCOMPARE(QString::fromStdString(user()->userDataModel->oEmail.value_or("")),
                 BackendDouble::demoAccount().email);
        const QString address = QStringLiteral("fresh@tamsel.example");
        QCOMPARE(awaitTask(user()->updateEmail(address)), Change::Done);
        QCOMPARE(f->backend.lastRequest().body, QByteArray("{\"email\":\"fresh@tamsel.example\"}"));
        QCOMPARE(toasts(), QStringList{"Check your email: fresh@tamsel.example and fill token here"});
        QVERIFY(loaderWentOnThenOff());

        // Cleared so the second check sees only the confirmation step's loader changes.
        m_loader.clear();
        // The double keeps the code it issued for the pending change, and confirming with that
        // code is what updates the record.
        QCOMPARE(awaitTask(user()->emailVerificationCodeModel(f->backend.lastEmailChangeCode)), Change::Done);
        QCOMPARE(toasts().last(),
                 QStringLiteral("Email updated successfully! Kindly log out and log back in"));
        QVERIFY(loaderWentOnThenOff());
        // The profile shown next reads the new address, without signing out and in.
        QVERIFY(user()->userDataModel);
        QCOMPARE(QString::fromStdString(user()->userDataModel->oEmail.value_or("")), address);
    }

    void refusedOrFailedChanges_data() {
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("toast");
        // An answer whose status is not success is refused, even with code 200 and a message that
        // reads like success.
        const QByteArray notTaken = R"({"status":"error","message":"Email changed","code":200})";
        QTest::newRow("email: not success, whatever the message")
            << "email" << 200 << notTaken << Change::Refused
            << "Email is already used! Kindly add new email address";
        // For every step, a non-200 status counts as no answer and posts "Something went wrong"
        // followed by that status.
        QTest::newRow("email: 409") << "email" << 409 << QByteArray("{}") << Change::NoAnswer
                                    << "Something went wrong 409";
        QTest::newRow("code: not success")
            << "code" << 200 << notTaken << Change::Refused << "Invalid verification Code";
        QTest::newRow("code: 500") << "code" << 500 << QByteArray("{}") << Change::NoAnswer
                                   << "Something went wrong 500";
        // For password answers, a status text is put in front of ": wrong password" and a missing
        // status gives "Password not updated". A non-string status counts as no answer and posts
        // nothing.
        QTest::newRow("password: status text")
            << "password" << 200 << QByteArray(R"({"status":"Mismatch","data":[]})") << Change::Refused
            << "Mismatch: wrong password";
        QTest::newRow("password: no status") << "password" << 200 << QByteArray(R"({"data":[]})")
                                             << Change::Refused << "Password not updated: wrong password";
        QTest::newRow("password: 400")
            << "password" << 400 << QByteArray("{}") << Change::NoAnswer << "Something went wrong 400";
        QTest::newRow("password: unreadable answer")
            << "password" << 200 << QByteArray(R"({"status":7})") << Change::NoAnswer << "";
    }
    void refusedOrFailedChanges() {
        QFETCH(QString, step);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(Change, change);
        QFETCH(QString, toast);
        // The user is loaded before the override is set, so the record exists and can be checked
        // unchanged at the end. The override on "users/me" answers whichever of the three steps
        // runs.
        awaitTask(user()->getUserInfo(f->keys()));
        f->backend.setOverride(QStringLiteral("users/me"), DoubleAnswer::json(status, answer));
        Change outcome = Change::Done;
        if (step == "email")
            outcome = awaitTask(user()->updateEmail(QStringLiteral("other@tamsel.example")));
        else if (step == "code")
            outcome = awaitTask(user()->emailVerificationCodeModel(QStringLiteral("123456")));
        else
            outcome =
                awaitTask(user()->updatePassword(QStringLiteral("Fresh#Pass9"), QStringLiteral("Whatever1")));
        QCOMPARE(outcome, change);
        // An empty toast column means no posting at all.
        QCOMPARE(toasts(), toast.isEmpty() ? QStringList() : QStringList{toast});
        QVERIFY(loaderWentOnThenOff());
        // Nothing taken: the record keeps the address it had.
        QCOMPARE(QString::fromStdString(user()->userDataModel->oEmail.value_or("")),
                 BackendDouble::demoAccount().email);
    }

    // No user load is needed here; the previous password is the double's demo account's. The body
    // sends it as "password" before "new_password", the key pair goes in the query of the users/me
    // target, and the double then stores the new password.
    void passwordChangeSendsBothPasswords() {
        const QString previous = BackendDouble::demoAccount().password;
        QCOMPARE(awaitTask(user()->updatePassword(QStringLiteral("Fresh#Pass9"), previous)), Change::Done);
        QCOMPARE(f->backend.lastRequest().body,
                 QByteArray("{\"password\":\"") + previous.toUtf8() + "\",\"new_password\":\"Fresh#Pass9\"}");
        QCOMPARE(QString::fromLatin1(f->backend.lastRequest().target),
                 QStringLiteral("/api/users/me?") + f->keyPair());
        QCOMPARE(toasts(), QStringList{"Password updated successfully"});
        QVERIFY(loaderWentOnThenOff());
        QCOMPARE(f->backend.users[0].password, QStringLiteral("Fresh#Pass9"));
    }
};

TDL_TEST_MAIN(AccountChangesTest)
#include "tst_AccountChanges.moc"
