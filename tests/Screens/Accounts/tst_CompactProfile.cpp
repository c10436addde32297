/*
 * Checks the compact profile and the screens reached from it against the backend double: loading
 * and when it reloads the start, placeholders and localized titles, which rows react to taps, the
 * e-mail and password card screen, top picks and the click event they log, the full sign-out and
 * the named routes of the edit forms. Each test gets a fresh ProfileFixture from init, online with
 * recommendations and the user record loaded. Cleanup drops it, resets the sign-out steps, closes
 * the local store and sets English again, so a French test or replaced steps cannot reach the next
 * test.
 */
#include "Components/CustomAppBar.h"
#include "Components/CustomBookShelfAppBar.h"
#include "Components/CustomTextField.h"
#include "Components/IconTap.h"
#include "Components/ShowBooksWidget.h"
#include "Components/TapArea.h"
#include "Components/TapButton.h"
#include "Desktop/Accounts/EditProfileScreenDesktop.h"
#include "Desktop/Accounts/ProfileScreenDesktop.h"
#include "Model/Stored/StoredRecordAdapters.h"
#include "ProfileFixture.h"
#include "Providers/SignOut.h"
#include "Providers/TopPicksProvider.h"
#include "Routes/AppRoutes.h"
#include "Routes/RouteGenerator.h"
#include "Screens/Accounts/EditProfileComponents.h"
#include "Screens/Accounts/EditProfileScreen.h"
#include "Screens/Accounts/ProfileComponents.h"
#include "Screens/Accounts/ProfileScreen.h"
#include "Screens/Accounts/ShowEmailPasswordComponent.h"
#include "Screens/Accounts/UpdateCard.h"
#include "Screens/Accounts/UpdateEmail.h"
#include "Screens/Accounts/UpdatePassword.h"
#include "Screens/Book/BookPageComponents.h"
#include "Screens/Home/ViewAll.h"
#include "Screens/Home/ViewAllWidget.h"
#include "Shared/PlaceholderPage.h"
#include "TestEnvironment.h"
#include "UsageEventsCapture.h"
#include "Utils/AnalyticsEvents.h"
#include "Utils/UsageEvents.h"
#include "l10n/AppLocalizations.h"
#include "l10n/AppLocalizationsEn.h"
#include "l10n/AppLocalizationsFr.h"
#include "store/VornImpl.h"
#include "store/VornX.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>

// The compact profile, its e-mail and password card, its sign-out and the static edit forms.
class CompactProfileTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ProfileFixture> f;

    Navigator* tab() const { return f->tab; }
    UserDataProvider* user() const { return f->providers.get<UserDataProvider>(); }
    // Pushes a new profile and waits up to three seconds for its spinner to end; the lambda lets
    // the QTRY macro's bare return on failure compile inside a function that returns a pointer.
    ProfileComponents* openProfile() {
        auto* profile = new ProfileScreen();
        tab()->push(profile, {QStringLiteral("ProfileScreen"), {}});
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!profile->components()->isLoading(), 3000); }();
        return profile->components();
    }

