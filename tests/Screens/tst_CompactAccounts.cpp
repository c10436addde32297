/*
 * Drives the whole application (MyApp) through its root navigator to test the compact sign-in,
 * password-reset and sign-up screens against BackendDouble, whose recorded requests and per-path
 * overrides the tests read and set. init wipes the stored preferences, secret store, key pair and
 * response cache, and installs a manual countdown clock, English texts, a new backend and a toast
 * spy; cleanup takes them down again, the application first. openRoute starts a fresh application,
 * waits for the splash to reach the desktop e-mail step, then replaces the stack with the
 * requested route. The helpers build on each other (openSignIn, emailStep, openPassword,
 * openForgotPassword, openCheckEmail, openCodeScreen), and each returns null when a step's screen
 * never comes, so the tests stop at their QVERIFY. Results are read from page names, stored
 * values, posted toasts and the requests the backend recorded.
 */
#include "AccountScreenSteps.h"
#include "BackendDouble.h"
#include "Components/CodeEntryField.h"
#include "Components/Countdown.h"
#include "Components/CountdownTicks.h"
#include "Components/CustomTextField.h"
#include "Components/FootPicture.h"
#include "Components/SizedWidget.h"
#include "Components/Styles.h"
#include "Components/TabRootReload.h"
#include "Components/TapArea.h"
#include "Desktop/Shell/VerticalNavigationBarScreenDesktop.h"
#include "FocusWalk.h"
#include "Model/Stored/StoredRecordAdapters.h"
#include "MyApp.h"
#include "Providers/ConnectivityProvider.h"
#include "Providers/LoginProvider.h"
#include "Providers/Providers.h"
#include "Providers/SignOut.h"
#include "RowLevel.h"
#include "Screens/Accounts/B2BSignInScreen.h"
#include "Screens/Accounts/B2CSignInScreen.h"
#include "Screens/Accounts/CheckEmailScreen.h"
#include "Screens/Accounts/CompactAccountPage.h"
#include "Screens/Accounts/CompactButton.h"
#include "Screens/Accounts/ForgotPasswordScreen.h"
#include "Screens/Accounts/GeneralLoginComponents.h"
#include "Screens/Accounts/GeneralLoginScreen.h"
#include "Screens/Accounts/ResetPasswordOne.h"
#include "Screens/Accounts/ResetPasswordOneComponent.h"
#include "Screens/Accounts/ResetPasswordScreen.h"
#include "Screens/Accounts/ResetPasswordThree.h"
#include "Screens/Accounts/ResetPasswordThreeComponet.h"
#include "Screens/Accounts/ResetPasswordTwo.h"
#include "Screens/Accounts/ResetPasswordTwoComponent.h"
#include "Screens/Accounts/SignInComponent.h"
#include "Screens/Accounts/SignInScreen.h"
#include "Screens/Accounts/SignUpComponents.h"
#include "Screens/Accounts/SignUpScreen.h"
#include "Screens/Accounts/VerificationCodeScreen.h"
#include "Screens/Shell/BottomNavigationBarScreen.h"
#include "Services/BackendFrame.h"
#include "Services/ResponseCache.h"
#include "Shared/Accounts/EyeToggle.h"
#include "Shared/Accounts/WrongEmailDesktop.h"
#include "Shared/Navigator.h"
#include "Shared/PlaceholderPage.h"
#include "ShellDouble.h"
#include "TestEnvironment.h"
#include "ThemeApp.h"
#include "Utils/CustomSharedPreference.h"
#include "Utils/MemorySecretStore.h"
#include "Utils/NoticeChannel.h"
#include "Utils/SecretStore.h"
#include "Utils/SessionKeyPair.h"
#include "l10n/AppLocalizations.h"
#include "l10n/AppLocalizationsEn.h"
#include "l10n/AppLocalizationsFr.h"
#include "l10n/L10n.h"
#include "store/VornImpl.h"
#include "store/VornX.h"

#include <QCheckBox>
#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QtTest>

#include <memory>

using namespace AccountScreenSteps;
namespace {
// Parses the recorded request body as JSON. A body that isn't a JSON object gives an empty
// QJsonObject, so a missing request (value(0) on an empty list) compares unequal to any expected
// body instead of crashing.
QJsonObject jsonBody(const RecordedRequest& request) {
    return QJsonDocument::fromJson(request.body).object();
}
} // namespace

