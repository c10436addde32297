/*
 * Tests the sign-in holder from Providers against a local backend double and its identity-provider
 * double, covering the e-mail step, personal and institutional sign-in, sign-up, password reset
 * and forgetUser. Before each test, init deletes the preference file, clears the kept key pair,
 * installs an in-memory secret store and English texts, starts the double and points BackendFrame
 * at it, and only then builds Providers; cleanup tears these down again. Each test reads its
 * results three ways: the value awaited from the holder's coroutine through awaitTask, the toasts
 * captured from NoticeChannel, and what CustomSharedPreference returns for the stored keys.
 * LoaderTrace records the loader flag at every notification so a test can check that it rose and
 * fell around a request.
 */
#include "AwaitTask.h"
#include "BackendDouble.h"
#include "LogCapture.h"
#include "Providers/LoginProvider.h"
#include "Providers/Providers.h"
#include "Services/BackendFrame.h"
#include "TestEnvironment.h"
#include "Utils/CustomSharedPreference.h"
#include "Utils/MemorySecretStore.h"
#include "Utils/NoticeChannel.h"
#include "Utils/SecretStore.h"
#include "Utils/SessionKeyPair.h"
#include "l10n/AppLocalizations.h"
#include "l10n/AppLocalizationsEn.h"
#include "l10n/AppLocalizationsFr.h"

#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using EmailStep = LoginProvider::EmailStep;
using SignIn = LoginProvider::SignIn;
// Registers EmailStep with the meta-type system so QTest::addColumn<EmailStep> and QFETCH can
// carry it in data-driven rows.
Q_DECLARE_METATYPE(EmailStep)

// The sign-in holder's roads against the backend and identity-provider doubles.
class LoginProviderTest : public QObject {
    Q_OBJECT
    std::unique_ptr<BackendDouble> m_backend;
    // Rebuilt in each init after the double has started and the API root is set, so the holders
    // inside reach this run's double.
    std::unique_ptr<Providers> m_providers;
    // Created after Providers in init, so each test sees only the toasts its own calls post;
    // argument 0 of each recorded emission is the toast text.
    std::unique_ptr<QSignalSpy> m_toasts;

    // The pointer belongs to m_providers and is valid only until cleanup resets it.
    LoginProvider* login() { return m_providers->get<LoginProvider>(); }
    BackendDouble& backend() { return *m_backend; }
    // Reads a key through a fresh preference object and waits for its task; an empty optional
    // means the key is absent, which the refusal tests rely on to show nothing was written.
    static std::optional<QString> stored(const QString& key) {
        CustomSharedPreference preference;
        return awaitTask(preference.getSPValue(key));
    }
    // Flattens the spy's emissions into their texts in posting order; one failure toast gives a
    // one-element list such as {"Something went wrong"}.
    QStringList toasts() const {
        QStringList texts;
        for (const QList<QVariant>& args : *m_toasts)
            texts << args.at(0).toString();
        return texts;
    }
    // The loader values the holder notified with, in order.
    struct LoaderTrace {
        QStringList values;
        QMetaObject::Connection connection;
        // The lambda captures this, so a trace must stay where it was built while connected; the
        // destructor disconnects it, which is why each trace lives on the stack of one test or
        // block.
        explicit LoaderTrace(LoginProvider* holder) {
            connection = QObject::connect(holder, &LoginProvider::notified,
                                          [this, holder] { values << (holder->loader ? "on" : "off"); });
        }
        ~LoaderTrace() { QObject::disconnect(connection); }
        // Checks only the first and last entries: ["on","off"] and ["on","on","off"] pass, while
        // an empty list or one ending in "on" fails.
        bool wentOnThenOff() const {
            return !values.isEmpty() && values.first() == "on" && values.last() == "off";
        }
    };
    // Used by the institutional refusal rows to give the last backend step of the institutional
    // road a chosen JSON body.
    void answerSamlComplete(const QByteArray& json) {
        // The post-back still redirects; what the backend then answers is replaced.
        backend().setOverride(QStringLiteral("saml/complete"), DoubleAnswer::json(200, json));
    }

private Q_SLOTS:
    // Order matters: the preference file goes before the key pair is cleared, the secret store and
    // locale are set before Providers exists, and BackendFrame gets the double's root before any
    // holder is built.
    void init() {
        QFile::remove(CustomSharedPreference::filePath());
        SessionKeyPair::clear(); // the pair kept came from the file removed
        SecretStore::setShared(std::make_shared<MemorySecretStore>());
        AppLocalizations::setCurrent(std::make_unique<AppLocalizationsEn>());
        m_backend = std::make_unique<BackendDouble>();
        // If the double cannot start, QVERIFY ends the test here before anything uses its root.
        QVERIFY(m_backend->start());
        BackendFrame::setApiRoot(m_backend->apiRoot());
        m_providers = std::make_unique<Providers>();
        m_toasts = std::make_unique<QSignalSpy>(NoticeChannel::instance(), &NoticeChannel::posted);
    }
    // The spy goes first, then the holders, then the backend, so no holder outlives the server it
    // talks to.
    void cleanup() {
        m_toasts.reset();
        m_providers.reset();
        m_backend.reset();
    }