private Q_SLOTS:
    void initTestCase() {
        ProfileFixture::useFakeNetwork();
        registerStoredRecordAdapters();
        // The local store lives in the Documents folder under the test home, set up once for all
        // tests.
        vorn::VornX::initInDocuments((TestEnvironment::home() + QStringLiteral("/Documents")).toStdString());
    }
    void init() {
        AppLocalizations::setCurrent(std::make_unique<AppLocalizationsEn>());
        f = std::make_unique<ProfileFixture>();
        QVERIFY(f->startProfile());
    }
    void cleanup() {
        f.reset();
        // compactLogOutIsTheFullSignOut replaces the steps with recording ones, which must not
        // stay for later tests.
        SignOut::reset();
        vorn::Vorn().closeAll();
        AppLocalizations::setCurrent(std::make_unique<AppLocalizationsEn>());
    }

    void spinnerUntilFirstFullyVisible() {
        auto* profile = new ProfileScreen();
        // Loading from the moment the screen is built.
        QVERIFY(profile->components()->isLoading());
        // Under another screen it is not visible: it keeps loading.
        tab()->push(profile, {QStringLiteral("ProfileScreen"), {}});
        // A second page pushed above keeps the profile from being fully visible.
        tab()->pushNamed(QStringLiteral("Above"));
        QTest::qWait(100);
        QVERIFY(profile->components()->isLoading());
        tab()->pop();
        // Popping the page above makes the profile fully visible, and only then does it load and
        // show the account.
        QTRY_VERIFY(!profile->components()->isLoading());
        QCOMPARE(profile->components()->nameLabel()->text(), BackendDouble::demoAccount().name);
        QCOMPARE(profile->components()->emailLabel()->text(), BackendDouble::demoAccount().email);
    }

    void fullyVisibleOnlineWithoutRecommendationsReloads_data() {
        QTest::addColumn<bool>("online");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<bool>("reloads");
        // The start is sent again only when online and the recommendations were never loaded.
        QTest::newRow("online, never loaded") << true << false << true;
        QTest::newRow("online, loaded") << true << true << false;
        QTest::newRow("offline, never loaded") << false << false << false;
    }
    void fullyVisibleOnlineWithoutRecommendationsReloads() {
        QFETCH(bool, online);
        QFETCH(bool, loaded);
        QFETCH(bool, reloads);
        // Clearing the list makes it count as never loaded.
        if (!loaded)
            f->providers.get<RecommendationProvider>()->recommendationList.reset();
        // Called for its side effect only: the next line expects FakeNetworkMonitor::current to
        // exist afterwards.
        f->providers.get<ConnectivityProvider>();
        QVERIFY(FakeNetworkMonitor::current);
        FakeNetworkMonitor::current->setOnline(online);
        QStringList rootTops;
        // Records the name of each page that reaches the top of the root navigator, to see whether
        // the loading screen was pushed.
        connect(f->root, &Navigator::changed, this,
                [this, &rootTops] { rootTops << f->root->currentPage()->objectName(); });
        auto* profile = new ProfileScreen();
        tab()->push(profile, {QStringLiteral("ProfileScreen"), {}});
        // At once, without a wait; and the profile leaves its spinner in every case.
        QTRY_VERIFY_WITH_TIMEOUT(reloads ? !rootTops.isEmpty() : !profile->components()->isLoading(), 1000);
        if (reloads)
            QCOMPARE(rootTops.first(), QStringLiteral("LoadingScreen"));
        QTest::qWait(50);
        // After a further 50 ms, the root has changed in the reload row and has not changed in the
        // others.
        QCOMPARE(rootTops.isEmpty(), !reloads);
        // The lambda holds rootTops by reference and must not outlive it.
        disconnect(f->root, &Navigator::changed, this, nullptr);
    }

    void placeholdersOfAMissingRecord_data() {
        QTest::addColumn<bool>("french");
        QTest::addColumn<bool>("record");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        // Both languages show "E-mail" as the e-mail placeholder; only the name placeholder is
        // translated.
        QTest::newRow("no record, English") << false << false << "Unknown"
                                            << "E-mail";
        QTest::newRow("no record, French") << true << false << "Inconnu"
                                           << "E-mail";
        QTest::newRow("record without name and e-mail, French") << true << true << "Inconnu"
                                                                << "E-mail";
    }
    void placeholdersOfAMissingRecord() {
        QFETCH(bool, french);
        QFETCH(bool, record);
        QFETCH(QString, name);
        QFETCH(QString, email);
        if (french)
            AppLocalizations::setCurrent(std::make_unique<AppLocalizationsFr>());
        // No record at all; the row with a record adds an empty one, which falls back to the same
        // placeholders.
        user()->userDataModel.reset();
        if (record)
            user()->userDataModel.emplace();
        ProfileComponents* profile = openProfile();
        QCOMPARE(profile->nameLabel()->text(), name);
        QCOMPARE(profile->emailLabel()->text(), email);
        QCOMPARE(profile->appBar()->titleLabel()->text(),
                 french ? QStringLiteral("Profil") : QStringLiteral("Profile"));
    }

    void rowsReactWhereTheyShould_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("opens");
        // The terms text opens its screen and the terms icon does not; the analytics icon opens
        // nothing; the about row opens its screen.
        QTest::newRow("terms label") << "termsLabel"
                                     << "TermsOfUseScreen";
        QTest::newRow("terms icon") << "termsIcon"
                                    << "";
        QTest::newRow("analytics icon") << "analyticsIcon"
                                        << "";
        QTest::newRow("about icon") << "aboutIcon"
                                    << "AboutScreen";
    }
    void rowsReactWhereTheyShould() {
        QFETCH(QString, target);
        QFETCH(QString, opens);
        ProfileComponents* profile = openProfile();
        QWidget* widget = target == "termsLabel"      ? profile->termsLabel()
                          : target == "termsIcon"     ? profile->termsIcon()
                          : target == "analyticsIcon" ? profile->analyticsIcon()
                                                      : profile->aboutRow();
        const int before = f->root->depth();
        if (target == "aboutIcon")
            QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(4, widget->height() / 2));
        else
            ProfileFixture::click(widget);
        // Lets a queued navigation run before the depth is checked.
        QCoreApplication::processEvents();
        if (opens.isEmpty()) {
            QCOMPARE(f->root->depth(), before);
            // Besides the stack depth, nothing was recorded in the fixture's opened list.
            QCOMPARE(f->opened.size(), 0);
            return;
        }
        QCOMPARE(f->root->depth(), before + 1);
        QCOMPARE(f->root->routes().last().name, opens);
    }

    void cardScreenShowsTheAddressAndTheSameHiddenPassword() {
        ProfileComponents* profile = openProfile();
        ProfileFixture::click(profile->editButton());
        auto* cards = f->top<ShowEmailPasswordComponent>(tab());
        QVERIFY(cards);
        QCOMPARE(cards->emailCard()->titleLabel()->text(), QStringLiteral("E-mail"));
        QCOMPARE(cards->emailCard()->valueLabel()->text(), BackendDouble::demoAccount().email);
        // The password card shows a fixed row of stars, the same whatever the password.
        QCOMPARE(cards->passwordCard()->valueLabel()->text(), QStringLiteral("* * * * * * * * * * * "));
        // Only the action label reacts.
        ProfileFixture::click(cards->passwordCard()->valueLabel());
        ProfileFixture::click(cards->emailCard()->titleLabel());
        QCOMPARE(f->top<ShowEmailPasswordComponent>(tab()), cards);
        cards->passwordCard()->action()->tap();
        QVERIFY(f->top<UpdatePassword>(tab()));
        tab()->pop();
        cards->emailCard()->action()->tap();
        QVERIFY(f->top<UpdateEmail>(tab()));
        // The card follows the account holder.
        tab()->pop();
        // The record is changed directly, and setLoader(false) is what makes the card read it
        // again.
        user()->userDataModel->oEmail = "changed@tamsel.example";
        user()->setLoader(false);
        QCOMPARE(cards->emailCard()->valueLabel()->text(), QStringLiteral("changed@tamsel.example"));
        cards->appBar()->backButton()->click();
        // Back from the card screen leaves the profile on top of the tab.
        QCOMPARE(ProfileFixture::pageNames(tab()), (QStringList{"Tab", "ProfileScreen"}));
    }

    void emptyTopPicksKeepTheirHeadingAndViewAll() {
        ProfileComponents* profile = openProfile();
        // Never loaded: an empty row under the heading.
        QVERIFY(profile->topPicksHeading()->isVisible());
        QCOMPARE(profile->topPicksHeading()->titleLabel()->text(), QStringLiteral("Top Picks"));
        // No cards, but the heading stays and still opens the full list.
        QCOMPARE(profile->topPickCards().size(), 0);
        profile->topPicksHeading()->tap();
        auto* list = qobject_cast<ViewAll*>(f->root->currentPage());
        QVERIFY(list);
        // The full list opens for top picks, not for recommendations.
        QVERIFY(!list->showRecommendations());
    }

    void topPickOpensItsPageThenLogsItsClick() {
        // Lets usage events be recorded for this test.
        enableEvents();
        ProfileComponents* profile = openProfile();
        auto* topPicks = f->providers.get<TopPicksProvider>();
        QVERIFY(awaitTask(topPicks->getTopPickBooks()));
        QVERIFY(topPicks->count() > 1);
        // Emitted by hand so the profile builds its cards from the loaded picks; one card per
        // pick.
        Q_EMIT topPicks->notified();
        const QList<TapArea*> cards = profile->topPickCards();
        QCOMPARE(std::size_t(cards.size()), topPicks->count());

        // The second card, index 1, so a page built from index 0 would fail the comparisons.
        ProfileFixture::click(cards[1]);
        auto* page = qobject_cast<BookPageComponents*>(f->root->currentPage());
        QVERIFY(page);
        QCOMPARE(page->fields().bookTitle, topPicks->getBookTitle(1));
        QCOMPARE(page->fields().bookId, topPicks->getBookId(1));
        QCOMPARE(page->fields().link, topPicks->getLink(1));
        QCOMPARE(page->fields().sampleLink, QString());
        QVERIFY(page->fields().showFavourite && page->fields().testFavourite);
        // Logged on the tap only, after the page was pushed: no event for a build of the row.
        Q_EMIT topPicks->notified();
        QTRY_COMPARE(AnalyticsEvents::loggedEvents().size(), 1);
        QTest::qWait(20);
        QCOMPARE(AnalyticsEvents::loggedEvents().size(), 1);
        const AnalyticsEvents::Event event = AnalyticsEvents::loggedEvents().first();
        QCOMPARE(event.name, QStringLiteral("tdl_click"));
        const QString id = QString::number(BackendDouble::demoAccount().id);
        QCOMPARE(event.parameters,
                 (QVariantMap{{"title_name", topPicks->getBookTitle(1)},
                              {"title_author", topPicks->getAuthorName(1)},
                              {"USER_ID_2", UsageEvents::emailToSha256(BackendDouble::demoAccount().email)},
                              {"screen_location", "Profile"}}));
        // The first analytics call sets the user property to the account's id.
        QCOMPARE(AnalyticsEvents::calls().first(), QStringLiteral("setUserProperty USER_ID=") + id);
        // Clears the logged events so later tests start with none.
        AnalyticsEvents::resetForTesting();
    }

    void compactLogOutIsTheFullSignOut() {
        // Each step of the full sign-out, recorded by name as it runs.
        QStringList calls;
        std::vector<SignOut::Step> steps;
        for (SignOut::Step step : SignOut::defaults()) {
            // run and name are copied so the wrapping coroutine keeps them after this loop step
            // ends.
            auto run = step.run;
            const QString name = step.name;
            step.run = [&calls, run, name](Providers& providers, QString id) -> QCoro::Task<> {
                calls << name;
                co_await run(providers, id);
            };
            steps.push_back(step);
        }
        // The recording steps take the place of the defaults until cleanup resets them.
        SignOut::replace(steps);
        ProfileComponents* profile = openProfile();
        profile->appBar()->logoutButton()->click();
        QDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = f->root->findChild<QDialog*>(QStringLiteral("signOutDialog"))) != nullptr);
        // The sign-out runs only after "yes" in its dialog.
        dialog->findChild<TapButton*>(QStringLiteral("yesButton"))->tap();
        // The sign-in screen, with nothing under it to go back to.
        QTRY_COMPARE(f->root->depth(), 1);
        QCOMPARE(f->root->routes().last().name, QStringLiteral("SignInScreen"));
        // The same steps as the desktop's, the credentials first.
        QStringList expected;
        for (const SignOut::Step& step : SignOut::defaults())
            expected << step.name;
        // The same steps run in the same order as the defaults, the credentials step first.
        QCOMPARE(calls, expected);
        QCOMPARE(calls.first(), QStringLiteral("credentials"));
        CustomSharedPreference preference;
        // The identity, credentials and user id are all gone from the shared preferences.
        for (const QString& key : {CustomSharedPreference::identityKey, CustomSharedPreference::credentialKey,
                                   CustomSharedPreference::userIdKey})
            QVERIFY2(!awaitTask(preference.getSPValue(key)), qPrintable(key));
        // The in-memory user record is cleared as well.
        QVERIFY(!user()->userDataModel);
    }

    void namedRoutesOpenTheRealScreens_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("screen");
        QTest::newRow("compact edit form") << "EditProfileScreen"
                                           << "EditProfileScreen";
        // The first two names come from the route table; the third is reached through the fallback
        // generator.
        QTest::newRow("desktop edit form") << "editProfileDesktop"
                                           << "EditProfileScreenDesktop";
        QTest::newRow("desktop profile of the fallback") << "profileScreenDesktop"
                                                         << "ProfileScreenDesktop";
    }
    void namedRoutesOpenTheRealScreens() {
        QFETCH(QString, name);
        QFETCH(QString, screen);
        // A navigator that looks names up in the route table first and passes the rest to the
        // route generator.
        auto* navigator =
            new Navigator(Navigator::tableWithFallback(&AppRoutes::routes, &RouteGenerator::generateRoute));
        f->root->push(navigator);
        navigator->pushNamed(name);
        QWidget* page = navigator->currentPage();
        // The name reached a real screen, not the placeholder shown for an unknown route.
        QVERIFY(!qobject_cast<PlaceholderPage*>(page));
        QCOMPARE(page->objectName(), screen);
    }

    void staticFormsHideThePasswordsAndSaveNothing_data() {
        QTest::addColumn<QString>("route");
        QTest::newRow("compact") << "EditProfileScreen";
        QTest::newRow("desktop") << "editProfileDesktop";
    }
    void staticFormsHideThePasswordsAndSaveNothing() {
        QFETCH(QString, route);
        auto* navigator =
            new Navigator(Navigator::tableWithFallback(&AppRoutes::routes, &RouteGenerator::generateRoute));
        f->root->push(navigator);
        // The root route goes first, so the form is not the only page of its navigator.
        navigator->pushNamed(QStringLiteral("/"));
        navigator->pushNamed(route);
        QWidget* page = navigator->currentPage();
        const QList<CustomTextField*> fields =
            route == "EditProfileScreen" ? qobject_cast<EditProfileScreen*>(page)->components()->fields()
                                         : qobject_cast<EditProfileScreenDesktop*>(page)->fields();
        // Four fields: the e-mail first, then the three passwords.
        QCOMPARE(fields.size(), 4);
        // Mended: the three passwords are hidden; the e-mail is shown.
        QCOMPARE(fields[0]->lineEdit()->echoMode(), QLineEdit::Normal);
        for (int i = 1; i < 4; ++i)
            QCOMPARE(fields[i]->lineEdit()->echoMode(), QLineEdit::Password);
        for (CustomTextField* field : fields)
            QTest::keyClicks(field->lineEdit(), QStringLiteral("typed1234"));
        f->backend.clearRequests();
        page->findChild<TapButton*>(QStringLiteral("saveButton"))->tap();
        QTest::qWait(50);
        // Save sends no request, keeps the form on top and keeps what was typed.
        QCOMPARE(f->backend.requestCount(), 0);
        QCOMPARE(navigator->currentPage(), page);
        QCOMPARE(fields[0]->text(), QStringLiteral("typed1234"));
    }
};

TDL_TEST_MAIN(CompactProfileTest)
#include "tst_CompactProfile.moc"