// The compact sign-in, reset and sign-up screens, driven as a user would against the backend and
// identity-provider doubles, in the real frame.
class CompactAccountsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<BackendDouble> m_backend;
    // Handed to Countdown::setClockForTesting in init, so the verification countdown moves only
    // when a test calls advance and never on wall-clock time.
    std::unique_ptr<CountdownTicks> m_clock;
    // Rebuilt by every openRoute call; cleanup resets it before the backend and the clock go, so
    // no screen outlives what it depends on.
    std::unique_ptr<MyApp> m_app;
    // Records every NoticeChannel::posted emission; tests clear it just before the click whose
    // toasts they check.
    std::unique_ptr<QSignalSpy> m_toasts;
    bool m_french = false; // the screens opened by openRoute speak French

    // Valid only after openRoute has created m_app; it dereferences m_app without checking it.
    Navigator* root() const { return m_app->themeApp()->rootNavigator(); }
    Providers* providers() const { return m_app->providers(); }
    // The tests watch its loader (cleared when a request ends) and hidePassword (the eye state
    // shared by the password screens).
    LoginProvider* login() const { return providers()->get<LoginProvider>(); }
    QStringList toasts() const {
        QStringList texts;
        // The first argument of each posted signal is the toast's text; the list keeps the order
        // in which the toasts were posted.
        for (const QList<QVariant>& args : *m_toasts)
            texts << args.at(0).toString();
        return texts;
    }
    // Keeps the requests whose path, after its first "/api/", equals apiPath; "/api/login" gives
    // "login", for example. A path without "/api/" gives an empty section and never matches.
    QList<RecordedRequest> requestsTo(const QString& apiPath) const {
        QList<RecordedRequest> found;
        for (const RecordedRequest& r : m_backend->requests())
            if (QString::fromUtf8(r.path).section(QStringLiteral("/api/"), 1) == apiPath)
                found << r;
        return found;
    }
    // qobject_cast gives null when the top page is of another type, which waitFor polls on.
    template <class Screen> Screen* top() const { return qobject_cast<Screen*>(root()->currentPage()); }
    // The QTRY macro returns from the enclosing function when it fails. Wrapping it in a lambda
    // that returns void lets waitFor still return a pointer (null on time-out) and log the stack
    // for diagnosis; the test has already been marked as failed by then.
    template <class Screen> Screen* waitFor(int timeout = 5000) {
        Screen* screen = nullptr;
        [&] { QTRY_VERIFY_WITH_TIMEOUT((screen = top<Screen>()) != nullptr, timeout); }();
        if (!screen)
            qWarning() << "top of the stack:" << pageNames(root());
        return screen;
    }

    // Starts the application without a stored user and opens a compact route on top of the
    // desktop e-mail step the splash chose; the stack then holds only that route.
    template <class Screen> Screen* openRoute(const QString& name) {
        // Assigning a new MyApp destroys any previous one, so every openRoute starts from the
        // splash with the state init left.
        m_app = std::make_unique<MyApp>();
        m_app->resize(1280, 800);
        m_app->show();
        // Waits for the splash to finish on the desktop e-mail step, which is what the app shows
        // with no stored user; only then is the stack replaced, so the splash cannot push on top
        // of the route.
        [&] { QTRY_COMPARE_WITH_TIMEOUT(topName(root()), QStringLiteral("LoginScreenDesktop"), 5000); }();
        // The frame chose its localisation at start.
        if (m_french)
            AppLocalizations::setCurrent(std::make_unique<AppLocalizationsFr>());
        // The predicate rejects every route, so all pages below are removed and the named route is
        // alone on the stack.
        root()->pushNamedAndRemoveUntil(name, [](const RouteSettings&) { return false; });
        return waitFor<Screen>();
    }
    SignInComponent* openSignIn() {
        auto* screen = openRoute<SignInScreen>(QStringLiteral("SignInScreen"));
        return screen ? screen->component() : nullptr;
    }
    // Types the address, presses next, and waits for whichever screen the backend's answer should
    // lead to: B2CSignInScreen for the demo account, B2BSignInScreen for the institutional one,
    // WrongEmailDesktop for an unknown address.
    template <class Screen> Screen* emailStep(SignInComponent* signIn, const QString& email) {
        type(signIn->emailField(), email);
        click(signIn->nextButton());
        return waitFor<Screen>();
    }
    B2CSignInScreen* openPassword() {
        SignInComponent* signIn = openSignIn();
        return signIn ? emailStep<B2CSignInScreen>(signIn, demo().email) : nullptr;
    }
    // The stack as it stood when the compact loading screen came on top.
    std::shared_ptr<QStringList> stackAtLoading() {
        // Fills the shared list with the page names at the first stack change that puts
        // LoadingScreen on top; later changes are ignored because the list is no longer empty. It
        // must be called before the click, so the change is not missed, and the shared_ptr keeps
        // the list alive for both the connection and the test.
        auto seen = std::make_shared<QStringList>();
        connect(root(), &Navigator::changed, this, [this, seen] {
            if (seen->isEmpty() && topName(root()) == QStringLiteral("LoadingScreen"))
                *seen = pageNames(root());
        });
        return seen;
    }
    ForgotPasswordScreen* openForgotPassword() {
        B2CSignInScreen* password = openPassword();
        if (!password)
            return nullptr;
        click(password->forgotPasswordLink());
        return waitFor<ForgotPasswordScreen>();
    }
    // The check-e-mail screen of a reset asked for the demo account, above its e-mail screen.
    CheckEmailScreen* openCheckEmail(ForgotPasswordScreen*& forgot) {
        forgot = openForgotPassword();
        if (!forgot)
            return nullptr;
        type(forgot->emailField(), demo().email);
        click(forgot->nextButton());
        return waitFor<CheckEmailScreen>();
    }
    // Goes through the same steps as openCheckEmail, then presses okay; the check-e-mail screen
    // gives way to the code screen.
    VerificationCodeScreen* openCodeScreen() {
        ForgotPasswordScreen* forgot = openForgotPassword();
        if (!forgot)
            return nullptr;
        type(forgot->emailField(), demo().email);
        click(forgot->nextButton());
        auto* check = waitFor<CheckEmailScreen>();
        if (!check)
            return nullptr;
        click(check->okayButton());
        return waitFor<VerificationCodeScreen>();
    }
    // The boxes' own typing is the code field's test; here the code is put in as a whole.
    void typeCode(VerificationCodeScreen* screen, const QString& code) { screen->codeField()->setText(code); }

