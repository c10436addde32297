/*
 * Drives the application's account screens (e-mail step, personal and institutional sign-in,
 * password reset, sign-up, profile and sign-out) through their widgets, against a backend double
 * and its identity-provider double. init gives each test an empty preferences file, an in-memory
 * secret store, an empty response cache, English texts, a new backend double and a spy on posted
 * notices; cleanup tears the application, the record store and the backend down in that order. The
 * helpers chain as a user would: startSignedOut opens the e-mail step, emailStep reaches the
 * password or credentials screen, signInPersonal and signInInstitutional go on to the shell, and
 * openSignOutFromProfile and logOutFromProfile reach its dialog. Tests check the page names on the
 * root navigator's stack, the stored preference values, the requests the double recorded and the
 * toast texts.
 */
#include "AccountScreenSteps.h"
#include "BackendDouble.h"
#include "Components/BackAndThemeAppBar.h"
#include "Components/CustomTextFieldDesktop.h"
#include "Components/SignOutEntry.h"
#include "Components/SizedWidget.h"
#include "Components/Styles.h"
#include "Components/TabRootReload.h"
#include "Components/TapArea.h"
#include "Components/TapButton.h"
#include "Desktop/Accounts/B2BLoginScreenDesktop.h"
#include "Desktop/Accounts/B2CLoginScreenDesktop.h"
#include "Desktop/Accounts/LoginScreenDesktop.h"
#include "Desktop/Accounts/OnBoardScreenDesktop.h"
#include "Desktop/Accounts/ProfileRowDesktop.h"
#include "Desktop/Accounts/ProfileScreenDesktop.h"
#include "Desktop/Accounts/ResetPasswordOneDesktop.h"
#include "Desktop/Accounts/ResetPasswordThreeScreenDesktop.h"
#include "Desktop/Accounts/ResetPasswordTwoDesktop.h"
#include "Desktop/Accounts/SignupScreenDesktop.h"
#include "Desktop/Accounts/VerificationCodeDesktopScreen.h"
#include "Desktop/Analytics/AnalyticsSignInEntry.h"
#include "Desktop/Home/AppBarDesktop.h"
#include "Desktop/Home/DesktopHomeCustomButtons.h"
#include "Desktop/Home/UNIListProfileDesktop.h"
#include "Desktop/Shell/NavigationRail.h"
#include "Desktop/Shell/NoInternetScreenDesktop.h"
#include "Desktop/Shell/VerticalNavigationBarScreenDesktop.h"
#include "LabelFit.h"
#include "LogCapture.h"
#include "Model/Stored/BookInfo.h"
#include "Model/Stored/ProfileInfoModel.h"
#include "Model/Stored/StoredRecordAdapters.h"
#include "Model/Stored/SummaryInfo.h"
#include "MyApp.h"
#include "Providers/ConnectivityProvider.h"
#include "Providers/DarkThemeProvider.h"
#include "Providers/DownloadItemProvider.h"
#include "Providers/FavoriteItemProvider.h"
#include "Providers/LoginProvider.h"
#include "Providers/Providers.h"
#include "Providers/ReadingListProvider.h"
#include "Providers/RecommendationProvider.h"
#include "Providers/SessionDurationProvider.h"
#include "Providers/SignOut.h"
#include "Providers/UserDataProvider.h"
#include "RowLevel.h"
#include "Screens/Accounts/CompactAccountPage.h"
#include "Services/BackendFrame.h"
#include "Services/ResponseCache.h"
#include "Services/UniversityService.h"
#include "Shared/Accounts/EyeToggle.h"
#include "Shared/Accounts/FormButton.h"
#include "Shared/Accounts/WrongEmailDesktop.h"
#include "Shared/Collections/CustomReadingListText.h"
#include "Shared/Collections/ReadingListDesktopAlertBox.h"
#include "Shared/Info/CustomAppLogoDesktop.h"
#include "Shared/Navigator.h"
#include "Shared/PlaceholderPage.h"
#include "ShellDouble.h"
#include "TestEnvironment.h"
#include "ThemeApp.h"
#include "Utils/AppPaths.h"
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
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QWindow>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace AccountScreenSteps;

namespace {
// Counts the mouse presses that an object hears.
class PressCount : public QObject {
public:
    // Incremented once per MouseButtonPress that reaches the object the filter is installed on; a
    // test reads it after a click to learn whether the platform delivered a second, replayed
    // press.
    int presses = 0;

protected:
    // Only presses are counted; releases and every other event are looked at and let through.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress)
            ++presses;
        // Returning false passes each event on to its target, so installing the counter never
        // changes what the window does with a click.
        return false;
    }
};
} // namespace

// The account screens, driven as a user would, against the backend and identity-provider doubles.
class AccountScreensTest : public QObject {
    Q_OBJECT
    std::unique_ptr<BackendDouble> m_backend;
    // The whole application, built anew by startSignedOut in each test and destroyed first in
    // cleanup, before the store and the backend double go.
    std::unique_ptr<MyApp> m_app;
    // Made in init, after the backend double starts; each recorded call is one posted notice, and
    // its first argument is the toast's text.
    std::unique_ptr<QSignalSpy> m_toasts;

    // The navigator of the application's theme frame; every screen a test pushes or waits for sits
    // on this stack.
    Navigator* root() const { return m_app->themeApp()->rootNavigator(); }
    Providers* providers() const { return m_app->providers(); }
    // Gives nullptr when the current page is of another class, which the QTRY loops below read as
    // "not there yet".
    template <class Screen> Screen* top() const { return qobject_cast<Screen*>(root()->currentPage()); }
    // The toast texts in posting order, from the spy's first argument of each call; a text can
    // appear more than once.
    QStringList toasts() const {
        QStringList texts;
        for (const QList<QVariant>& args : *m_toasts)
            texts << args.at(0).toString();
        return texts;
    }
    // Each recorded path with everything up to the first "/api/" cut off, e.g. "/x/api/saml/acs"
    // gives "saml/acs"; a path without "/api/" gives an empty string.
    QStringList apiPaths() const {
        QStringList paths;
        for (const RecordedRequest& r : m_backend->requests())
            paths << QString::fromUtf8(r.path).section(QStringLiteral("/api/"), 1);
        return paths;
    }

    // The lowest contrast ratio (as the web's accessibility guidelines define it) between the
    // colour and any pixel of the image.
    static double lowestContrast(const QImage& image, const QColor& colour) {
        // Relative luminance: each channel is linearised, then weighted with green counting most
        // and blue least, so white gives 1 and black 0.
        auto luminance = [](const QColor& c) {
            auto channel = [](double v) {
                // Values up to 0.04045 are scaled linearly; above it the gamma curve applies, e.g.
                // 0.5 gives ((0.5 + 0.055) / 1.055)^2.4 ≈ 0.214.
                return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
        };
        const double own = luminance(colour);
        // 21 is the largest ratio the formula can give, white against black: (1 + 0.05) / (0 +
        // 0.05); an empty image returns it as is.
        double lowest = 21;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const double other = luminance(image.pixelColor(x, y));
                // Lighter over darker keeps each ratio at 1 or above whichever of the two is the
                // text colour; the lowest over all pixels is the worst case behind the text.
                lowest = std::min(lowest, (std::max(own, other) + 0.05) / (std::min(own, other) + 0.05));
            }
        return lowest;
    }