    // The eye toggle flips hidePassword from its hidden default and notifies exactly once.
    void passwordsStartHiddenAndTheEyeFlipsThem() {
        QVERIFY(login()->hidePassword);
        QSignalSpy notified(login(), &LoginProvider::notified);
        login()->getEyeIcon();
        QVERIFY(!login()->hidePassword);
        QCOMPARE(notified.count(), 1);
    }

    // Three addresses that the double classifies differently; only the institutional row expects
    // an auth-state address and a start page.
    void emailStep_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<EmailStep>("step");
        QTest::addColumn<bool>("authState");
        QTest::newRow("personal") << "demo@tamsel.example" << EmailStep::PersonalAccount << false;
        QTest::newRow("institutional")
            << "reader@university.example" << EmailStep::InstitutionAccount << true;
        QTest::newRow("unknown") << "nobody@tamsel.example" << EmailStep::UnknownEmail << false;
    }
    void emailStep() {
        QFETCH(QString, email);
        QFETCH(EmailStep, step);
        QFETCH(bool, authState);
        // Mended: an auth-state address of an earlier attempt never outlives a new e-mail step.
        login()->authStateUrl = QStringLiteral("http://127.0.0.1:9/earlier");
        // Attached before the call, so the loader's rise during the request is recorded.
        LoaderTrace trace(login());
        QCOMPARE(awaitTask(login()->login(email)), step);
        QVERIFY(trace.wentOnThenOff());
        QVERIFY(!login()->loader);
        // Institutional rows must carry the identity-provider double's own address; the other rows
        // must have replaced the preset earlier address with an empty string.
        QCOMPARE(login()->authStateUrl, authState ? backend().idp()->authStateUrl() : QString());
        if (authState)
            QCOMPARE(login()->webUrl, backend().idp()->startPage().toString());
        QVERIFY(toasts().isEmpty());
    }

    // A second e-mail step whose answer is an error still returns UnknownEmail and leaves the
    // session cookie string from the first answer untouched.
    void emailStepKeepsTheCookiesOfAnEarlierAnswer() {
        QCOMPARE(awaitTask(login()->login(QStringLiteral("demo@tamsel.example"))),
                 EmailStep::PersonalAccount);
        const QString cookies = login()->cookies;
        QVERIFY(cookies.startsWith(QStringLiteral("tamsel_session=")));
        backend().setOverride(QStringLiteral("login"), DoubleAnswer::json(200, R"({"status":"error"})"));
        QCOMPARE(awaitTask(login()->login(QStringLiteral("x@tamsel.example"))), EmailStep::UnknownEmail);
        QCOMPARE(login()->cookies, cookies);
    }

    // Three unusable login answers: a body that is not JSON, a reset connection, and a status of
    // the wrong JSON type; each must give NoAnswer with no toast.
    void emailStepWithoutUsableAnswerStays_data() {
        QTest::addColumn<DoubleAnswer>("answer");
        QTest::newRow("not JSON") << DoubleAnswer::json(200, "<html></html>");
        QTest::newRow("dropped connection") << DoubleAnswer::of(DoubleAnswer::Mode::Reset);
        QTest::newRow("wrong type") << DoubleAnswer::json(200, R"({"status":5})");
    }
    void emailStepWithoutUsableAnswerStays() {
        QFETCH(DoubleAnswer, answer);
        backend().setOverride(QStringLiteral("login"), answer);
        QCOMPARE(awaitTask(login()->login(QStringLiteral("demo@tamsel.example"))), EmailStep::NoAnswer);
        QVERIFY(!login()->loader);
        QVERIFY(toasts().isEmpty());
    }

    // With noSelectedOption set, the identity-provider double withholds what the holder needs to
    // find the auth-state address, so the step ends NoAuthState, leaves the address empty and
    // posts one English toast.
    void institutionWithoutAuthStateAddress() {
        backend().idp()->noSelectedOption = true;
        QCOMPARE(awaitTask(login()->login(QStringLiteral("reader@university.example"))),
                 EmailStep::NoAuthState);
        QVERIFY(login()->authStateUrl.isEmpty());
        QVERIFY(!login()->loader);
        QCOMPARE(toasts(), QStringList{QStringLiteral("Something went wrong")});
    }

    // A personal sign-in must store the identity, credential and user id under the three keys and
    // log that it happened, but no log line may hold any secret.
    void personalSignInStoresTheKeyPairAndTheUserId() {
        const BackendDouble::User& demo = BackendDouble::demoAccount();
        LogCapture log;
        LoaderTrace trace(login());
        QCOMPARE(awaitTask(login()->b2CLoginServices(demo.password, demo.email)), SignIn::SignedIn);
        QVERIFY(trace.wentOnThenOff());
        QCOMPARE(stored(QStringLiteral("userIdentity")), std::optional<QString>(demo.identity));
        QCOMPARE(stored(QStringLiteral("userCredential")), std::optional<QString>(demo.credential));
        QCOMPARE(stored(QStringLiteral("userID")), std::optional<QString>(QString::number(demo.id)));
        QVERIFY(log.contains(QStringLiteral("B2C userID")));
        // firstLineWithAny returns the first captured line containing any given string; empty
        // means none of identity, credential or password was logged.
        QVERIFY(log.firstLineWithAny({demo.identity, demo.credential, demo.password}).isEmpty());
        // The credential never reaches the preference file.
        QFile file(CustomSharedPreference::filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains(demo.credential.toUtf8()));
    }

    // A credential store that refuses the credential: the sign-in does not count, and no part of
    // the key pair is left for the next start.
    void aRefusedCredentialStoresNothing() {
        // Keeps the in-memory store's other behaviour but makes every write resolve false.
        class RefusingStore : public MemorySecretStore {
        public:
            QCoro::Task<bool> write(QString, QString) override { co_return false; }
        };
        SecretStore::setShared(std::make_shared<RefusingStore>());
        const BackendDouble::User& demo = BackendDouble::demoAccount();
        // Only asserts that the result is not SignedIn, not which other value comes back.
        QVERIFY(awaitTask(login()->b2CLoginServices(demo.password, demo.email)) != SignIn::SignedIn);
        QVERIFY(!login()->loader);
        QVERIFY(!stored(QStringLiteral("userIdentity")));
        QVERIFY(!stored(QStringLiteral("userCredential")));
        QVERIFY(!stored(QStringLiteral("userID")));
        QVERIFY(toasts().contains(QStringLiteral("Something went wrong")));
    }

    // Each row is a login answer the holder must treat as a refused password: an error status, or
    // a success that lacks the token, the data, the credential or the user id, or has an empty
    // identity.
    void personalSignInRefusals_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("wrong password") << QByteArray(R"({"status":"error"})");
        QTest::newRow("mended: success without a session token")
            << QByteArray(R"({"status":"success","data":{}})");
        QTest::newRow("mended: success without data") << QByteArray(R"({"status":"success"})");
        QTest::newRow("mended: success without the credential") << QByteArray(
            R"({"status":"success","data":{"session_token":{"o:user":{"o:id":7},"key_identity":"i"}}})");
        QTest::newRow("mended: success with an empty identity") << QByteArray(
            R"({"status":"success","data":{"session_token":{"o:user":{"o:id":7},"key_identity":"","key_credential":"c"}}})");
        QTest::newRow("mended: success without the user id") << QByteArray(
            R"({"status":"success","data":{"session_token":{"o:user":{},"key_identity":"i","key_credential":"c"}}})");
    }
    // Every row must give Refused, exactly one "Incorrect Password" toast and none of the three
    // keys stored.
    void personalSignInRefusals() {
        QFETCH(QByteArray, answer);
        backend().setOverride(QStringLiteral("login"), DoubleAnswer::json(200, answer));
        QCOMPARE(
            awaitTask(login()->b2CLoginServices(QStringLiteral("pw"), QStringLiteral("demo@tamsel.example"))),
            SignIn::Refused);
        QVERIFY(!login()->loader);
        QCOMPARE(toasts(), QStringList{QStringLiteral("Incorrect Password")});
        QVERIFY(!stored(QStringLiteral("userIdentity")));
        QVERIFY(!stored(QStringLiteral("userCredential")));
        QVERIFY(!stored(QStringLiteral("userID")));
    }

    // A reset connection gives NoAnswer with no toast and no identity stored, unlike a refusal,
    // which toasts.
    void personalSignInWithoutAnswerStaysSilent() {
        backend().setOverride(QStringLiteral("login"), DoubleAnswer::of(DoubleAnswer::Mode::Reset));
        QCOMPARE(
            awaitTask(login()->b2CLoginServices(QStringLiteral("pw"), QStringLiteral("demo@tamsel.example"))),
            SignIn::NoAnswer);
        QVERIFY(!login()->loader);
        QVERIFY(toasts().isEmpty());
        QVERIFY(!stored(QStringLiteral("userIdentity")));
    }

    // The institutional road needs the e-mail step first to set the auth-state address;
    // postUserNamePassword then signs in with the identity-provider credentials, leaving
    // samlResponse set, actionUrl equal to the double's form action and the three keys stored.
    void institutionalRoadStoresTheKeyPair() {
        const BackendDouble::User& uni = BackendDouble::institutionalAccount();
        QCOMPARE(awaitTask(login()->login(uni.email)), EmailStep::InstitutionAccount);
        // Captured only after the e-mail step, so the checks below cover the posting road alone.
        LogCapture log;
        LoaderTrace trace(login());
        QCOMPARE(awaitTask(login()->postUserNamePassword(uni.idpPassword, uni.idpUserId)), SignIn::SignedIn);
        QVERIFY(trace.wentOnThenOff());
        QVERIFY(!login()->samlResponse.isEmpty());
        QCOMPARE(login()->actionUrl, backend().idp()->formAction);
        QCOMPARE(stored(QStringLiteral("userIdentity")), std::optional<QString>(uni.identity));
        QCOMPARE(stored(QStringLiteral("userCredential")), std::optional<QString>(uni.credential));
        QCOMPARE(stored(QStringLiteral("userID")), std::optional<QString>(QString::number(uni.id)));
        QVERIFY(log.contains(QStringLiteral("B2B userID %1").arg(uni.id)));
        // samlResponse and relayState are secrets too: no log line may contain them, nor the
        // identity, credential or identity-provider password.
        QVERIFY(log.firstLineWithAny({uni.identity, uni.credential, uni.idpPassword, login()->samlResponse,
                                      login()->relayState})
                    .isEmpty());
        QVERIFY(toasts().isEmpty());
    }

    // The institution's addresses hold its sign-in state in their path and query: the debug
    // lines of the institutional road name their host alone.
    void institutionalAddressesReachTheLogAsTheirHost() {
        const BackendDouble::User& uni = BackendDouble::institutionalAccount();
        LogCapture log;
        QCOMPARE(awaitTask(login()->login(uni.email)), EmailStep::InstitutionAccount);
        QCOMPARE(awaitTask(login()->postUserNamePassword(uni.idpPassword, uni.idpUserId)), SignIn::SignedIn);
        const QString host = QStringLiteral("127.0.0.1");
        // Each expected line is the log category prefix, a label and the double's bare host, with
        // no path or query after it.
        for (const QString& line : {"Web URL: " + host, "2nd API: " + host, "API " + host})
            QVERIFY2(log.lines().contains(QStringLiteral("tdl.accounts: ") + line), qPrintable(line));
        // Path and query fragments of the identity-provider and backend addresses; QVERIFY2
        // reports the first line holding one.
        const QString leak = log.firstLineWithAny({QStringLiteral("/idp/"), QStringLiteral("AuthState"),
                                                   QStringLiteral("entity="), QStringLiteral("/saml/")});
        QVERIFY2(leak.isEmpty(), qPrintable(leak));
    }

    // Columns: whether the e-mail step runs first, the password to post, and a body for the last
    // backend answer, where empty keeps the double's own answer.
    void institutionalRefusals_data() {
        QTest::addColumn<bool>("emailStep");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QByteArray>("complete");
        const QString right = BackendDouble::institutionalAccount().idpPassword;
        QTest::newRow("wrong password") << true << "wrong" << QByteArray();
        QTest::newRow("no e-mail step: nothing is posted") << false << right << QByteArray();
        QTest::newRow("mended: answer without the identity")
            << true << right << QByteArray(R"({"status":"success","credential":"c","user_id":8})");
        QTest::newRow("mended: answer without the user id")
            << true << right << QByteArray(R"({"status":"success","identity":"i","credential":"c"})");
        QTest::newRow("mended: answer with an empty credential")
            << true << right << QByteArray(R"({"identity":"i","credential":"","user_id":8})");
    }
    void institutionalRefusals() {
        QFETCH(bool, emailStep);
        QFETCH(QString, password);
        QFETCH(QByteArray, complete);
        const BackendDouble::User& uni = BackendDouble::institutionalAccount();
        if (emailStep)
            QCOMPARE(awaitTask(login()->login(uni.email)), EmailStep::InstitutionAccount);
        if (!complete.isEmpty())
            answerSamlComplete(complete);
        // Cleared after the optional e-mail step so the row without it can show that the holder
        // sent nothing to the identity provider.
        backend().idp()->clearRequests();
        QCOMPARE(awaitTask(login()->postUserNamePassword(password, uni.idpUserId)), SignIn::Refused);
        if (!emailStep)
            QVERIFY(backend().idp()->requests().isEmpty());
        QVERIFY(!login()->loader);
        // Every row, including a skipped e-mail step, ends in the same single institutional
        // refusal toast.
        QCOMPARE(toasts(), QStringList{QStringLiteral("Incorrect User ID & Password")});
        QVERIFY(!stored(QStringLiteral("userIdentity")));
        QVERIFY(!stored(QStringLiteral("userID")));
    }

    // Answering saml/acs with plain JSON takes away the redirect the holder follows, so the road
    // ends NoAnswer without a toast or a stored identity.
    void institutionalPostBackWithoutRedirectStoresNothing() {
        const BackendDouble::User& uni = BackendDouble::institutionalAccount();
        QCOMPARE(awaitTask(login()->login(uni.email)), EmailStep::InstitutionAccount);
        backend().setOverride(QStringLiteral("saml/acs"), DoubleAnswer::json(200, R"({"status":"success"})"));
        QCOMPARE(awaitTask(login()->postUserNamePassword(uni.idpPassword, uni.idpUserId)), SignIn::NoAnswer);
        QVERIFY(!login()->loader);
        QVERIFY(toasts().isEmpty());
        QVERIFY(!stored(QStringLiteral("userIdentity")));
    }

    // A default DoubleAnswer has an empty body and Normal mode, which signUp reads as no override,
    // so the double really registers the user.
    void signUp_data() {
        QTest::addColumn<DoubleAnswer>("answer");
        QTest::addColumn<bool>("french");
        QTest::addColumn<bool>("registered");
        QTest::addColumn<QString>("toast");
        QTest::newRow("registered") << DoubleAnswer() << false << true << QString();
        QTest::newRow("refused") << DoubleAnswer::json(200, R"({"status":"error"})") << false << false
                                 << "Failed";
        QTest::newRow("refused, French")
            << DoubleAnswer::json(200, R"({"status":"error"})") << true << false << QStringLiteral("Échoué");
        QTest::newRow("other status")
            << DoubleAnswer::json(409, R"({"status":"error"})") << false << false << "Failed";
        QTest::newRow("unreadable") << DoubleAnswer::json(200, "<html>") << false << false << "Failed";
        QTest::newRow("mended: transport failure")
            << DoubleAnswer::of(DoubleAnswer::Mode::Reset) << true << false << QStringLiteral("Échoué");
    }
    void signUp() {
        QFETCH(DoubleAnswer, answer);
        QFETCH(bool, french);
        QFETCH(bool, registered);
        QFETCH(QString, toast);
        // Overrides only when the row gives a body or a non-normal mode; the "registered" row has
        // neither and keeps the double's own register route.
        if (!answer.body.isEmpty() || answer.mode != DoubleAnswer::Mode::Normal)
            backend().setOverride(QStringLiteral("register"), answer);
        // French rows switch the locale before the call, so the failure toast comes out in French;
        // the transport-failure row expects the same toast as a refusal.
        if (french)
            AppLocalizations::setCurrent(std::make_unique<AppLocalizationsFr>());
        LoaderTrace trace(login());
        QCOMPARE(
            awaitTask(login()->signUp(QStringLiteral("+221 77 123 45"), QStringLiteral("new@tamsel.example"),
                                      QStringLiteral("Awa Ndiaye"), QStringLiteral("pw"))),
            registered);
        QVERIFY(trace.wentOnThenOff());
        QCOMPARE(toasts(), toast.isEmpty() ? QStringList() : QStringList{toast});
        // Registration never signs in.
        QVERIFY(!stored(QStringLiteral("userIdentity")));
        // The double must know the new address exactly when the call reported success.
        QCOMPARE(backend().userByEmail(QStringLiteral("new@tamsel.example")) != nullptr, registered);
    }

    // Both reset requests must return a 200 reply and raise then drop the loader; the code the
    // double kept from the first request feeds the second, which changes the stored password.
    void resetRequestsSetTheLoader() {
        const QString email = BackendDouble::demoAccount().email;
        {
            // Scoped so this trace disconnects before the second one is attached to the same
            // holder.
            LoaderTrace trace(login());
            const auto reply = awaitTask(login()->sendEmailForgotPass(email));
            QVERIFY(reply && reply->status == 200);
            QVERIFY(trace.wentOnThenOff());
        }
        LoaderTrace trace(login());
        const auto reply = awaitTask(login()->sendCodeForgotPassServices(email, QStringLiteral("Another123"),
                                                                         backend().lastResetCode));
        QVERIFY(reply && reply->status == 200);
        QVERIFY(trace.wentOnThenOff());
        QCOMPARE(backend().userByEmail(email)->password, QStringLiteral("Another123"));
        // A failed request clears the loader too.
        backend().setOverride(QStringLiteral("forgot-password"), DoubleAnswer::of(DoubleAnswer::Mode::Reset));
        // A reset connection gives an empty reply, and the loader must still end off.
        QVERIFY(!awaitTask(login()->sendEmailForgotPass(email)));
        QVERIFY(!login()->loader);
    }

    // After a full institutional sign-in, forgetUser must empty every address, token and cookie
    // string and drop all three response models.
    void forgetUserLeavesNothingOfTheRoad() {
        const BackendDouble::User& uni = BackendDouble::institutionalAccount();
        QCOMPARE(awaitTask(login()->login(uni.email)), EmailStep::InstitutionAccount);
        QCOMPARE(awaitTask(login()->postUserNamePassword(uni.idpPassword, uni.idpUserId)), SignIn::SignedIn);
        login()->forgetUser();
        LoginProvider* holder = login();
        for (const QString& value : {holder->webUrl, holder->authStateUrl, holder->samlResponse,
                                     holder->cookies, holder->actionUrl, holder->relayState})
            QVERIFY(value.isEmpty());
        QVERIFY(!holder->_loginResponse && !holder->_b2bSignInModel && !holder->_b2cLoginModel);
    }
};

TDL_TEST_MAIN(LoginProviderTest)
#include "tst_LoginProvider.moc"