private Q_SLOTS:
    // Runs once for the whole class: no version check from the desktop shell, the record adapters
    // registered, the store opened under the test home's Documents, and every connectivity monitor
    // created reporting online.
    void initTestCase() {
        VerticalNavigationBarScreenDesktop::setVersionCheckEnabled(false);
        registerStoredRecordAdapters();
        vorn::VornX::initInDocuments((TestEnvironment::home() + QStringLiteral("/Documents")).toStdString());
        ConnectivityProvider::setMonitorFactory([] {
            auto monitor = std::make_unique<FakeNetworkMonitor>();
            monitor->presetOnline(true);
            return monitor;
        });
    }
    void init() {
        // Removing the preferences file means each test starts with no stored user, so the splash
        // always goes to the e-mail step.
        QFile::remove(CustomSharedPreference::filePath());
        SessionKeyPair::clear(); // the pair kept came from the file removed
        // A new in-memory store for every test, so no secret written by one test can be read by
        // the next.
        SecretStore::setShared(std::make_shared<MemorySecretStore>());
        // Cached responses from earlier tests would otherwise be served in place of the backend's
        // answers.
        QDir(ResponseCache::shared()->directory()).removeRecursively();
        // The languages are the tests' own, whatever the machine's are.
        L10n::setPreferredLanguagesSource([] { return QStringList{QStringLiteral("en-US")}; });
        AppLocalizations::setCurrent(std::make_unique<AppLocalizationsEn>());
        // Countdown reads the clock through the raw pointer; m_clock owns it until cleanup unhooks
        // it.
        m_clock = std::make_unique<CountdownTicks>();
        Countdown::setClockForTesting(m_clock.get());
        m_french = false;
        m_backend = std::make_unique<BackendDouble>();
        // If the backend cannot start, init fails and the test body does not run.
        QVERIFY(m_backend->start());
        // Points the application at this test's backend; it has to be set before openRoute starts
        // MyApp.
        BackendFrame::setApiRoot(m_backend->apiRoot());
        m_toasts = std::make_unique<QSignalSpy>(NoticeChannel::instance(), &NoticeChannel::posted);
    }
    // The order matters: the application goes first so no screen keeps calling the backend, the
    // clock or the toast channel after they are destroyed; the countdown clock is unhooked before
    // m_clock is freed, so Countdown never holds a dangling pointer.
    void cleanup() {
        m_app.reset();
        vorn::Vorn().closeAll();
        m_backend.reset();
        m_toasts.reset();
        SignOut::reset();
        // Set to 0 at the end of every test, so a value set during a test does not stay for the
        // next.
        TabRootReload::setWaitForTesting(0);
        Countdown::setClockForTesting(nullptr);
        m_clock.reset();
        L10n::setPreferredLanguagesSource([] { return QStringList{QStringLiteral("en-US")}; });
        AppLocalizations::setCurrent(std::make_unique<AppLocalizationsEn>());
    }

    // --- Routes ------------------------------------------------------------------------------

    void everyRouteOpensItsScreen_data() {
        // The route name is what gets pushed; screen is the objectName expected on top. They
        // differ for the reset routes, "ResetPasswordScreenOne" opening "ResetPasswordOne", for
        // example.
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("screen");
        QTest::newRow("sign-in") << "SignInScreen"
                                 << "SignInScreen";
        QTest::newRow("chooser") << "GeneralLoginScreen"
                                 << "GeneralLoginScreen";
        QTest::newRow("sign-up") << "SignUpScreen"
                                 << "SignUpScreen";
        QTest::newRow("reset one") << "ResetPasswordScreenOne"
                                   << "ResetPasswordOne";
        QTest::newRow("reset two") << "ResetPasswordScreenTwo"
                                   << "ResetPasswordTwo";
        QTest::newRow("reset three") << "ResetPasswordScreenThree"
                                     << "ResetPasswordThree";
    }
    // Opens each route with QWidget as the type, so any page passes waitFor. The test then checks
    // the page's name, that it is not a PlaceholderPage, and that the last route kept the
    // requested name.
    void everyRouteOpensItsScreen() {
        QFETCH(QString, route);
        QFETCH(QString, screen);
        QVERIFY(openRoute<QWidget>(route));
        QCOMPARE(topName(root()), screen);
        QVERIFY(!qobject_cast<PlaceholderPage*>(root()->currentPage()));
        QCOMPARE(root()->routes().last().name, route);
    }

    // --- Sign-in -----------------------------------------------------------------------------

    void personalRoadReachesTheCompactShell() {
        B2CSignInScreen* password = openPassword();
        QVERIFY(password);
        QCOMPARE(password->email(), demo().email);
        // The e-mail carried over from the first step shows as the disabled address field's
        // placeholder, so it cannot be edited here.
        QCOMPARE(password->addressField()->lineEdit()->placeholderText(), demo().email);
        QVERIFY(!password->addressField()->lineEdit()->isEnabled());
        // Mended: the password starts masked; the eye reveals it.
        QCOMPARE(password->passwordField()->lineEdit()->echoMode(), QLineEdit::Password);
        click(password->findChild<EyeToggle*>());
        QCOMPARE(password->passwordField()->lineEdit()->echoMode(), QLineEdit::Normal);
        // The second click masks the field again before the password is typed.
        click(password->findChild<EyeToggle*>());
        type(password->passwordField(), demo().password);
        // Started before the click so that its connection is there when LoadingScreen is pushed.
        const auto atLoading = stackAtLoading();
        click(password->nextButton());
        // At the moment loading begins, the e-mail step and the password screen are still below
        // it.
        QTRY_COMPARE(*atLoading, (QStringList{"SignInScreen", "B2CSignInScreen", "LoadingScreen"}));
        // stored reads the saved preference; the identity and user ID must be those of the account
        // the backend accepted.
        QCOMPARE(stored(QStringLiteral("userIdentity")), std::optional<QString>(demo().identity));
        QCOMPARE(stored(QStringLiteral("userID")), std::optional<QString>(QString::number(demo().id)));
        // The shell gets a longer time-out than other screens, since it comes only after the
        // loading screen has finished.
        QVERIFY(waitFor<BottomNavigationBarScreen>(10000));
    }

    void institutionalRoadReachesTheCompactShell() {
        SignInComponent* signIn = openSignIn();
        QVERIFY(signIn);
        auto* credentials = emailStep<B2BSignInScreen>(signIn, uni().email);
        QVERIFY(credentials);
        // Next stays enabled with both fields empty; pressing it shows a message under each field
        // instead of sending anything.
        QVERIFY(credentials->nextButton()->isEnabled());
        click(credentials->nextButton());
        QCOMPARE(credentials->userIdField()->errorText(), QStringLiteral("Enter User ID"));
        QCOMPARE(credentials->passwordField()->errorText(), QStringLiteral("Enter Password"));
        type(credentials->userIdField(), uni().idpUserId);
        type(credentials->passwordField(), uni().idpPassword);
        const auto atLoading = stackAtLoading();
        click(credentials->nextButton());
        QTRY_COMPARE(*atLoading, (QStringList{"SignInScreen", "B2BSignInScreen", "LoadingScreen"}));
        QCOMPARE(stored(QStringLiteral("userIdentity")), std::optional<QString>(uni().identity));
        QVERIFY(waitFor<BottomNavigationBarScreen>(10000));
    }

    // connectionDropped makes the backend reset the login connection. The toast column holds the
    // one toast expected, and is empty when none is.
    void aFailedSignInClearsTheSpinnerAndStays_data() {
        QTest::addColumn<bool>("connectionDropped");
        QTest::addColumn<QString>("toast");
        QTest::newRow("wrong password") << false << "Incorrect Password";
        QTest::newRow("no answer") << true << QString();
    }
    void aFailedSignInClearsTheSpinnerAndStays() {
        QFETCH(bool, connectionDropped);
        QFETCH(QString, toast);
        B2CSignInScreen* password = openPassword();
        QVERIFY(password);
        type(password->passwordField(), QStringLiteral("not the password"));
        // Only the dropped row overrides the login path; the wrong-password row relies on the
        // backend's normal refusal of a wrong password.
        if (connectionDropped)
            m_backend->setOverride(QStringLiteral("login"), DoubleAnswer::of(DoubleAnswer::Mode::Reset));
        // Cleared just before the click, so only toasts caused by this attempt are counted.
        m_toasts->clear();
        click(password->nextButton());
        // The spinner is already shown when the click returns, before any answer arrives.
        QVERIFY(spinnerShown(password));
        // Once the loader is gone, the request has ended, and the spinner must be gone too.
        QTRY_VERIFY(!login()->loader);
        QVERIFY(!spinnerShown(password));
        // A dropped connection posts no toast at all, while a refused password posts exactly one.
        if (toast.isEmpty())
            QVERIFY(toasts().isEmpty());
        else
            QTRY_COMPARE(toasts(), QStringList{toast});
        QCOMPARE(top<B2CSignInScreen>(), password);
        QVERIFY(!stored(QStringLiteral("userIdentity")));
    }

    void unknownAddressOpensTheWrongEmailScreen() {
        SignInComponent* signIn = openSignIn();
        QVERIFY(signIn);
        // An address the backend does not know leads to WrongEmailDesktop, which holds the address
        // as typed.
        auto* wrong = emailStep<WrongEmailDesktop>(signIn, QStringLiteral("nobody@tamsel.example"));
        QVERIFY(wrong);
        QCOMPARE(wrong->email(), std::optional<QString>(QStringLiteral("nobody@tamsel.example")));
    }

    // Each row gives the language, the text typed and the message expected under the field. A
    // trailing space and a one-letter top label are both refused.
    void emailStepChecksTheAddress_data() {
        QTest::addColumn<bool>("french");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << false << ""
                               << "Enter Email";
        QTest::newRow("empty, French") << true << ""
                                       << "Entrer l'e-mail";
        QTest::newRow("trailing space") << false << "demo@tamsel.example "
                                        << "Enter a valid email address";
        QTest::newRow("trailing space, French") << true << "demo@tamsel.example "
                                                << "Entrez une adresse mail valide";
        QTest::newRow("one-letter top label") << false << "a@b.c"
                                              << "Enter a valid email address";
    }
    void emailStepChecksTheAddress() {
        QFETCH(bool, french);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        // m_french is set before openSignIn, so the e-mail step is built in French.
        if (french)
            m_french = true;
        SignInComponent* signIn = openSignIn();
        QVERIFY(signIn);
        // Requests are cleared after the screen has opened, so the check below covers only what
        // this click sends.
        m_backend->clearRequests();
        type(signIn->emailField(), typed);
        click(signIn->nextButton());
        QCOMPARE(signIn->emailField()->errorText(), message);
        // No login request is sent: the address is checked on the screen before any request.
        QVERIFY(requestsTo(QStringLiteral("login")).isEmpty());
        // The same e-mail step stays on top; nothing was pushed.
        QCOMPARE(top<SignInScreen>()->component(), signIn);
    }

    void theHiddenPasswordHoldsForTheCredentialsScreen() {
        B2CSignInScreen* password = openPassword();
        QVERIFY(password);
        click(password->findChild<EyeToggle*>());
        QCOMPARE(password->passwordField()->lineEdit()->echoMode(), QLineEdit::Normal);
        // The same run, the other road: the flag is the holder's.
        auto* credentials = new B2BSignInScreen();
        root()->push(credentials);
        QTRY_COMPARE(credentials->passwordField()->lineEdit()->echoMode(), QLineEdit::Normal);
        click(credentials->findChild<EyeToggle*>());
        QCOMPARE(credentials->passwordField()->lineEdit()->echoMode(), QLineEdit::Password);
        // After the second screen's eye masks the field again, the shared flag reads true.
        QVERIFY(login()->hidePassword);
    }

    // "Next" shares its place with the spinner, taller than the buttons in a laptop-sized window;
    // it stands level with "Back" all the same.
    void backAndNextStandLevel_data() {
        QTest::addColumn<bool>("reset");
        QTest::newRow("password") << false;
        QTest::newRow("forgotten password") << true;
    }
    void backAndNextStandLevel() {
        QFETCH(bool, reset);
        QWidget* page = nullptr;
        CompactButton* back = nullptr;
        CompactButton* next = nullptr;
        if (reset) {
            ForgotPasswordScreen* forgot = openForgotPassword();
            QVERIFY(forgot);
            page = forgot;
            back = forgot->backButton();
            next = forgot->nextButton();
        } else {
            B2CSignInScreen* password = openPassword();
            QVERIFY(password);
            page = password;
            back = password->backButton();
            next = password->nextButton();
        }
        // Shrinking the window to 720 px high makes the spinner taller than the buttons, which is
        // when the row could lose its level.
        m_app->resize(1280, 720);
        // The expected height is 0.061 × 720 = 43.92 before SizedWidget::px converts it, which the
        // next check keeps below 50.
        QTRY_COMPARE(next->height(), SizedWidget::px(0.061 * 720));
        QVERIFY(next->height() < 50);
        // rowLevelMismatch returns an empty string when the two buttons stand level, or a
        // description otherwise, which QVERIFY2 prints.
        const QString mismatch = rowLevelMismatch(page, back, next);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    void frenchLabelsOfThePasswordScreens() {
        m_french = true;
        B2CSignInScreen* password = openPassword();
        QVERIFY(password);
        QCOMPARE(password->heading()->text(), QStringLiteral("Connexion"));
        QCOMPARE(password->backButton()->text(), QStringLiteral("Retour"));
        // The expected next label is the English "Next", while the heading and the back button are
        // expected in French.
        QCOMPARE(password->nextButton()->text(), QStringLiteral("Next"));
    }

    void aReplyAfterTheScreenClosedMovesNothing() {
        // Mended: the screen is gone when the answer comes; nothing moves, the toast still shows.
        B2CSignInScreen* password = openPassword();
        QVERIFY(password);
        type(password->passwordField(), demo().password);
        // The error answer comes 300 ms late, which leaves time to press back while the spinner is
        // shown.
        m_backend->setOverride(QStringLiteral("login"),
                               DoubleAnswer::json(200, R"({"status":"error"})").after(300));
        click(password->nextButton());
        QVERIFY(spinnerShown(password));
        click(password->backButton());
        QTRY_COMPARE(topName(root()), QStringLiteral("SignInScreen"));
        // The refusal's toast still shows after the screen has gone.
        QTRY_VERIFY(toasts().contains(QStringLiteral("Incorrect Password")));
        QTRY_VERIFY(!login()->loader);
        // The late answer pushes nothing: the stack still holds only the e-mail step.
        QCOMPARE(pageNames(root()), QStringList{"SignInScreen"});
    }

    // A sign-in that the backend accepts after the user went back stores nothing (the stored key
    // pair always comes with the loading screen).
    void aSignInAcceptedAfterBackStoresNothing_data() {
        QTest::addColumn<bool>("institutional");
        QTest::newRow("personal") << false;
        QTest::newRow("institutional") << true;
    }
    void aSignInAcceptedAfterBackStoresNothing() {
        QFETCH(bool, institutional);
        SignInComponent* signIn = openSignIn();
        QVERIFY(signIn);
        CompactAccountPage* screen = nullptr;
        CompactButton* back = nullptr;
        CompactButton* next = nullptr;
        if (institutional) {
            auto* credentials = emailStep<B2BSignInScreen>(signIn, uni().email);
            QVERIFY(credentials);
            type(credentials->userIdField(), uni().idpUserId);
            type(credentials->passwordField(), uni().idpPassword);
            screen = credentials;
            back = credentials->backButton();
            next = credentials->nextButton();
        } else {
            auto* password = emailStep<B2CSignInScreen>(signIn, demo().email);
            QVERIFY(password);
            type(password->passwordField(), demo().password);
            screen = password;
            back = password->backButton();
            next = password->nextButton();
        }
        // keyPairAnswer gives the path and the answer that accept the chosen road's sign-in; the
        // answer is held back 400 ms, so back can be pressed first.
        auto [path, answer] = keyPairAnswer(institutional);
        m_backend->setOverride(path, answer.after(400));
        click(next);
        QVERIFY(spinnerShown(screen));
        click(back);
        QTRY_COMPARE(topName(root()), QStringLiteral("SignInScreen"));
        // Waits for the request to end, which happens only after the delayed answer has come.
        QTRY_VERIFY_WITH_TIMEOUT(!login()->loader, 5000);
        // A short wait lets any step queued by the late acceptance run before the stack and the
        // stored keys are checked.
        QTest::qWait(50);
        QCOMPARE(pageNames(root()), QStringList{"SignInScreen"});
        // No sign-in keys are stored, since the loading screen never came.
        QCOMPARE(storedSignInKeys(), QStringList());
    }

    void chooserButtonsOpenTheirScreens_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("screen");
        QTest::newRow("institution") << 0 << "SignInScreen";
        QTest::newRow("personal") << 1 << "SignInScreen";
        QTest::newRow("sign up") << 2 << "SignUpScreen";
    }
    void chooserButtonsOpenTheirScreens() {
        QFETCH(int, button);
        QFETCH(QString, screen);
        auto* chooser = openRoute<GeneralLoginScreen>(QStringLiteral("GeneralLoginScreen"));
        QVERIFY(chooser);
        GeneralLoginComponents* c = chooser->component();
        // The row's index picks the button: 0 the institution's, 1 the personal one, 2 sign-up.
        // The first two both open the e-mail step.
        click(QList<QWidget*>{c->institutionButton(), c->personalButton(), c->signUpButton()}.at(button));
        // The chooser stays under the opened screen, so back returns to it.
        QTRY_COMPARE(pageNames(root()), (QStringList{"GeneralLoginScreen", screen}));
    }

    // The decorative picture fills the bottom of the e-mail step and of the personal password
    // screen only; the chooser and the institution's credentials have none.
    void decorativePictureOnlyOnTheEmailAndPasswordScreens_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("picture");
        QTest::newRow("e-mail step") << "SignInScreen" << true;
        QTest::newRow("chooser") << "GeneralLoginScreen" << false;
        QTest::newRow("personal password") << "B2CSignInScreen" << true;
        QTest::newRow("institution's credentials") << "B2BSignInScreen" << false;
    }
    void decorativePictureOnlyOnTheEmailAndPasswordScreens() {
        QFETCH(QString, screen);
        QFETCH(bool, picture);
        QWidget* page = nullptr;
        // The chooser is opened directly. The other screens are reached through the e-mail step,
        // which is itself the page checked for "SignInScreen".
        if (screen == QLatin1String("GeneralLoginScreen")) {
            page = openRoute<GeneralLoginScreen>(screen);
        } else {
            SignInComponent* signIn = openSignIn();
            QVERIFY(signIn);
            page = root()->currentPage();
            if (screen == QLatin1String("B2CSignInScreen"))
                page = emailStep<B2CSignInScreen>(signIn, demo().email);
            else if (screen == QLatin1String("B2BSignInScreen"))
                page = emailStep<B2BSignInScreen>(signIn, uni().email);
        }
        QVERIFY(page);
        QCOMPARE(topName(root()), screen);
        // Every screen has exactly one FootPicture. On screens without the picture it holds a null
        // picture and is hidden or has no height.
        const auto feet = page->findChildren<FootPicture*>();
        QCOMPARE(feet.size(), 1);
        QCOMPARE(!feet.first()->picture().isNull(), picture);
        QCOMPARE(feet.first()->isVisible() && feet.first()->height() > 0, picture);
    }

    // "try again " follows the spam sentence on its line, as its last words.
    void tryAgainFollowsTheSpamSentence() {
        ForgotPasswordScreen* forgot = nullptr;
        auto* check = openCheckEmail(forgot);
        QVERIFY(check);
        QLabel* sentence = nullptr;
        // Several labels can hold the sentence; the last one found is the one checked.
        for (QLabel* label : check->findChildren<QLabel*>())
            if (label->text().contains(QStringLiteral("Check your spam filter, or")))
                sentence = label;
        QVERIFY(sentence);
        QWidget* linkArea = check->tryAgainLink();
        // linkPoint gives a null QPoint when it finds no point on the link, which fails the next
        // check.
        const QPoint link = linkPoint(linkArea);
        QVERIFY(!link.isNull());
        // The link's first point lies on the sentence's last line, after its words.
        const QPoint inSentence = sentence->mapFromGlobal(linkArea->mapToGlobal(link));
        const int line = sentence->fontMetrics().lineSpacing();
        // The link must start within the sentence's last line. For a label 60 px high with a 20 px
        // line, y must lie in [38, 60), the 2 px leaving room for rounding.
        QVERIFY2(
            inSentence.y() >= sentence->height() - line - 2 && inSentence.y() < sentence->height(),
            qPrintable(
                QStringLiteral("link at %1, sentence %2 high").arg(inSentence.y()).arg(sentence->height())));
        // Its x must lie beyond the width of "or", so the link follows words on that line instead
        // of starting it.
        QVERIFY(inSentence.x() > sentence->fontMetrics().horizontalAdvance(QStringLiteral("or")));
        // "try again" returns to the e-mail screen it came from, with the address still typed.
        clickAt(linkArea, link);
        QTRY_COMPARE(top<ForgotPasswordScreen>(), forgot);
        QCOMPARE(forgot->emailField()->text(), demo().email);
    }

    // "try again " is a tap target like the theme switch: a walk of the screen with Tab never
    // stops on it, so no key acts on it from a focus that nothing shows; a click still goes back.
    void tryAgainTakesNoTabFocus() {
        ForgotPasswordScreen* forgot = nullptr;
        auto* check = openCheckEmail(forgot);
        QVERIFY(check);
        QWidget* link = check->tryAgainLink();
        QVERIFY(link->isVisible());
        // Walks the whole window with Tab and presses Space at each stop. The walk must come back
        // to its start without ever stopping on the link, and the check screen must still be on
        // top, so no Space press acted on the link.
        const TabRound round = tabRoundPressingSpace(link->window());
        QVERIFY(round.closed);
        QVERIFY(!round.stops.contains(link));
        QCOMPARE(top<CheckEmailScreen>(), check);
        clickAt(link, linkPoint(link));
        QTRY_COMPARE(top<ForgotPasswordScreen>(), forgot);
    }

    // --- Password reset ----------------------------------------------------------------------

    void resetFromTheForgottenPasswordLinkToTheSignInScreen() {
        ForgotPasswordScreen* forgot = openForgotPassword();
        QVERIFY(forgot);
        // Only part of an address is typed, so the error shows while typing, before next is
        // pressed.
        QTest::keyClicks(forgot->emailField()->lineEdit(), QStringLiteral("demo@"));
        QCOMPARE(forgot->emailField()->errorText(), QStringLiteral("Enter a valid email address"));
        type(forgot->emailField(), demo().email);
        m_backend->clearRequests();
        click(forgot->nextButton());
        auto* check = waitFor<CheckEmailScreen>();
        QVERIFY(check);
        // The first forgot-password request carries only the e-mail.
        QCOMPARE(jsonBody(requestsTo(QStringLiteral("forgot-password")).value(0)),
                 QJsonObject({{"email", demo().email}}));
        // The sent-to sentence ends with the address the code went to.
        QVERIFY(check->findChild<QLabel*>(QStringLiteral("sentText"))->text().endsWith(demo().email));
        // "try again " returns to the address, still typed.
        const QPoint link = linkPoint(check->tryAgainLink());
        QVERIFY(!link.isNull());
        clickAt(check->tryAgainLink(), link);
        QTRY_COMPARE(top<ForgotPasswordScreen>(), forgot);
        QCOMPARE(forgot->emailField()->text(), demo().email);
        // Pressing next again sends a second request and pushes a new check-e-mail screen.
        click(forgot->nextButton());
        check = waitFor<CheckEmailScreen>();
        QVERIFY(check);
        click(check->okayButton());
        auto* code = waitFor<VerificationCodeScreen>();
        QVERIFY(code);
        // The check-e-mail screen is not in the stack: okay replaced it with the code screen.
        QCOMPARE(pageNames(root()), (QStringList{"SignInScreen", "B2CSignInScreen", "ForgotPasswordScreen",
                                                 "VerificationCodeScreen"}));
        QCOMPARE(code->email(), demo().email);
        // The backend remembers the last code it issued, so the test can type the real one.
        typeCode(code, m_backend->lastResetCode);
        click(code->nextButton());
        auto* reset = waitFor<ResetPasswordScreen>();
        QVERIFY(reset);
        QCOMPARE(reset->passwordField()->lineEdit()->echoMode(), QLineEdit::Password);
        click(reset->eye());
        QCOMPARE(reset->passwordField()->lineEdit()->echoMode(), QLineEdit::Normal);
        type(reset->passwordField(), QStringLiteral("NewSecret9"));
        // The code is saved before the click, to compare it with the body that the request sends.
        const QString sentCode = m_backend->lastResetCode;
        m_toasts->clear();
        click(reset->nextButton());
        QTRY_VERIFY(toasts().contains(QStringLiteral("Password changed successfully! Kindly Login Again")));
        // The code screen has given way to the reset screen, and a new e-mail step sits on top of
        // the stack.
        QTRY_COMPARE(pageNames(root()),
                     (QStringList{"SignInScreen", "B2CSignInScreen", "ForgotPasswordScreen",
                                  "ResetPasswordScreen", "SignInScreen"}));
        // The last request goes to the same path as the first and carries the e-mail, the code as
        // "token" and the new password.
        QCOMPARE(jsonBody(requestsTo(QStringLiteral("forgot-password")).last()),
                 QJsonObject({{"email", demo().email}, {"token", sentCode}, {"password", "NewSecret9"}}));
        QCOMPARE(m_backend->userByEmail(demo().email)->password, QStringLiteral("NewSecret9"));
        QVERIFY(!login()->loader);
    }

    void theCodeCheckOnNext_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("toast");
        QTest::newRow("empty") << ""
                               << "Verification code is empty";
        QTest::newRow("one character") << "1"
                                       << "Verification code should be 8 digit";
        QTest::newRow("seven characters") << "1234567"
                                          << "Verification code should be 8 digit";
        // Eight letters pass, so the check counts characters and does not ask for digits.
        QTest::newRow("eight letters pass") << "abcdefgh" << QString();
    }
    void theCodeCheckOnNext() {
        QFETCH(QString, code);
        QFETCH(QString, toast);
        VerificationCodeScreen* screen = openCodeScreen();
        QVERIFY(screen);
        typeCode(screen, code);
        m_toasts->clear();
        click(screen->nextButton());
        // A refused code posts exactly one toast, keeps the screen on top and leaves the typed
        // code in place.
        if (!toast.isEmpty()) {
            QCOMPARE(toasts(), QStringList{toast});
            QCOMPARE(top<VerificationCodeScreen>(), screen);
            QCOMPARE(screen->codeField()->text(), code);
            return;
        }
        QVERIFY(waitFor<ResetPasswordScreen>());
        QCOMPARE(topName(root()), QStringLiteral("ResetPasswordScreen"));
        QVERIFY(toasts().isEmpty());
    }

    void theCountdownRunsOutAfterTwoMinutes() {
        VerificationCodeScreen* screen = openCodeScreen();
        QVERIFY(screen);
        Countdown* countdown = screen->countdown();
        QCOMPARE(screen->timeLabel()->text(), QStringLiteral("02:00"));
        QVERIFY(screen->codeField()->isVisible());
        QVERIFY(!screen->resendRow()->isVisible());
        // Each advance is one second: the first takes 02:00 to 01:59, and after 60 in all the
        // label reads 01:00.
        m_clock->advance(1);
        QCOMPARE(screen->timeLabel()->text(), QStringLiteral("01:59"));
        for (int i = 0; i < 59; ++i)
            m_clock->advance(1);
        QCOMPARE(screen->timeLabel()->text(), QStringLiteral("01:00"));
        // A correct code is typed before time runs out, to show that it is still refused after
        // expiry.
        typeCode(screen, m_backend->lastResetCode);
        // 119 ticks in all give 00:01; the 120th gives 00:00 and expiry, which hides the code
        // field and shows the expired text and the resend row.
        for (int i = 0; i < 59; ++i)
            m_clock->advance(1);
        QCOMPARE(screen->timeLabel()->text(), QStringLiteral("00:01"));
        QVERIFY(!countdown->expired());
        m_clock->advance(1);
        QCOMPARE(screen->timeLabel()->text(), QStringLiteral("00:00"));
        QVERIFY(countdown->expired());
        QVERIFY(!screen->codeField()->isVisible());
        QVERIFY(screen->expiredText()->isVisible());
        QVERIFY(screen->resendRow()->isVisible());
        // The timer stops one tick later.
        QVERIFY(countdown->isRunning());
        // The 121st tick stops the timer.
        m_clock->advance(1);
        QVERIFY(!countdown->isRunning());
        // Next only repeats the expiry, whatever was typed.
        m_toasts->clear();
        // Next posts only the expiry toast, even though the typed code is the one the backend
        // issued.
        click(screen->nextButton());
        QCOMPARE(toasts(), QStringList{"Time has expired! Go back and enter an email again."});
        QCOMPARE(top<VerificationCodeScreen>(), screen);
        // "Send again " puts a fresh, empty e-mail screen in its place.
        click(screen->sendAgainLink());
        auto* fresh = waitFor<ForgotPasswordScreen>();
        QVERIFY(fresh);
        QCOMPARE(fresh->emailField()->text(), QString());
        QCOMPARE(pageNames(root()), (QStringList{"SignInScreen", "B2CSignInScreen", "ForgotPasswordScreen",
                                                 "ForgotPasswordScreen"}));
    }

    void theCountdownTicksOnItsOwnClock() {
        // Unhooks the manual clock for this test only, so the countdown runs on real time.
        Countdown::setClockForTesting(nullptr);
        // A two-second countdown; the 4000 ms wait leaves room for timer delays.
        Countdown countdown(2);
        QSignalSpy changes(&countdown, &Countdown::ticked);
        countdown.start();
        QTRY_VERIFY_WITH_TIMEOUT(countdown.expired(), 4000);
        QCOMPARE(countdown.text(), QStringLiteral("00:00"));
        QTRY_VERIFY_WITH_TIMEOUT(!countdown.isRunning(), 2000);
        // Exactly three ticked signals are expected over the whole run.
        QCOMPARE(changes.size(), 3);
    }

    void backOnTheResetScreens() {
        VerificationCodeScreen* code = openCodeScreen();
        QVERIFY(code);
        // Back on the code screen: a fresh e-mail screen in its place.
        click(code->backButton());
        auto* fresh = waitFor<ForgotPasswordScreen>();
        QVERIFY(fresh);
        QCOMPARE(fresh->emailField()->text(), QString());
        // Back on an e-mail screen: only the sign-in screen stays.
        click(fresh->backButton());
        QTRY_COMPARE(pageNames(root()), QStringList{"SignInScreen"});
    }

    void theNewPasswordRules_data() {
        QTest::addColumn<bool>("french");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << false << ""
                               << "Enter Password";
        // The French messages expected here mix English and French words.
        QTest::newRow("empty, French") << true << ""
                                       << "Enter Mot de passe";
        QTest::newRow("seven") << false << "1234567"
                               << "Enter 8 digits";
        QTest::newRow("seven, French") << true << "abcdefg"
                                       << "Enter 8 chiffres";
        QTest::newRow("eight") << false << "12345678" << QString();
    }
    void theNewPasswordRules() {
        QFETCH(bool, french);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        if (french)
            m_french = true;
        openRoute<SignInScreen>(QStringLiteral("SignInScreen"));
        // The reset screen is built directly from a code and an e-mail and pushed over the e-mail
        // step, skipping the steps before it.
        auto* reset = new ResetPasswordScreen(QStringLiteral("12345678"), demo().email);
        root()->push(reset);
        QTRY_COMPARE(top<ResetPasswordScreen>(), reset);
        m_backend->clearRequests();
        // The backend refuses any reset, so an accepted password sends one request that changes
        // nothing.
        m_backend->setOverride(QStringLiteral("forgot-password"), DoubleAnswer::json(400, R"({})"));
        QTest::keyClicks(reset->passwordField()->lineEdit(), QStringLiteral("x"));
        type(reset->passwordField(), typed);
        click(reset->nextButton());
        QCOMPARE(reset->passwordField()->errorText(), message);
        // A request is sent only when no message is shown, that is, only for the eight-character
        // row.
        QTRY_COMPARE(requestsTo(QStringLiteral("forgot-password")).size(), message.isEmpty() ? 1 : 0);
    }

    void aRefusedOrUnansweredResetStepStays_data() {
        QTest::addColumn<bool>("dropped");
        QTest::addColumn<bool>("secondStep");
        QTest::addColumn<QString>("toast");
        QTest::newRow("address refused") << false << false << "Something went wrong";
        QTest::newRow("address unanswered") << true << false << QString();
        QTest::newRow("code refused") << false << true << "Something went wrong";
        QTest::newRow("code unanswered") << true << true << QString();
    }
    void aRefusedOrUnansweredResetStepStays() {
        QFETCH(bool, dropped);
        QFETCH(bool, secondStep);
        QFETCH(QString, toast);
        openRoute<SignInScreen>(QStringLiteral("SignInScreen"));
        CompactAccountPage* screen = nullptr;
        CustomTextField* field = nullptr;
        CompactButton* next = nullptr;
        if (secondStep) {
            // The reset screen is built directly with this code, so the refusal comes from the
            // override and not from a wrong code.
            auto* reset = new ResetPasswordScreen(QStringLiteral("00000000"), demo().email);
            screen = reset;
            field = reset->passwordField();
            next = reset->nextButton();
        } else {
            auto* forgot = new ForgotPasswordScreen();
            screen = forgot;
            field = forgot->emailField();
            next = forgot->nextButton();
        }
        root()->push(screen);
        QTRY_COMPARE(root()->currentPage(), screen);
        const QString typed = secondStep ? QStringLiteral("NewSecret9") : demo().email;
        type(field, typed);
        // Both answers come 100 ms late, which keeps the spinner up long enough to check it.
        m_backend->setOverride(QStringLiteral("forgot-password"),
                               dropped ? DoubleAnswer::of(DoubleAnswer::Mode::Reset).after(100)
                                       : DoubleAnswer::json(400, R"({"status":"error"})").after(100));
        m_toasts->clear();
        click(next);
        QVERIFY(spinnerShown(screen));
        QTRY_VERIFY(!login()->loader);
        QVERIFY(!spinnerShown(screen));
        if (toast.isEmpty())
            QVERIFY(toasts().isEmpty());
        else
            QTRY_COMPARE(toasts(), QStringList{toast});
        // After a refused or dropped step, the screen stays on top, the typed text is kept and the
        // account's password is unchanged.
        QCOMPARE(root()->currentPage(), screen);
        QCOMPARE(field->text(), typed);
        QCOMPARE(m_backend->userByEmail(demo().email)->password, demo().password);
    }

    void theFixedResetScreensSendNothing() {
        auto* one = openRoute<ResetPasswordOne>(QStringLiteral("ResetPasswordScreenOne"));
        QVERIFY(one);
        m_backend->clearRequests();
        // "x@y" is not a valid address, yet next goes on: these screens check nothing and send
        // nothing.
        QTest::keyClicks(one->component()->emailField()->lineEdit(), QStringLiteral("x@y"));
        click(one->component()->nextButton());
        auto* two = waitFor<ResetPasswordTwo>();
        QVERIFY(two);
        click(two->component()->okayButton());
        auto* three = waitFor<ResetPasswordThree>();
        QVERIFY(three);
        QCOMPARE(three->component()->newPasswordField()->lineEdit()->echoMode(), QLineEdit::Normal);
        click(three->component()->saveButton());
        // Save pushes the e-mail step on top of the reset screens instead of replacing them, so
        // popping it returns to the third screen.
        QTRY_COMPARE(topName(root()), QStringLiteral("SignInScreen"));
        QCOMPARE(root()->routes().last().name, QStringLiteral("SignInScreen"));
        root()->pop();
        QTRY_COMPARE(top<ResetPasswordThree>(), three);
        QVERIFY(requestsTo(QStringLiteral("forgot-password")).isEmpty());
        // Back on the first closes it.
        root()->pop();
        // Two pops remove the third and the second screens, leaving the first on top.
        root()->pop();
        QTRY_COMPARE(top<ResetPasswordOne>(), one);
    }

    // --- Sign-up -----------------------------------------------------------------------------

    SignUpComponents* openSignUp() {
        auto* screen = openRoute<SignUpScreen>(QStringLiteral("SignUpScreen"));
        return screen ? screen->component() : nullptr;
    }
    // The user name has spaces at both ends, and the request check expects them sent unchanged.
    // The default password has eight characters, which passes the length rule.
    void fillSignUp(SignUpComponents* form, const QString& email, const QString& password = "Secret123") {
        type(form->emailField(), email);
        type(form->userNameField(), QStringLiteral(" Awa Ndiaye "));
        type(form->passwordField(), password);
        type(form->phoneField(), QStringLiteral("+221 77 123 45 67"));
    }

    void signUpRegistersAndOpensTheSignInScreen() {
        SignUpComponents* form = openSignUp();
        QVERIFY(form);
        QCOMPARE(form->passwordField()->lineEdit()->echoMode(), QLineEdit::Password);
        click(form->eye());
        QCOMPARE(form->passwordField()->lineEdit()->echoMode(), QLineEdit::Normal);
        fillSignUp(form, QStringLiteral("awa@tamsel.example"));
        form->termsBox()->setChecked(true);
        m_backend->clearRequests();
        click(form->nextButton());
        // Mended: a registered account goes on to the sign-in screen, with the toast.
        QTRY_VERIFY(toasts().contains(QStringLiteral("Register Successfully")));
        QTRY_COMPARE(pageNames(root()), QStringList{"SignInScreen"});
        QVERIFY(!login()->loader);
        // value(0) gives an empty request when none was made, so the checks below fail instead of
        // crashing.
        const RecordedRequest request = requestsTo(QStringLiteral("register")).value(0);
        QCOMPARE(request.queryValue(QStringLiteral("username")), QStringLiteral(" Awa Ndiaye "));
        QCOMPARE(request.queryValue(QStringLiteral("email")), QStringLiteral("awa@tamsel.example"));
        QCOMPARE(request.queryValue(QStringLiteral("phone")), QStringLiteral("+221 77 123 45 67"));
        // A registration stores no user identity: the user must still sign in.
        QVERIFY(!stored(QStringLiteral("userIdentity")));
        QVERIFY(m_backend->userByEmail(QStringLiteral("awa@tamsel.example")));
    }

    // The terms box shows on the dark theme too: outlined in the accent colour.
    void theTermsBoxShowsOnTheDarkTheme() {
        // The dark theme is applied before the application starts, so the form is built dark. The
        // guard restores the light theme even when a check fails.
        Styles::apply(Styles::themeData(true));
        const auto light = qScopeGuard([] { Styles::apply(Styles::themeData(false)); });
        SignUpComponents* form = openSignUp();
        QVERIFY(form);
        QTRY_VERIFY(form->termsBox()->isVisible());
        const QImage box = form->termsBox()->grab().toImage();
        int accentPixels = 0;
        for (int y = 0; y < box.height(); ++y)
            for (int x = 0; x < box.width(); ++x)
                accentPixels += box.pixelColor(x, y) == QColor(Styles::accent) ? 1 : 0;
        QVERIFY2(accentPixels > 20, qPrintable(QString::number(accentPixels)));
    }

    // In a short window the decorative picture gives way to the form instead of lying under it:
    // the lowest field, messages shown or not, stands on the page's own colour.
    void theFormStaysClearOfThePicture_data() {
        // Each row gives a window size and whether the field messages are shown first by pressing
        // next with the form empty.
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("messages");
        QTest::newRow("tall window") << QSize(1280, 800) << true;
        QTest::newRow("short window") << QSize(900, 420) << false;
        QTest::newRow("short window, messages shown") << QSize(900, 520) << true;
    }
    void theFormStaysClearOfThePicture() {
        QFETCH(QSize, window);
        QFETCH(bool, messages);
        SignUpComponents* form = openSignUp();
        QVERIFY(form);
        m_app->resize(window);
        if (messages)
            click(form->nextButton());
        // Waits until the form fills the resized window before grabbing it.
        QTRY_COMPARE(form->size(), m_app->size());
        // Runs the layout requests still pending, so the grab shows the final layout.
        QCoreApplication::processEvents(); // the layouts' pending requests
        const QImage page = form->grab().toImage();
        // The pixel at (2, 2) is taken as the page's own colour.
        const QColor background = page.pixelColor(2, 2);
        // The phone field's rectangle in the form's coordinates, clipped to the grabbed image;
        // more than 20 px of it must be inside.
        const QRect field = QRect(form->phoneField()->mapTo(form, QPoint(0, 0)), form->phoneField()->size())
                                .intersected(page.rect());
        QVERIFY(field.height() > 20);
        int plain = 0;
        int all = 0;
        // A 4 px margin leaves out the field's border and edges.
        for (int y = field.top() + 4; y <= field.bottom() - 4; ++y)
            for (int x = field.left() + 4; x <= field.right() - 4; ++x, ++all)
                plain += page.pixelColor(x, y) == background ? 1 : 0;
        // More than 70 % of the pixels must match the page colour: with 1000 pixels, at least 701
        // must.
        QVERIFY2(plain * 10 > all * 7, qPrintable(QStringLiteral("%1 of %2").arg(plain).arg(all)));
    }

    // kind picks the failure: 0 nothing filled, 1 a seven-character password, 2 terms unticked, 3
    // an address already registered, 4 a dropped connection. toast is the one toast expected, or
    // empty for none.
    void signUpFailures_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("toast");
        QTest::newRow("all fields empty, terms unticked: only the messages") << 0 << QString();
        QTest::newRow("short password") << 1 << QString();
        QTest::newRow("terms unticked") << 2 << "Please Accept the terms of use";
        QTest::newRow("address already registered") << 3 << "Failed";
        QTest::newRow("no connection") << 4 << "Failed";
    }
    void signUpFailures() {
        QFETCH(int, kind);
        QFETCH(QString, toast);
        SignUpComponents* form = openSignUp();
        QVERIFY(form);
        // Every kind but 0 fills the form; kind 3 uses the demo account's registered address, and
        // kind 1 a seven-character password.
        if (kind > 0)
            fillSignUp(form, kind == 3 ? demo().email : QStringLiteral("new@tamsel.example"),
                       kind == 1 ? QStringLiteral("1234567") : QStringLiteral("Secret123"));
        // Kinds 0 and 2 leave the terms box unticked.
        if (kind != 0 && kind != 2)
            form->termsBox()->setChecked(true);
        // Kind 4 makes the backend reset the register connection, which the screen reports as
        // "Failed".
        if (kind == 4)
            m_backend->setOverride(QStringLiteral("register"), DoubleAnswer::of(DoubleAnswer::Mode::Reset));
        m_backend->clearRequests();
        click(form->nextButton());
        if (kind == 0) {
            QCOMPARE(form->emailField()->errorText(), QStringLiteral("Enter Email"));
            QCOMPARE(form->userNameField()->errorText(), QStringLiteral("Enter User Name"));
            QCOMPARE(form->passwordField()->errorText(), QStringLiteral("Enter Password"));
            QCOMPARE(form->phoneField()->errorText(), QStringLiteral("Enter Phone Number"));
        }
        if (kind == 1)
            QCOMPARE(form->passwordField()->errorText(), QStringLiteral("Enter 8 digits"));
        if (!toast.isEmpty())
            QTRY_VERIFY(toasts().contains(toast));
        else
            QVERIFY(toasts().isEmpty());
        QTRY_VERIFY(!login()->loader);
        QVERIFY(!spinnerShown(form));
        QCOMPARE(topName(root()), QStringLiteral("SignUpScreen"));
        // Only kinds 3 and 4 get as far as sending a register request; the others are stopped by
        // the form.
        QCOMPARE(requestsTo(QStringLiteral("register")).isEmpty(), kind < 3);
        // Whatever the failure, the filled form keeps what was typed.
        if (kind > 0)
            QCOMPARE(form->userNameField()->text(), QStringLiteral(" Awa Ndiaye "));
    }

    void signUpInFrench() {
        m_french = true;
        SignUpComponents* form = openSignUp();
        QVERIFY(form);
        QCOMPARE(form->heading()->text(), QStringLiteral("S'inscrire"));
        QCOMPARE(form->nextButton()->text(), QStringLiteral("Suivant"));
        QCOMPARE(form->backButton()->text(), QStringLiteral("Retour"));
        // Pressing next on the empty form shows the field messages, which are expected partly in
        // French and partly in English.
        click(form->nextButton());
        QCOMPARE(form->userNameField()->errorText(), QStringLiteral("Enter Nom d'utilisateur"));
        QCOMPARE(form->emailField()->errorText(), QStringLiteral("Entrer l'e-mail"));
        fillSignUp(form, QStringLiteral("new@tamsel.example"));
        // The second attempt is filled but has the terms box unticked, so it posts the terms toast
        // in French.
        click(form->nextButton());
        QTRY_VERIFY(toasts().contains(QStringLiteral("Veuillez accepter les conditions d'utilisation")));
    }
};

TDL_TEST_MAIN(CompactAccountsTest)
#include "tst_CompactAccounts.moc"