    // Starts the application without a stored user: the splash opens the e-mail step.
    LoginScreenDesktop* startSignedOut() {
        // Any application of an earlier call is destroyed here, and the new one starts with the
        // preferences init emptied, so the splash finds no stored user.
        m_app = std::make_unique<MyApp>();
        m_app->resize(1280, 800);
        m_app->show();
        LoginScreenDesktop* screen = nullptr;
        // QTRY_VERIFY returns from the enclosing function on failure, which a function returning a
        // pointer cannot compile; the void lambda takes that return, the failure is still
        // recorded, and this helper returns nullptr for the caller's QVERIFY.
        [&] { QTRY_VERIFY_WITH_TIMEOUT((screen = top<LoginScreenDesktop>()) != nullptr, 5000); }();
        return screen;
    }
    template <class Screen> Screen* waitFor(int timeout = 5000) {
        Screen* screen = nullptr;
        [&] { QTRY_VERIFY_WITH_TIMEOUT((screen = top<Screen>()) != nullptr, timeout); }();
        // After the lambda the pointer is still null only on timeout; the page names then logged
        // show which screen came instead.
        if (!screen)
            qWarning() << "top of the stack:" << pageNames(root());
        return screen;
    }
    // The e-mail step with an address, up to the screen it opens.
    template <class Screen> Screen* emailStep(LoginScreenDesktop* login, const QString& email) {
        // The caller's Screen type decides which screen counts as reached; an address that leads
        // elsewhere makes waitFor return nullptr after its 5 s.
        type(login->emailField(), email);
        click(login->nextButton());
        return waitFor<Screen>();
    }
    // The stack as it stood when the loading screen came on top: it may give way to the shell
    // between two polls.
    std::shared_ptr<QStringList> stackAtLoading() {
        // Shared between the caller and the connected lambda, so the caller keeps reading the list
        // that the signal handler fills after this returns.
        auto seen = std::make_shared<QStringList>();
        connect(root(), &Navigator::changed, this, [this, seen] {
            // Only the first moment the loading screen is on top is kept; later changes, such as
            // the shell replacing it, leave the list alone, and the signal catches a state that
            // QTRY polling could miss.
            if (seen->isEmpty() && topName(root()) == QStringLiteral("LoadingScreenDesktop"))
                *seen = pageNames(root());
        });
        return seen;
    }
    // Signed out, the personal e-mail step, then "Forgot Password?".
    ResetPasswordOneDesktop* resetFirstStep() {
        auto* password = emailStep<B2CLoginScreenDesktop>(startSignedOut(), demo().email);
        if (!password)
            return nullptr;
        click(password->forgotPasswordLink());
        return waitFor<ResetPasswordOneDesktop>();
    }
    // The answer that ends the sign-in road with the key pair comes late.
    void lateKeyPair(bool institutional) {
        // keyPairAnswer, given the road, gives the path of the answer that ends the sign-in and
        // that answer.
        auto [path, answer] = keyPairAnswer(institutional);
        // The 400 ms delay leaves the spinner showing long enough for a test to press Back before
        // the key pair arrives.
        m_backend->setOverride(path, answer.after(400));
    }
    VerticalNavigationBarScreenDesktop* waitForShell() {
        // Twice the usual wait, since the shell comes only after the loading screen has done its
        // work.
        return waitFor<VerticalNavigationBarScreenDesktop>(10000);
    }
    // E-mail step then the personal password, up to the main shell.
    VerticalNavigationBarScreenDesktop* signInPersonal(LoginScreenDesktop* login) {
        auto* password = emailStep<B2CLoginScreenDesktop>(login, demo().email);
        if (!password)
            return nullptr;
        type(password->passwordField(), demo().password);
        click(password->nextButton());
        return waitForShell();
    }
    VerticalNavigationBarScreenDesktop* signInInstitutional(LoginScreenDesktop* login) {
        auto* credentials = emailStep<B2BLoginScreenDesktop>(login, uni().email);
        if (!credentials)
            return nullptr;
        type(credentials->userIdField(), uni().idpUserId);
        type(credentials->passwordField(), uni().idpPassword);
        click(credentials->nextButton());
        return waitForShell();
    }
    // The dialog of the "Log out" of the Profile tab's header.
    QDialog* openSignOutFromProfile(VerticalNavigationBarScreenDesktop* shell) {
        // Tab 3 is the Profile tab in every test here.
        shell->selectTab(3);
        ProfileScreenDesktop* profile = nullptr;
        // Searched among all the shell's descendants, as the profile sits inside the tab's own
        // navigator rather than on the root stack.
        [&] { QTRY_VERIFY((profile = shell->findChild<ProfileScreenDesktop*>()) != nullptr); }();
        if (!profile)
            return nullptr;
        click(profile->appBar()->logoutLink());
        QDialog* dialog = nullptr;
        [&] {
            // Found by object name under the root navigator; both checks share one lambda so a
            // failure of either leaves dialog null or returns early, and the caller's QVERIFY
            // stops the test.
            QTRY_VERIFY((dialog = root()->findChild<QDialog*>(QStringLiteral("signOutDialog"))) != nullptr);
            QTRY_VERIFY(dialog->isVisible());
        }();
        return dialog;
    }
    // The "Log out" of the Profile tab's header, answered with Yes or No.
    void logOutFromProfile(VerticalNavigationBarScreenDesktop* shell, bool yes) {
        QDialog* dialog = openSignOutFromProfile(shell);
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("question"))->text(),
                 QStringLiteral("Do You Want To Logout?"));
        auto* answer =
            dialog->findChild<TapButton*>(yes ? QStringLiteral("yesButton") : QStringLiteral("noButton"));
        QVERIFY(answer);
        // The buttons keep their size inside the dialog's own small window.
        QTRY_VERIFY(answer->isVisible());
        // The button's size is a share of the main window, not of the dialog: with 1280×800 that
        // is qRound(102.4) = 102 by qRound(36.0) = 36.
        QCOMPARE(answer->size(),
                 QSize(qRound(0.08 * root()->window()->width()), qRound(0.045 * root()->window()->height())));
        // The whole button lies inside the dialog's rectangle, so the small dialog window clips
        // none of it.
        QVERIFY(dialog->rect().contains(answer->geometry()));
        answer->tap();
    }

private Q_SLOTS:
    void initTestCase() {
        // Process-wide settings made once for the run: the shell's version check is turned off,
        // the stored record adapters are registered, and the record store is rooted in the test
        // home's Documents folder.
        VerticalNavigationBarScreenDesktop::setVersionCheckEnabled(false);
        registerStoredRecordAdapters();
        vorn::VornX::initInDocuments((TestEnvironment::home() + QStringLiteral("/Documents")).toStdString());
        // Started online whatever the machine says.
        ConnectivityProvider::setMonitorFactory([] {
            // Every monitor the connectivity holder asks for is a fake preset to online, so no
            // test depends on the machine's network.
            auto monitor = std::make_unique<FakeNetworkMonitor>();
            monitor->presetOnline(true);
            return monitor;
        });
    }
    void init() {
        // With no preferences file the application starts with no stored user, and each test
        // begins at the e-mail step.
        QFile::remove(CustomSharedPreference::filePath());
        // The key pair is cleared with the file so nothing of the previous test's session survives
        // in memory.
        SessionKeyPair::clear(); // the pair kept came from the file removed
        // A fresh in-memory secret store per test, so secrets stored by one test are never read by
        // the next.
        SecretStore::setShared(std::make_shared<MemorySecretStore>());
        // Cached answers of earlier tests are removed so each test's requests reach the backend
        // double.
        QDir(ResponseCache::shared()->directory()).removeRecursively();
        // The languages are the tests' own, whatever the machine's are.
        L10n::setPreferredLanguagesSource([] { return QStringList{QStringLiteral("en-US")}; });
        AppLocalizations::setCurrent(std::make_unique<AppLocalizationsEn>());
        // A new backend double for each test, with its own recorded requests and accounts; QVERIFY
        // stops the test if it cannot start.
        m_backend = std::make_unique<BackendDouble>();
        QVERIFY(m_backend->start());
        // BackendFrame sends its requests under this root, which points them at the double just
        // started.
        BackendFrame::setApiRoot(m_backend->apiRoot());
        m_toasts = std::make_unique<QSignalSpy>(NoticeChannel::instance(), &NoticeChannel::posted);
    }
    void cleanup() {
        // The application goes first, while the record store is still open and the backend double
        // still running.
        m_app.reset();
        // Boxes any test opened directly, and those the application opened, are closed before the
        // next test's init.
        vorn::Vorn().closeAll();
        m_backend.reset();
        m_toasts.reset();
        // SignOut and the tab-root wait are put back after the tests that replace the sign-out
        // steps or shorten the wait to 200 or 300 ms, so neither carries into the next test.
        SignOut::reset();
        TabRootReload::setWaitForTesting(0);
        // Some tests switch to French or to a changing language source; English is pinned again
        // for the next test.
        L10n::setPreferredLanguagesSource([] { return QStringList{QStringLiteral("en-US")}; });
        AppLocalizations::setCurrent(std::make_unique<AppLocalizationsEn>());
    }

    // --- The sign-in roads -------------------------------------------------------------------

    void personalRoadOpensTheLoadingScreenAboveTheSignInScreens() {
        LoginScreenDesktop* login = startSignedOut();
        QVERIFY(login);
        auto* password = emailStep<B2CLoginScreenDesktop>(login, demo().email);
        QVERIFY(password);
        QCOMPARE(password->email(), demo().email);
        // Mended: the password starts masked; the eye reveals it.
        QCOMPARE(password->passwordField()->lineEdit()->echoMode(), QLineEdit::Password);
        QVERIFY(password->eye()->showsHidden());
        click(password->eye());
        QCOMPARE(password->passwordField()->lineEdit()->echoMode(), QLineEdit::Normal);
        click(password->eye());
        type(password->passwordField(), demo().password);
        m_backend->clearRequests();
        // Listening starts before Next so the first moment the loading screen is on top is
        // recorded.
        const auto atLoading = stackAtLoading();
        click(password->nextButton());
        // On the personal road the loading screen is pushed above both sign-in screens, which stay
        // beneath it.
        QTRY_COMPARE(*atLoading,
                     (QStringList{"LoginScreenDesktop", "B2CLoginScreenDesktop", "LoadingScreenDesktop"}));
        // The account's identity and its numeric id, as a string, are in the preferences before
        // the shell is awaited.
        QCOMPARE(stored(QStringLiteral("userIdentity")), std::optional<QString>(demo().identity));
        QCOMPARE(stored(QStringLiteral("userID")), std::optional<QString>(QString::number(demo().id)));
        QVERIFY(waitForShell());
    }

    void wrongPasswordShowsTheToastAndStays() {
        LoginScreenDesktop* login = startSignedOut();
        auto* password = emailStep<B2CLoginScreenDesktop>(login, demo().email);
        QVERIFY(password);
        type(password->passwordField(), QStringLiteral("wrong"));
        click(password->nextButton());
        // The wrong password is answered with the toast; the spinner must then give way to Next
        // again and the screen stay on top.
        QTRY_VERIFY(toasts().contains(QStringLiteral("Incorrect Password")));
        QTRY_VERIFY(!spinnerShown(password));
        QCOMPARE(top<B2CLoginScreenDesktop>(), password);
        // A failed sign-in stores no identity, so the next start would still open the e-mail step.
        QVERIFY(!stored(QStringLiteral("userIdentity")));
    }

    void institutionalRoadReplacesTheCredentialsScreen() {
        LoginScreenDesktop* login = startSignedOut();
        auto* credentials = emailStep<B2BLoginScreenDesktop>(login, uni().email);
        QVERIFY(credentials);
        // Reached through the e-mail step, the credentials screen's Next is enabled from the
        // start, unlike the screen reached by name below.
        QVERIFY(credentials->nextButton()->isEnabled());
        QCOMPARE(credentials->passwordField()->lineEdit()->echoMode(), QLineEdit::Password);
        type(credentials->userIdField(), uni().idpUserId);
        type(credentials->passwordField(), uni().idpPassword);
        const auto atLoading = stackAtLoading();
        click(credentials->nextButton());
        // On the institutional road the loading screen replaces the credentials screen, so only
        // the e-mail step lies beneath it.
        QTRY_COMPARE(*atLoading, (QStringList{"LoginScreenDesktop", "LoadingScreenDesktop"}));
        // The credentials went to the identity provider, the SAML form to the backend.
        QVERIFY(apiPaths().contains(QStringLiteral("saml/acs")));
        QCOMPARE(stored(QStringLiteral("userIdentity")), std::optional<QString>(uni().identity));
        QVERIFY(waitForShell());
    }

    void wrongInstitutionalPasswordShowsTheToast() {
        LoginScreenDesktop* login = startSignedOut();
        auto* credentials = emailStep<B2BLoginScreenDesktop>(login, uni().email);
        QVERIFY(credentials);
        type(credentials->userIdField(), uni().idpUserId);
        type(credentials->passwordField(), QStringLiteral("nope"));
        click(credentials->nextButton());
        // A refused identity-provider login leaves the credentials screen on top with its toast.
        QTRY_VERIFY(toasts().contains(QStringLiteral("Incorrect User ID & Password")));
        QCOMPARE(top<B2BLoginScreenDesktop>(), credentials);
    }

    void credentialsScreenWithoutEmailStepCannotSend() {
        // Mended: reached by its name with no auth-state address, Next is disabled and nothing goes out.
        startSignedOut();
        // Pushed by route name, so the screen has no address from the e-mail step; the test
        // expects a B2BLoginScreenDesktop on top.
        root()->pushNamed(QStringLiteral("b2cLoginScreenDesktop"));
        auto* credentials = waitFor<B2BLoginScreenDesktop>();
        QVERIFY(credentials);
        QVERIFY(!credentials->nextButton()->isEnabled());
        type(credentials->userIdField(), uni().idpUserId);
        type(credentials->passwordField(), uni().idpPassword);
        // Only requests made from here on count, so the check below sees just what next() sends.
        m_backend->idp()->clearRequests();
        // next() is called directly because a click on the disabled button would do nothing; this
        // checks that the screen itself refuses to send.
        credentials->next();
        // 100 ms gives any request time to reach the identity-provider double before its list is
        // read.
        QTest::qWait(100);
        QVERIFY(m_backend->idp()->requests().isEmpty());
        QCOMPARE(top<B2BLoginScreenDesktop>(), credentials);
    }

    void unknownAddressOpensTheWrongEmailScreen() {
        LoginScreenDesktop* login = startSignedOut();
        type(login->emailField(), QStringLiteral("nobody@tamsel.example"));
        click(login->nextButton());
        auto* wrong = waitFor<WrongEmailDesktop>();
        QVERIFY(wrong);
        // The label may hold zero-width spaces (U+200B) as break points; they are stripped so the
        // comparison sees the address as typed.
        QCOMPARE(wrong->addressLabel()->text().remove(QChar(0x200B)),
                 QStringLiteral("nobody@tamsel.example"));
        QVERIFY(wrong->addressLabel()->isVisibleTo(wrong));
        click(wrong->registerButton());
        // The register button pushes the sign-up screen over this one; popping it shows the same
        // WrongEmailDesktop instance again.
        QTRY_COMPARE(topName(root()), QStringLiteral("SignupScreenDesktop"));
        root()->pop();
        QTRY_COMPARE(top<WrongEmailDesktop>(), wrong);
        // Back leaves the wrong-address screen and returns to the very same e-mail step.
        click(wrong->backButton());
        QTRY_COMPARE(top<LoginScreenDesktop>(), login);
        // By its route name it shows no address.
        root()->pushNamed(QStringLiteral("WrongEmailDesktop"));
        // The named route builds a new screen, distinct from the first, with no address at all.
        auto* named = waitFor<WrongEmailDesktop>();
        QVERIFY(named && named != wrong);
        QVERIFY(!named->email());
        // With no address, the address label is hidden.
        QVERIFY(!named->addressLabel()->isVisibleTo(named));
    }

    void anUnknownAddressIsShownWhole_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("oneLine");
        QTest::newRow("short") << "zoe@tamsel.fr" << true;
        // Too long for one line within the fields' share of the width, so it must wrap.
        QTest::newRow("twice the share") << "someone.with.a.long.address@university-example.example" << false;
        // 15 characters × 12 plus the 16 of the domain part: a 196-character address that wraps
        // over several lines.
        QTest::newRow("two hundred characters")
            << QStringLiteral("verylongaddress").repeated(12) + QStringLiteral("@unknown.example") << false;
    }
    // The address is shown whole within the fields' width, with " e-mail" beside it inside the
    // column: on one line when it fits there, else wrapped at that width.
    void anUnknownAddressIsShownWhole() {
        QFETCH(QString, address);
        QFETCH(bool, oneLine);
        startSignedOut();
        // Built directly with the address, so the layout is tested without a backend lookup.
        auto* wrong = new WrongEmailDesktop(address);
        root()->push(wrong);
        QTRY_VERIFY(wrong->isVisible());
        // Pending layout requests are handled before sizes are read.
        QCoreApplication::processEvents();
        QLabel* label = wrong->addressLabel();
        // The fields' share is a quarter of the window: 0.25 × 1280 = 320 before px.
        const int fields = SizedWidget::px(0.25 * wrong->window()->width());
        QVERIFY(label->width() <= fields);
        QVERIFY2(labelOverflow(label).isEmpty(), qPrintable(labelOverflow(label)));
        // A height below two line spacings means the address fits on one line; the row's flag says
        // which to expect.
        QCOMPARE(label->height() < 2 * label->fontMetrics().lineSpacing(), oneLine);
        // A wrapped address fills the share, in as few lines as it can.
        if (!oneLine)
            QCOMPARE(label->width(), label->maximumWidth());
        QLabel* word = nullptr;
        // The " e-mail" word is found by its text; the last match is kept.
        for (auto* each : wrong->findChildren<QLabel*>())
            if (each->text() == QLatin1String(" e-mail"))
                word = each;
        QVERIFY(word);
        // Its right edge may not pass the address label's left edge plus the fields' share, so the
        // word stays in the column.
        QVERIFY(word->mapTo(wrong, QPoint(word->width(), 0)).x() <=
                label->mapTo(wrong, QPoint(0, 0)).x() + fields);
    }

    void emailFieldValidatesAsTyped_data() {
        QTest::addColumn<bool>("french");
        QTest::addColumn<QString>("empty");
        QTest::newRow("English") << false << "Enter Email";
        QTest::newRow("French") << true << QStringLiteral("Entrer l'e-mail");
    }
    void emailFieldValidatesAsTyped() {
        QFETCH(bool, french);
        QFETCH(QString, empty);
        LoginScreenDesktop* login = startSignedOut();
        if (french) {
            // The frame takes the system's language at its start; a screen built now is French.
            AppLocalizations::setCurrent(std::make_unique<AppLocalizationsFr>());
            login = new LoginScreenDesktop();
            root()->push(login);
        }
        QCOMPARE(login->emailField()->lineEdit()->placeholderText(),
                 french ? QStringLiteral("Entrer l'adresse e-mail") : QStringLiteral("Enter email address"));
        m_backend->clearRequests();
        // Next with an empty field shows the empty-field message in the screen's language.
        click(login->nextButton());
        QCOMPARE(login->emailField()->errorText(), empty);
        QTest::keyClicks(login->emailField()->lineEdit(), QStringLiteral("a@b"));
        QCOMPARE(login->emailField()->errorText(), QStringLiteral("Enter a valid email address"));
        QTest::keyClicks(login->emailField()->lineEdit(), QStringLiteral(".org"));
        QVERIFY(!login->emailField()->hasError());
        // None of these validations may send anything to the backend.
        QVERIFY(apiPaths().isEmpty());
    }

    // A change of the system's languages while the application runs rebuilds the screens in the
    // localisation it resolves to; the filter rows follow the first system language alone.
    void aChangeOfTheSystemLanguageRebuildsTheScreens_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("languages");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("changed");
        QTest::newRow("e-mail step, French") << "email" << QStringList{"fr-FR"} << "Enter email address"
                                             << "Entrer l'adresse e-mail";
        QTest::newRow("a message under a field, French")
            << "emailMessage" << QStringList{"fr-FR"} << "Enter Email"
            << "Entrer l'e-mail";
        QTest::newRow("personal password, French (Canada)")
            << "password" << QStringList{"fr-CA"} << "Please enter your |Password"
            << "Veuillez entrer votre |Mot de passe";
        QTest::newRow("no connection, French") << "offline" << QStringList{"fr-FR"} << "Connecting..."
                                               << "De liaison...";
        QTest::newRow("home filter row, French") << "homeFilter" << QStringList{"fr-FR"} << "Book|Article|All"
                                                 << "Livre|Article|Toute";
        QTest::newRow("home filter row, German then French")
            << "homeFilter" << QStringList{"de-DE", "fr-FR"} << "Book|Article|All"
            << "Book|Article|All";
        QTest::newRow("compact e-mail step, French")
            << "compactEmail" << QStringList{"fr-FR"} << "Log in|Next"
            << "Connexion|Suivant";
        QTest::newRow("compact sign-out dialog open, French")
            << "signOutDialog" << QStringList{"fr-FR"} << "Do You Want To Logout?|Yes|No"
            << "Voulez-vous vous déconnecter?|Oui|Non";
        QTest::newRow("new reading list dialog, typed title stays, French")
            << "newList" << QStringList{"fr-FR"} << "No Books|Art"
            << "Aucun livre|Art";
        QTest::newRow("reading list without books, French")
            << "listText" << QStringList{"fr-FR"} << "No book found"
            << "Aucun livre trouvé";
    }
    void aChangeOfTheSystemLanguageRebuildsTheScreens() {
        QFETCH(QString, screen);
        QFETCH(QStringList, languages);
        QFETCH(QString, english);
        QFETCH(QString, changed);
        // Shared with the source lambda, so assigning a new list here changes what L10n reads at
        // the next locale change.
        auto preferred = std::make_shared<QStringList>(QStringList{"en-US"});
        L10n::setPreferredLanguagesSource([preferred] { return *preferred; }); // cleanup pins en-US again
        LoginScreenDesktop* login = startSignedOut();
        QVERIFY(login);
        // Per screen, gives the texts under test, joined with "|" where there are several, so one
        // comparison covers them all.
        std::function<QString()> texts;
        if (screen == QLatin1String("email")) {
            texts = [login] { return login->emailField()->lineEdit()->placeholderText(); };
        } else if (screen == QLatin1String("emailMessage")) {
            // Next on the empty field puts the message under it, which is then checked in both
            // languages.
            click(login->nextButton());
            texts = [login] { return login->emailField()->errorText(); };
        } else if (screen == QLatin1String("password")) {
            auto* password = new B2CLoginScreenDesktop(demo().email);
            root()->push(password);
            texts = [password] {
                QStringList prompt;
                // Keeps only the prompt labels, in either language, in the order findChildren
                // returns them.
                for (QLabel* label : password->findChildren<QLabel*>())
                    if (label->text().startsWith(QStringLiteral("Please")) ||
                        label->text().startsWith(QStringLiteral("Veuillez")) ||
                        label->text() == QLatin1String("Password") ||
                        label->text() == QLatin1String("Mot de passe"))
                        prompt << label->text();
                return prompt.join(QLatin1Char('|'));
            };
        } else if (screen == QLatin1String("offline")) {
            auto* offline = new NoInternetScreenDesktop();
            root()->push(offline);
            texts = [offline] { return offline->headingLabel()->text(); };
        } else if (screen == QLatin1String("homeFilter")) {
            auto* page = new QWidget();
            // The filter row sits on a bare page pushed onto the root stack.
            auto* row = new DesktopHomeCustomButtons(page);
            root()->push(page);
            texts = [row] {
                return QStringList{row->button(0)->text(), row->button(1)->text(), row->button(2)->text()}
                    .join(QLatin1Char('|'));
            };
        } else if (screen == QLatin1String("signOutDialog")) {
            const QSize window = root()->window()->size();
            // The compact sign-out popup opens over the e-mail step and stays open during both
            // changes.
            SignOutEntry::showExitPopup(login, window.height(), window.width(), SignOutEntry::Kind::Compact);
            QDialog* dialog = nullptr;
            QTRY_VERIFY((dialog = root()->findChild<QDialog*>(QStringLiteral("signOutDialog"))) != nullptr);
            texts = [dialog] {
                return dialog->findChild<QLabel*>(QStringLiteral("question"))->text() + QLatin1Char('|') +
                       dialog->findChild<TapButton*>(QStringLiteral("yesButton"))->text() + QLatin1Char('|') +
                       dialog->findChild<TapButton*>(QStringLiteral("noButton"))->text();
            };
        } else if (screen == QLatin1String("newList")) {
            auto* page = new QWidget();
            root()->push(page);
            auto* box = new ReadingListDesktopAlertBox(page);
            // The typed title "Art" must survive the rebuild unchanged while the label around it
            // changes language.
            box->nameField()->setText(QStringLiteral("Art"));
            texts = [box] {
                return box->noBooksLabel()->text() + QLatin1Char('|') + box->nameField()->text();
            };
        } else if (screen == QLatin1String("listText")) {
            auto* cell = new CustomReadingListText();
            root()->push(cell);
            texts = [cell] { return cell->text(); };
        } else {
            // Any other screen value is the compact e-mail step, pushed by route and found by
            // object name inside the page.
            root()->pushNamed(QStringLiteral("SignInScreen"));
            auto* signIn =
                root()->currentPage()->findChild<CompactAccountPage*>(QStringLiteral("SignInComponent"));
            QVERIFY(signIn);
            texts = [signIn] {
                return signIn->heading()->text() + QLatin1Char('|') +
                       signIn->findChild<TapButton*>(QStringLiteral("nextButton"))->text();
            };
        }
        // Before any change every screen reads in English, the language source still giving en-US.
        QCOMPARE(texts(), english);
        // The system's languages change while the application runs.
        QEvent change(QEvent::LocaleChange);
        *preferred = languages;
        // The list is assigned first, then the locale-change event goes to the application so the
        // screens are rebuilt from it.
        QCoreApplication::sendEvent(qApp, &change);
        QTRY_COMPARE(texts(), changed);
        *preferred = QStringList{"en-GB"};
        QCoreApplication::sendEvent(qApp, &change);
        QTRY_COMPARE(texts(), english);
        // An open sign-out dialog is closed so it does not outlive the test.
        if (auto* dialog = root()->findChild<QDialog*>(QStringLiteral("signOutDialog")))
            dialog->reject();
    }

    void aReplyAfterTheScreenClosedMovesNothing() {
        // Mended: the screen is gone when the answer comes; nothing moves, the toast still shows.
        LoginScreenDesktop* login = startSignedOut();
        auto* password = emailStep<B2CLoginScreenDesktop>(login, demo().email);
        QVERIFY(password);
        type(password->passwordField(), QStringLiteral("wrong"));
        // The login answer comes 300 ms late as HTTP 200 with an error status, long enough to
        // press Back while the spinner shows.
        m_backend->setOverride(QStringLiteral("login"),
                               DoubleAnswer::json(200, R"({"status":"error"})").after(300));
        click(password->nextButton());
        QVERIFY(spinnerShown(password));
        // Back closes the password screen while its request is still pending.
        click(password->backButton());
        QTRY_COMPARE(top<LoginScreenDesktop>(), login);
        QTRY_VERIFY(toasts().contains(QStringLiteral("Incorrect Password")));
        // The late error still posts its toast, but nothing is pushed onto the stack: only the
        // e-mail step remains.
        QCOMPARE(pageNames(root()), QStringList{"LoginScreenDesktop"});
    }

    // A sign-in that the backend accepts after the user went back stores nothing: a stored key
    // pair always comes with the loading screen, or the next start would skip the sign-in with
    // nothing of the user loaded now.
    void aSignInAcceptedAfterBackStoresNothing_data() {
        QTest::addColumn<bool>("institutional");
        QTest::newRow("personal") << false;
        QTest::newRow("institutional") << true;
    }
    void aSignInAcceptedAfterBackStoresNothing() {
        QFETCH(bool, institutional);
        LoginScreenDesktop* login = startSignedOut();
        // Filled by either road, so the shared checks below work for both screens.
        QWidget* screen = nullptr;
        FormButton* back = nullptr;
        if (institutional) {
            auto* credentials = emailStep<B2BLoginScreenDesktop>(login, uni().email);
            QVERIFY(credentials);
            type(credentials->userIdField(), uni().idpUserId);
            type(credentials->passwordField(), uni().idpPassword);
            lateKeyPair(institutional);
            click(credentials->nextButton());
            screen = credentials;
            back = credentials->backButton();
        } else {
            auto* password = emailStep<B2CLoginScreenDesktop>(login, demo().email);
            QVERIFY(password);
            type(password->passwordField(), demo().password);
            lateKeyPair(institutional);
            click(password->nextButton());
            screen = password;
            back = password->backButton();
        }
        QVERIFY(spinnerShown(screen));
        click(back);
        QTRY_COMPARE(top<LoginScreenDesktop>(), login);
        // The answer has come and been handled.
        QTRY_VERIFY_WITH_TIMEOUT(!providers()->get<LoginProvider>()->loader, 5000);
        QTest::qWait(50);
        QCOMPARE(pageNames(root()), QStringList{"LoginScreenDesktop"});
        // No sign-in key is kept, so the next start does not skip the sign-in, and the session
        // heartbeat never started.
        QCOMPARE(storedSignInKeys(), QStringList());
        QVERIFY(!providers()->get<SessionDurationProvider>()->isHeartbeatRunning());
    }

    // --- Password reset ----------------------------------------------------------------------

    void resetFromTheForgottenPasswordLinkBackToTheEmailStep() {
        auto* one = resetFirstStep();
        QVERIFY(one);
        // Next on the empty field shows the message and opens nothing.
        click(one->nextButton());
        QCOMPARE(one->emailField()->errorText(), QStringLiteral("Enter Email"));
        type(one->emailField(), demo().email);
        click(one->nextButton());
        auto* two = waitFor<ResetPasswordTwoDesktop>();
        QVERIFY(two);
        QCOMPARE(two->email(), std::optional<QString>(demo().email));
        // "or try again" goes back to the address, still typed; Next asks again.
        click(two->tryAgainLink());
        QTRY_COMPARE(top<ResetPasswordOneDesktop>(), one);
        QCOMPARE(one->emailField()->text(), demo().email);
        click(one->nextButton());
        two = waitFor<ResetPasswordTwoDesktop>();
        QVERIFY(two);
        click(two->okayButton());
        // Okay opens the code screen in place of the reset message screen, as the stack below
        // shows.
        auto* code = waitFor<VerificationCodeDesktopScreen>();
        QVERIFY(code);
        QCOMPARE(pageNames(root()),
                 (QStringList{"LoginScreenDesktop", "B2CLoginScreenDesktop", "ResetPasswordOneDesktop",
                              "VerificationCodeDesktopScreen"}));
        // Seven digits are one short of the eight the screen asks, so the message shows and the
        // screen stays.
        type(code->codeField(), QStringLiteral("1234567"));
        click(code->nextButton());
        QCOMPARE(code->codeField()->errorText(), QStringLiteral("Your code is less than 8 digits"));
        // lastResetCode is the code the backend double issued for this address.
        type(code->codeField(), m_backend->lastResetCode);
        click(code->nextButton());
        auto* three = waitFor<ResetPasswordThreeScreenDesktop>();
        QVERIFY(three);
        QCOMPARE(three->passwordField()->lineEdit()->echoMode(), QLineEdit::Password);
        // keyClicks appends, so "short" is checked as typed; type below puts the full new password
        // in.
        QTest::keyClicks(three->passwordField()->lineEdit(), QStringLiteral("short"));
        QCOMPARE(three->passwordField()->errorText(),
                 QStringLiteral("Password should be greater than 8 digits"));
        type(three->passwordField(), QStringLiteral("NewSecret9"));
        click(three->nextButton());
        QTRY_VERIFY(toasts().contains(QStringLiteral("Password changed successfully! Kindly Login Again")));
        // A fresh e-mail step is pushed on top after the success toast; the screens below it stay
        // on the stack.
        QTRY_COMPARE(pageNames(root()), (QStringList{"LoginScreenDesktop", "B2CLoginScreenDesktop",
                                                     "ResetPasswordOneDesktop", "LoginScreenDesktop"}));
        // The double's account for the address now holds the new password.
        QCOMPARE(m_backend->userByEmail(demo().email)->password, QStringLiteral("NewSecret9"));
    }

    // A text that fits the column in one line but wraps at its own width (a quarter of the window)
    // must not take its second line from the field and buttons below it.
    void aWrappedTextLeavesTheFieldWhole() {
        auto* one = resetFirstStep();
        QVERIFY(one);
        QLabel* text = nullptr;
        for (QLabel* label : one->findChildren<QLabel*>()) {
            // The wrapping bold label is the reset screen's heading text; if several match, the
            // last one found is kept.
            if (label->wordWrap() && label->font().bold())
                text = label;
        }
        QVERIFY(text);
        const QFontMetrics metrics(text->font());
        QString words = QStringLiteral("and");
        // "and" grows by " word" until its one-line width passes the label's maximum width by more
        // than an average character, so it must wrap at that width.
        while (metrics.horizontalAdvance(words) <= text->maximumWidth() + metrics.averageCharWidth())
            words += QStringLiteral(" word");
        // Still narrower than the column, so a layout using the column's width would give it a
        // single line.
        QVERIFY(metrics.horizontalAdvance(words) < text->parentWidget()->width());
        text->setText(words);
        // The smaller window forces a new layout with the long text in place.
        m_app->resize(1280, 720);
        QTRY_COMPARE(one->emailField()->height(), one->emailField()->sizeHint().height());
        // The label is as tall as its wrapped text needs at its width, its second line included.
        QCOMPARE(text->height(), text->heightForWidth(text->width()));
        // The label's bottom stays above the e-mail field, so the second line does not overlap it.
        QVERIFY(text->geometry().bottom() < one->emailField()->geometry().top());
        const auto* slot = one->findChild<QStackedWidget*>(QStringLiteral("spinnerSlot"));
        // The spinner's slot keeps its own height, so Next below is not squeezed either.
        QCOMPARE(slot->height(), slot->sizeHint().height());
    }

    // "Next" shares its place with the spinner, taller than the buttons in a laptop-sized window;
    // it stands level with "Back" all the same.
    void backAndNextStandLevel_data() {
        QTest::addColumn<int>("screen");
        QTest::newRow("password") << 0;
        QTest::newRow("institution credentials") << 1;
        QTest::newRow("reset") << 2;
        QTest::newRow("sign-up") << 3;
    }
    void backAndNextStandLevel() {
        QFETCH(int, screen);
        QWidget* page = nullptr;
        if (screen == 0)
            page = emailStep<B2CLoginScreenDesktop>(startSignedOut(), demo().email);
        else if (screen == 1)
            page = emailStep<B2BLoginScreenDesktop>(startSignedOut(), uni().email);
        else if (screen == 2)
            page = resetFirstStep();
        else
            page = openSignUp();
        QVERIFY(page);
        // A laptop-sized window in which the spinner is taller than the buttons.
        m_app->resize(1280, 720);
        auto* back = page->findChild<FormButton*>(QStringLiteral("backButton"));
        auto* next =
            page->findChild<QStackedWidget*>(QStringLiteral("spinnerSlot"))->findChild<FormButton*>();
        QVERIFY(back && next);
        // Back's height is a share of the window: 0.061 × 720 = 43.92 before px.
        QTRY_COMPARE(back->height(), SizedWidget::px(0.061 * 720));
        // Next keeps a button's height under 50 px rather than taking the taller spinner slot's.
        QVERIFY(next->height() < 50);
        // rowLevelMismatch gives a description of how the two buttons differ in level; empty means
        // they stand level.
        const QString mismatch = rowLevelMismatch(page, back, next);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // The logo is a fifth of its picture's size in a laptop-sized window: drawn straight from the
    // large picture, the thin letters of its second line fall between the sampled pixels.
    void theLogoKeepsItsSmallLettersInASmallWindow() {
        // A standalone window, without the application, holds only the logo.
        QWidget window;
        window.resize(1280, 720);
        auto* logo = new CustomAppLogoDesktop(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The logo's height is 0.055 × 720 = 39.6 before px.
        QTRY_COMPARE(logo->height(), SizedWidget::px(0.055 * 720));
        QImage drawn(logo->size(), QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        // Rendered onto a transparent image so only the logo's own pixels carry alpha.
        logo->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
        // The reference is the picture scaled smoothly to the logo's exact size.
        const QImage expected = QImage(AppPaths::asset(QStringLiteral("assets/images/Logo.png")))
                                    .scaled(logo->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        int astray = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                astray += qAbs(qAlpha(drawn.pixel(x, y)) - qAlpha(expected.pixel(x, y))) > 64;
        QVERIFY2(astray == 0, qPrintable(QString::number(astray) + " pixels astray"));
    }

    void aRefusedCodeKeepsTheNewPasswordScreen() {
        startSignedOut();
        // Set after the start so the new-password screen pushed below is built in French.
        AppLocalizations::setCurrent(std::make_unique<AppLocalizationsFr>());
        // The code "00000000" with the demo address; the test expects the backend to refuse it.
        root()->push(new ResetPasswordThreeScreenDesktop(QStringLiteral("00000000"), demo().email));
        auto* three = waitFor<ResetPasswordThreeScreenDesktop>();
        QVERIFY(three);
        type(three->passwordField(), QStringLiteral("NewSecret9"));
        click(three->nextButton());
        QTRY_VERIFY(toasts().contains(QStringLiteral("Quelque chose s'est mal passé")));
        QTRY_VERIFY(!spinnerShown(three));
        QCOMPARE(top<ResetPasswordThreeScreenDesktop>(), three);
        // The refused screen keeps the typed password, and the account's stored password is
        // unchanged.
        QCOMPARE(three->passwordField()->text(), QStringLiteral("NewSecret9"));
        QCOMPARE(m_backend->userByEmail(demo().email)->password, demo().password);
    }

    // --- Sign-up -----------------------------------------------------------------------------

    SignupScreenDesktop* openSignUp() {
        startSignedOut();
        // The chooser is reached by route name, then its sign-up button opens the form.
        root()->pushNamed(QStringLiteral("onBoardScreenDesktop"));
        auto* chooser = waitFor<OnBoardScreenDesktop>();
        if (!chooser)
            return nullptr;
        click(chooser->signUpButton());
        return waitFor<SignupScreenDesktop>();
    }
    void fillSignUp(SignupScreenDesktop* s, const QString& email) {
        // The trailing blank in the first name is kept as typed, which the request check below
        // relies on.
        type(s->firstNameField(), QStringLiteral("Awa "));
        type(s->lastNameField(), QStringLiteral("Ndiaye"));
        type(s->emailField(), email);
        type(s->phoneField(), QStringLiteral("+221 77 123 45 67"));
        // The same one-letter password in both fields, so they match.
        type(s->passwordField(), QStringLiteral("x"));
        type(s->confirmPasswordField(), QStringLiteral("x"));
    }

    void signUpRegistersAndOpensTheEmailStep() {
        SignupScreenDesktop* signUp = openSignUp();
        QVERIFY(signUp);
        QCOMPARE(signUp->passwordField()->lineEdit()->echoMode(), QLineEdit::Password);
        fillSignUp(signUp, QStringLiteral("awa@tamsel.example"));
        // Ticking the box directly sets the terms as accepted before Next.
        signUp->termsBox()->setChecked(true);
        click(signUp->nextButton());
        QTRY_VERIFY(toasts().contains(QStringLiteral("Register Successfully")));
        // After registering, a new e-mail step is pushed above the chooser rather than popping
        // back.
        QTRY_COMPARE(pageNames(root()),
                     (QStringList{"LoginScreenDesktop", "OnBoardScreenDesktop", "LoginScreenDesktop"}));
        // The last request the double recorded is the registration.
        const RecordedRequest request = m_backend->lastRequest();
        // The name is the first name, one blank and the last name, as typed.
        QCOMPARE(request.queryValue(QStringLiteral("username")), QStringLiteral("Awa  Ndiaye"));
        QCOMPARE(request.queryValue(QStringLiteral("phone")), QStringLiteral("+221 77 123 45 67"));
        // Registration does not sign in.
        QVERIFY(!stored(QStringLiteral("userIdentity")));
    }

    void signUpFailures_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("toast");
        QTest::newRow("all fields empty, terms unticked: only the messages") << 0 << QString();
        QTest::newRow("terms unticked") << 1 << "Please Accept the terms of use";
        QTest::newRow("address already registered") << 2 << "Failed";
        QTest::newRow("mended: no connection") << 3 << "Failed";
    }
    void signUpFailures() {
        QFETCH(int, kind);
        QFETCH(QString, toast);
        SignupScreenDesktop* signUp = openSignUp();
        QVERIFY(signUp);
        // Kinds 1 to 3 fill the form; kind 2 uses the demo address, which is already registered.
        if (kind > 0)
            fillSignUp(signUp, kind == 2 ? demo().email : QStringLiteral("new@tamsel.example"));
        // Kinds 2 and 3 tick the terms, so only they reach the backend.
        if (kind >= 2)
            signUp->termsBox()->setChecked(true);
        if (kind == 3)
            m_backend->setOverride(QStringLiteral("register"), DoubleAnswer::of(DoubleAnswer::Mode::Reset));
        // Only this submission's requests are counted below.
        m_backend->clearRequests();
        click(signUp->nextButton());
        if (kind == 0) {
            // Kind 0 leaves every field empty, and each shows its own message.
            QCOMPARE(signUp->firstNameField()->errorText(), QStringLiteral("Enter First Name"));
            QCOMPARE(signUp->lastNameField()->errorText(), QStringLiteral("Enter Last Name"));
            QCOMPARE(signUp->emailField()->errorText(), QStringLiteral("Enter Email"));
            QCOMPARE(signUp->phoneField()->errorText(), QStringLiteral("Enter Phone Number"));
            QCOMPARE(signUp->passwordField()->errorText(), QStringLiteral("Enter Password"));
            QCOMPARE(signUp->confirmPasswordField()->errorText(), QStringLiteral("Enter confirm Password"));
        }
        // Kinds with a toast wait for it; kind 0 must post none.
        if (!toast.isEmpty())
            QTRY_VERIFY(toasts().contains(toast));
        else
            QVERIFY(toasts().isEmpty());
        QTRY_VERIFY(!spinnerShown(signUp));
        QCOMPARE(top<SignupScreenDesktop>(), signUp);
        // The network layer may send a reset GET once more.
        QCOMPARE(apiPaths().filter(QStringLiteral("register")).isEmpty(), kind < 2);
        // A failed sign-up keeps what was typed in the fields.
        if (kind > 0)
            QCOMPARE(signUp->firstNameField()->text(), QStringLiteral("Awa "));
    }

    void onboardingButtonsBothStartTheEmailStep() {
        startSignedOut();
        root()->pushNamed(QStringLiteral("onBoardScreenDesktop"));
        auto* chooser = waitFor<OnBoardScreenDesktop>();
        QVERIFY(chooser);
        // Both chooser buttons push the e-mail step; the pop returns to the same chooser for the
        // second button.
        click(chooser->personalButton());
        QTRY_COMPARE(topName(root()), QStringLiteral("LoginScreenDesktop"));
        root()->pop();
        QTRY_COMPARE(top<OnBoardScreenDesktop>(), chooser);
        click(chooser->institutionButton());
        QTRY_COMPARE(topName(root()), QStringLiteral("LoginScreenDesktop"));
    }

    // --- Profile -----------------------------------------------------------------------------

    void profileFallbacks_data() {
        QTest::addColumn<bool>("record");
        QTest::addColumn<bool>("french");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        QTest::newRow("no record") << false << false << "Unknown"
                                   << "E-mail";
        QTest::newRow("no record, French") << false << true << "Inconnu"
                                           << "E-mail";
        QTest::newRow("name null, e-mail set") << true << false << "Unknown"
                                               << "someone@x.example";
    }
    void profileFallbacks() {
        QFETCH(bool, record);
        QFETCH(bool, french);
        QFETCH(QString, name);
        QFETCH(QString, email);
        startSignedOut();
        if (french)
            AppLocalizations::setCurrent(std::make_unique<AppLocalizationsFr>());
        if (record) {
            // A record with an e-mail and no name, so only the name falls back.
            UserDataModel user;
            user.oEmail = "someone@x.example";
            providers()->get<UserDataProvider>()->userDataModel = user;
        }
        auto* profile = new ProfileScreenDesktop();
        root()->push(profile);
        // Without a name the fallback text shows; without a record the e-mail label shows its
        // placeholder.
        QTRY_COMPARE(profile->nameLabel()->text(), name);
        // Zero-width spaces are stripped before the e-mail label's text is compared.
        QCOMPARE(profile->emailLabel()->text().remove(QChar(0x200B)), email);
        // The analytics row follows the language in force when the profile was built.
        QCOMPARE(profile->analyticsRow()->textLabel()->text(), french ? "analytique" : "Analytics");
    }

    // A long name and address wrap within the personal panel, all of them shown, and leave the
    // university books beside it their share of the width.
    void aLongNameAndAddressWrapOnTheProfile() {
        startSignedOut();
        UserDataModel user;
        // A name and an address far wider than the personal panel.
        user.oName = "Maximiliana Konstantinopoulou-Oyelaran Wolfeschlegelsteinhausenbergerdorff and "
                     "Collaborators of the Tamsel Library, Faculty of Public Health";
        user.oEmail = "maximiliana.konstantinopoulou-oyelaran.wolfeschlegelsteinhausenbergerdorff@"
                      "university-of-very-long-names.example";
        providers()->get<UserDataProvider>()->userDataModel = user;
        auto* profile = new ProfileScreenDesktop();
        root()->push(profile);
        QTRY_VERIFY(profile->isVisible());
        QCoreApplication::processEvents();
        // labelOverflow gives a description of any part of a label's text not shown; empty means
        // all of it is visible.
        QVERIFY2(labelOverflow(profile->nameLabel()).isEmpty(),
                 qPrintable(labelOverflow(profile->nameLabel())));
        QVERIFY2(labelOverflow(profile->emailLabel()).isEmpty(),
                 qPrintable(labelOverflow(profile->emailLabel())));
        auto* universities = profile->findChild<UNIListProfileDesktop*>();
        QVERIFY(universities);
        // The university list keeps at least a quarter of the profile's width beside the panel.
        QVERIFY2(universities->width() >= profile->width() / 4,
                 qPrintable(QString::number(universities->width())));
    }

    void accentTextsReadOverThePictures_data() {
        QTest::addColumn<bool>("signUp");
        QTest::addColumn<bool>("dark");
        QTest::newRow("profile, light") << false << false;
        QTest::newRow("profile, dark") << false << true;
        QTest::newRow("sign-up, light") << true << false;
        QTest::newRow("sign-up, dark") << true << true;
    }
    // The accent texts keep a contrast of at least 2.5:1 with whatever lies behind them, the page's
    // picture included, on both themes (the light profile panel's own tint gives about 3:1).
    void accentTextsReadOverThePictures() {
        QFETCH(bool, signUp);
        QFETCH(bool, dark);
        QWidget* page = nullptr;
        QList<QWidget*> texts;
        if (signUp) {
            SignupScreenDesktop* screen = openSignUp();
            QVERIFY(screen);
            page = screen;
            // On sign-up the accent text checked is the back button's.
            texts << screen->backButton();
        } else {
            startSignedOut();
            auto* profile = new ProfileScreenDesktop();
            root()->push(profile);
            page = profile;
            texts << profile->appBar()->titleLabel();
            for (QLabel* label : profile->findChildren<QLabel*>())
                if (label->text() == QLatin1String("Display Name") || label->text() == QLatin1String("Email"))
                    texts << label;
            // The title and the "Display Name" and "Email" labels: three texts in all.
            QCOMPARE(texts.size(), 3);
        }
        // The theme is switched after the page exists, so the page is checked as it is redrawn.
        providers()->get<DarkThemeProvider>()->setDarkTheme(dark);
        // The theme's cross-fade is over.
        QTRY_VERIFY(m_app->themeApp()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly).isEmpty());
        QTRY_VERIFY(page->isVisible());
        QCoreApplication::processEvents();
        QWidget* window = page->window();
        for (QWidget* text : texts) {
            const QString name = text->metaObject()->className();
            // What lies behind the text, within a button's border.
            auto* hidden = new QGraphicsOpacityEffect(text);
            hidden->setOpacity(0);
            text->setGraphicsEffect(hidden);
            // Inset by 3 px on each side to stay within a button's border.
            const QRect area = QRect(text->mapTo(window, QPoint(0, 0)), text->size()).adjusted(3, 3, -3, -3);
            // The accent colour against every background pixel; the worst ratio must be 2.5 or
            // more.
            const double worst = lowestContrast(window->grab(area).toImage(), QColor(Styles::accent));
            QVERIFY2(worst >= 2.5, qPrintable(QStringLiteral("%1: %2").arg(name).arg(worst)));
        }
    }

    void profileRowsHoverAndOpen() {
        startSignedOut();
        auto* profile = new ProfileScreenDesktop();
        root()->push(profile);
        auto* user = providers()->get<UserDataProvider>();
        QEvent enter(QEvent::Enter);
        // Enter on the analytics icon sets the holder's analytics flag, and Leave clears it.
        QCoreApplication::sendEvent(profile->analyticsRow()->iconLabel(), &enter);
        QVERIFY(user->analytics);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(profile->analyticsRow()->iconLabel(), &leave);
        QVERIFY(!user->analytics);
        // The analytics icon does nothing; its label starts the statistics sign-in in the browser
        // (which cannot be opened here: the user is told and stays).
        QList<QUrl> opened;
        // The opener records each URL and returns false, as if no browser could be opened.
        AnalyticsSignInEntry::setBrowserOpenerForTesting([&opened](const QUrl& url) {
            opened << url;
            return false;
        });
        LogCapture log;
        // A click on the icon opens nothing and leaves the profile on top.
        click(profile->analyticsRow()->iconLabel());
        QCOMPARE(top<ProfileScreenDesktop>(), profile);
        QVERIFY(opened.isEmpty());
        click(profile->analyticsRow()->textLabel());
        QTRY_COMPARE(opened.size(), 1);
        // The label's click asks the opener for the authorisation page.
        QCOMPARE(opened[0].path(), QStringLiteral("/o/oauth2/auth"));
        // A browser that cannot be opened is reported in the log, and the user stays on the
        // profile.
        QTRY_VERIFY(
            log.contains(QStringLiteral("An error occurred during authorization. Please try again.")));
        QCOMPARE(top<ProfileScreenDesktop>(), profile);
        // The opener is put back so no later test uses this one.
        AnalyticsSignInEntry::setBrowserOpenerForTesting({});
    }

    void profileTabWaitEndsWithoutReturn_data() {
        QTest::addColumn<bool>("covered");
        QTest::newRow("mended: covered during the wait") << true;
        QTest::newRow("mended: loaded during the wait") << false;
    }
    void profileTabWaitEndsWithoutReturn() {
        // The 3 s return to the splash is cancelled when the profile stops being visible, and its
        // conditions are checked again when it ends.
        QFETCH(bool, covered);
        // A 300 ms wait instead of the 3 s the test's comment names.
        TabRootReload::setWaitForTesting(300);
        startSignedOut();
        auto* shell = new VerticalNavigationBarScreenDesktop();
        // The shell replaces the e-mail step at the root of the stack.
        root()->pushReplacement(shell, {});
        shell->selectTab(3);
        QTRY_VERIFY(shell->findChild<ProfileScreenDesktop*>());
        // 100 ms into the wait, one of the two conditions changes.
        QTest::qWait(100);
        if (covered)
            qobject_cast<Navigator*>(shell->currentPage())->pushNamed(QStringLiteral("AboutScreen"));
        else
            providers()->get<RecommendationProvider>()->recommendationList.emplace();
        // 600 ms is twice the wait: long enough for a return, had one been started.
        QTest::qWait(600);
        QCOMPARE(topName(root()), QStringLiteral("VerticalNavigationBarScreenDesktop"));
    }

    void profileTabReturnsToTheSplashAfterItsWait() {
        // With a 200 ms wait and no recommendations the return happens.
        TabRootReload::setWaitForTesting(200);
        startSignedOut();
        auto* shell = new VerticalNavigationBarScreenDesktop();
        root()->pushReplacement(shell, {});
        shell->selectTab(3);
        // The splash, finding no signed-in user, opens the e-mail step again.
        QTRY_COMPARE(topName(root()), QStringLiteral("LoginScreenDesktop"));
    }

    // --- Sign-out ----------------------------------------------------------------------------

    void noKeepsEverything() {
        VerticalNavigationBarScreenDesktop* shell = signInPersonal(startSignedOut());
        QVERIFY(shell);
        auto* session = providers()->get<SessionDurationProvider>();
        // The heartbeat runs once signed in; "No" in the dialog must leave it running.
        QTRY_VERIFY(session->isHeartbeatRunning());
        logOutFromProfile(shell, false);
        QTest::qWait(100);
        QVERIFY(session->isHeartbeatRunning());
        QCOMPARE(top<VerticalNavigationBarScreenDesktop>(), shell);
        // The stored identity is kept after "No".
        QCOMPARE(stored(QStringLiteral("userIdentity")), std::optional<QString>(demo().identity));
    }

    // Each sign-out dialog is rounded on screen (the window takes the shape, radius 14) and sized as
    // its bar asks: the desktop ones a quarter of the window's width by 15.5 % of its height, the
    // compact one 12 % of the screen's height.
    void signOutDialogsAreRoundedAndSized_data() {
        QTest::addColumn<int>("kind");
        // A width share of 0 means the dialog's width is not checked, being set by its content.
        QTest::addColumn<qreal>("widthShare"); // 0: as its content asks
        QTest::addColumn<qreal>("heightShare");
        QTest::newRow("desktop header") << int(SignOutEntry::Kind::DesktopHeader) << 0.25 << 0.155;
        QTest::newRow("reading-list bar") << int(SignOutEntry::Kind::ReadingListBar) << 0.25 << 0.155;
        QTest::newRow("compact bar") << int(SignOutEntry::Kind::Compact) << 0.0 << 0.12;
    }
    void signOutDialogsAreRoundedAndSized() {
        QFETCH(int, kind);
        QFETCH(qreal, widthShare);
        QFETCH(qreal, heightShare);
        LoginScreenDesktop* login = startSignedOut();
        QVERIFY(login);
        const QSize window = root()->window()->size();
        // The dialog is opened with the window's height and width for each bar's kind.
        SignOutEntry::showExitPopup(login, window.height(), window.width(), SignOutEntry::Kind(kind));
        QDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = root()->findChild<QDialog*>(QStringLiteral("signOutDialog"))) != nullptr);
        QTRY_VERIFY(dialog->isVisible());
        // With an 800 px tall window: 0.155 × 800 = 124 for the desktop kinds and 0.12 × 800 = 96
        // for the compact one, before px; the width of the first two is 0.25 × 1280 = 320.
        QCOMPARE(dialog->height(), SizedWidget::px(heightShare * window.height()));
        if (widthShare > 0)
            QCOMPARE(dialog->width(), SizedWidget::px(widthShare * window.width()));
        // The buttons and the question fit inside.
        for (QWidget* part : dialog->findChildren<QWidget*>())
            if (part->isVisible())
                QVERIFY2(dialog->rect().contains(QRect(part->mapTo(dialog, QPoint(0, 0)), part->size())),
                         qPrintable(part->objectName()));
        const QRegion shape = dialog->mask();
        // The window takes its shape from a mask, which must exist.
        QVERIFY(!shape.isEmpty());
        const int w = dialog->width();
        const int h = dialog->height();
        // Points 1 px in from each corner lie outside the rounded shape.
        for (const QPoint& corner : {QPoint(1, 1), QPoint(w - 2, 1), QPoint(1, h - 2), QPoint(w - 2, h - 2)})
            QVERIFY2(!shape.contains(corner),
                     qPrintable(QStringLiteral("%1,%2").arg(corner.x()).arg(corner.y())));
        // Points 6 or 7 px in from the corners and the midpoints of the top and left edges lie
        // inside it.
        for (const QPoint& inside : {QPoint(6, 6), QPoint(w / 2, 0), QPoint(0, h / 2), QPoint(w - 7, h - 7)})
            QVERIFY2(shape.contains(inside),
                     qPrintable(QStringLiteral("%1,%2").arg(inside.x()).arg(inside.y())));
        // Closed as "No" would be, so the dialog does not outlive the test.
        dialog->reject();
    }

    // A click outside the dialog closes it like "No" and does nothing else: neither the press nor
    // the release reaches the tab or the row under the pointer (a popup passes the press that
    // closed it on by default).
    void aClickOutsideTheSignOutDialogOnlyDismissesIt_data() {
        QTest::addColumn<int>("target");            // 0 the Home tab, 1 the terms row
        QTest::addColumn<bool>("throughTheWindow"); // as the window system sends it, or to the widget
        QTest::newRow("on the Home tab") << 0 << false;
        QTest::newRow("on the terms-of-use row") << 1 << false;
        QTest::newRow("on the window where the Home tab lies") << 0 << true;
    }
    void aClickOutsideTheSignOutDialogOnlyDismissesIt() {
        QFETCH(int, target);
        QFETCH(bool, throughTheWindow);
        VerticalNavigationBarScreenDesktop* shell = signInPersonal(startSignedOut());
        QVERIFY(shell);
        QTRY_VERIFY(providers()->get<SessionDurationProvider>()->isHeartbeatRunning());
        QDialog* dialog = openSignOutFromProfile(shell);
        QVERIFY(dialog);
        // The dialog may be deleted when it closes; the guarded pointer becomes null rather than
        // dangling.
        QPointer<QDialog> watched(dialog);
        auto* profile = shell->findChild<ProfileScreenDesktop*>();
        // The Home tab of the rail, or the profile's terms row, both outside the dialog.
        QWidget* under = target == 0 ? static_cast<QWidget*>(shell->rail()->tab(0)) : profile->termsRow();
        QVERIFY(under && under->isVisible());
        auto* tabNavigator = Navigator::of(profile);
        // Tab depth and root stack are noted before the click, to be compared after it.
        const int tabDepth = tabNavigator->depth();
        const QStringList stack = pageNames(root());
        const QPoint point = under->rect().center();
        const QPoint global = under->mapToGlobal(point);
        // The click point must lie outside the dialog, or it would be a click inside it.
        QVERIFY(!dialog->geometry().contains(global));
        // The presses the window hears: the click's own, and the press replayed after the popup
        // closed, on a platform that replays it.
        PressCount windowPresses;
        // Through the window the press and release go to the QWindow, as the window system would
        // deliver them, and the counter sees each press there.
        if (throughTheWindow) {
            QWindow* window = root()->window()->windowHandle();
            window->installEventFilter(&windowPresses);
            const QPoint inWindow = window->mapFromGlobal(global);
            QTest::mousePress(window, Qt::LeftButton, {}, inWindow);
            QTest::mouseRelease(window, Qt::LeftButton, {}, inWindow);
        } else {
            QTest::mousePress(under, Qt::LeftButton, {}, point);
            QTest::mouseRelease(under, Qt::LeftButton, {}, point);
        }
        // Either the dialog was deleted or it is hidden.
        QTRY_VERIFY(!watched || !watched->isVisible());
        QTest::qWait(100);
        // Fewer than two presses means the press was not replayed, so this row proves nothing and
        // is skipped.
        if (throughTheWindow && windowPresses.presses < 2)
            QSKIP("this platform does not replay the press that closed a popup: nothing could reach the tab");
        // The Profile tab stays selected, no page was pushed on either stack, and the user stays
        // signed in.
        QCOMPARE(shell->selectedIndex(), 3);
        QCOMPARE(tabNavigator->depth(), tabDepth);
        QCOMPARE(pageNames(root()), stack);
        QVERIFY(stored(QStringLiteral("userIdentity")));
        QVERIFY(providers()->get<SessionDurationProvider>()->isHeartbeatRunning());
        // The next click reaches the tab as usual.
        click(shell->rail()->tab(0));
        QTRY_COMPARE(shell->selectedIndex(), 0);
    }

    void yesRunsTheStepsInOrderAndLeavesOnlyTheSignInScreen() {
        VerticalNavigationBarScreenDesktop* shell = signInPersonal(startSignedOut());
        QVERIFY(shell);
        QStringList calls;
        std::vector<SignOut::Step> steps;
        // Each default step is wrapped to record its name before running the original, so the
        // order of the calls can be compared.
        for (SignOut::Step step : SignOut::defaults()) {
            auto run = step.run;
            const QString name = step.name;
            // calls is captured by reference; it lives until the test ends, after the sign-out is
            // done.
            step.run = [&calls, run, name](Providers& p, QString identity) -> QCoro::Task<> {
                calls << name;
                co_await run(p, identity);
            };
            steps.push_back(step);
        }
        // The wrapped steps replace the defaults; cleanup resets SignOut afterwards.
        SignOut::replace(steps);
        logOutFromProfile(shell, true);
        QTRY_COMPARE(pageNames(root()), QStringList{"LoginScreenDesktop"});
        // The steps run in this order, each awaited before the next starts.
        QCOMPARE(calls, (QStringList{"credentials", "heartbeat", "universityList", "responseCache", "exports",
                                     "bookshelfDatabase", "tamsel_summaries", "profileDatabase", "holders"}));
        QVERIFY(!stored(QStringLiteral("userIdentity")));
        // After "Yes" the stored identity is gone, the heartbeat stopped and only the e-mail step
        // remains.
        QVERIFY(!providers()->get<SessionDurationProvider>()->isHeartbeatRunning());
    }

    void theReadingListBarSignsOutFullyToTheChooser() {
        // Mended: its "Log out" runs the whole clean-up too, then leaves the sign-in chooser alone.
        VerticalNavigationBarScreenDesktop* shell = signInPersonal(startSignedOut());
        QVERIFY(shell);
        QTRY_VERIFY(providers()->get<SessionDurationProvider>()->isHeartbeatRunning());
        auto* page = new QWidget();
        // The bar sits on a bare page pushed onto the root stack above the shell.
        auto* bar = new BackAndThemeAppBar(page);
        root()->push(page);
        QTRY_VERIFY(bar->logoutLink()->isVisible());
        click(bar->logoutLink());
        QDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = root()->findChild<QDialog*>(QStringLiteral("signOutDialog"))) != nullptr);
        // tap() answers "Yes" on the bar's dialog.
        dialog->findChild<TapButton*>(QStringLiteral("yesButton"))->tap();
        // Only the chooser is left on the stack after this sign-out.
        QTRY_COMPARE(pageNames(root()), QStringList{"OnBoardScreenDesktop"});
        QVERIFY(!stored(QStringLiteral("userIdentity")));
        QVERIFY(!stored(QStringLiteral("userCredential")));
        QVERIFY(!providers()->get<SessionDurationProvider>()->isHeartbeatRunning());
        // The personal login model is cleared with the stored identity and credential.
        QVERIFY(!providers()->get<LoginProvider>()->_b2cLoginModel);
    }

    void theNextUserFindsNothingOfTheFirst() {
        // The first user has a favourite, a download, reading lists, a stored book and a summary.
        m_backend->addAnnotation(demo().id, QStringLiteral("bookmarking"), QString(), QString(), {103});
        m_backend->addDownload(demo().id, 104);
        VerticalNavigationBarScreenDesktop* shell = signInPersonal(startSignedOut());
        QVERIFY(shell);
        {
            // A book and a summary are put into their boxes directly and the boxes closed, as if
            // the application had stored them.
            auto books = vorn::Vorn().openBox<BookInfo>("bookshelfDatabase");
            auto book = std::make_shared<BookInfo>();
            book->id = "104";
            books->put(vorn::Key("104"), book);
            books->close();
            auto summaries = vorn::Vorn().openBox<SummaryInfo>("tamsel_summaries");
            summaries->add(std::make_shared<SummaryInfo>());
            summaries->close();
        }
        // The favourites are loaded once the shell is up; the download, the login model and the
        // cached university list are there too.
        QTRY_VERIFY(!providers()->get<FavoriteItemProvider>()->_favoriteItemList.empty());
        QVERIFY(!providers()->get<DownloadItemProvider>()->downloadItems.empty());
        QVERIFY(providers()->get<LoginProvider>()->_b2cLoginModel);
        QVERIFY(ResponseCache::shared()->lookup(UniversityService::cacheKey(demo().identity)));
        // The first user's favourites list (annotations with the owner's id) is in the cache folder.
        const QString favouritesKey = demo().identity + QLatin1Char('|') + QString::number(demo().id);
        QTRY_VERIFY(ResponseCache::shared()->lookup(favouritesKey));
        const QDir cacheFolder(ResponseCache::shared()->directory());
        // The names of the cache files written for the first user, to check their absence after
        // sign-out.
        const QStringList cachedForTheFirst = cacheFolder.entryList(QDir::Files);
        QVERIFY(cachedForTheFirst.contains(ResponseCache::fileNameFor(favouritesKey)));

        logOutFromProfile(shell, true);
        auto* login = waitFor<LoginScreenDesktop>();
        QVERIFY(login);
        QCOMPARE(pageNames(root()), QStringList{"LoginScreenDesktop"});
        // Nothing the first user's requests cached is left in the folder.
        for (const QString& name : cacheFolder.entryList(QDir::Files))
            QVERIFY2(!cachedForTheFirst.contains(name), qPrintable(name));
        // The second user signs in by the institutional road from the same e-mail step.
        shell = signInInstitutional(login);
        QVERIFY(shell);
        QTRY_VERIFY(providers()->get<SessionDurationProvider>()->isHeartbeatRunning());

        // Nothing of the first user in any holder...
        auto* user = providers()->get<UserDataProvider>();
        QVERIFY(user->userDataModel);
        // The user record is the second user's, from that user's address.
        QCOMPARE(QString::fromStdString(user->userDataModel->oEmail.value_or("")), uni().email);
        QVERIFY(providers()->get<FavoriteItemProvider>()->_favoriteItemList.empty());
        QVERIFY(providers()->get<FavoriteItemProvider>()->favoriteBookList.empty());
        QVERIFY(providers()->get<FavoriteItemProvider>()->favoriteArticleList.empty());
        QVERIFY(providers()->get<DownloadItemProvider>()->downloadItems.empty());
        const auto& lists = providers()->get<ReadingListProvider>()->_geUserReadingListModel;
        // Reading lists either do not exist or hold none named "Exam revision".
        QVERIFY(!lists ||
                QString::fromStdString(lists->toJson().dump()).indexOf(QStringLiteral("Exam revision")) < 0);
        QVERIFY(!providers()->get<LoginProvider>()->_b2cLoginModel);
        QCOMPARE(stored(QStringLiteral("userIdentity")), std::optional<QString>(uni().identity));
        // ... nor in any box or the cached university list.
        QCOMPARE(vorn::Vorn().openBox<BookInfo>("bookshelfDatabase")->length(), std::size_t(0));
        QCOMPARE(vorn::Vorn().openBox<SummaryInfo>("tamsel_summaries")->length(), std::size_t(0));
        auto profiles = vorn::Vorn().openBox<ProfileInfoModel>("profileDatabase");
        // The profile box holds one record, the second user's.
        QCOMPARE(profiles->length(), std::size_t(1));
        QCOMPARE(profiles->values().toList().front()->email, uni().email.toStdString());
        QVERIFY(!ResponseCache::shared()->lookup(UniversityService::cacheKey(demo().identity)));
        // Neither the first user's university list nor favourites are in the response cache.
        QVERIFY(!ResponseCache::shared()->lookup(favouritesKey));
    }
};

// The moc output is included after this line because AccountScreensTest, a Q_OBJECT class, is
// declared in this .cpp.
TDL_TEST_MAIN(AccountScreensTest)
#include "tst_AccountScreens.moc"
