/*
 * Runs the desktop start-up against a local backend double through the real services, and checks
 * what that start leaves behind. Each case stores the demo account's sign-in keys, builds MyApp
 * and waits until the root navigator's top page is the vertical navigation shell. init clears
 * preferences and the response cache, starts a fresh double and points BackendFrame at it, so no
 * case sees another case's cached answers or recorded requests. The first case checks the order of
 * the recorded API requests, the filled providers, the session body and the stored profile record.
 * The second makes the double answer 500 and checks that the shell still opens with empty
 * recommendations.
 */
#include "BackendDouble.h"
#include "Desktop/Shell/VerticalNavigationBarScreenDesktop.h"
#include "LogCapture.h"
#include "Model/Stored/ProfileInfoModel.h"
#include "Model/Stored/StoredRecordAdapters.h"
#include "MyApp.h"
#include "Providers/Providers.h"
#include "Providers/RecommendationProvider.h"
#include "Providers/SearchItemProvider.h"
#include "Providers/UserDataProvider.h"
#include "Services/BackendFrame.h"
#include "Services/ResponseCache.h"
#include "Shared/Navigator.h"
#include "ShellFixture.h"
#include "TestEnvironment.h"
#include "ThemeApp.h"
#include "store/VornImpl.h"
#include "store/VornX.h"

#include <QDir>
#include <QtTest>

#include <memory>

using namespace ShellFixture;

// The desktop loading sequence against the local backend double, through the real services.
class LoadingBackendTest : public QObject {
    Q_OBJECT
private:
    // Recreated in init for each case, so its recorded requests hold only this case's traffic;
    // m_app is built only by start().
    std::unique_ptr<BackendDouble> m_backend;
    std::unique_ptr<MyApp> m_app;

    Navigator* root() const { return m_app->themeApp()->rootNavigator(); }
    // Returns the recorded paths in arrival order, each cut to what follows "/api/", so
    // "/api/users/me" becomes "users/me".
    QStringList apiPaths() const {
        QStringList paths;
        for (const RecordedRequest& r : m_backend->requests())
            // The covers that the home screen loads are files, not API requests.
            if (r.listener == QLatin1String("backend") && r.path.startsWith("/api/"))
                paths << QString::fromUtf8(r.path).section(QStringLiteral("/api/"), 1);
        return paths;
    }
    // Stores the demo account's identity, credential and numeric id as text; this must run before
    // start() so that the splash finds a signed-in user.
    void signIn() {
        const BackendDouble::User& demo = BackendDouble::demoAccount();
        store(QStringLiteral("userIdentity"), demo.identity);
        store(QStringLiteral("userCredential"), demo.credential);
        store(QStringLiteral("userID"), QString::number(demo.id));
    }
    void start() {
        m_app = std::make_unique<MyApp>();
        m_app->resize(1280, 800);
        m_app->show();
    }

private Q_SLOTS:
    // Runs once for all cases; the record adapters are registered before any box is opened, and
    // the store lives under the test home's Documents.
    void initTestCase() {
        VerticalNavigationBarScreenDesktop::setVersionCheckEnabled(false);
        registerStoredRecordAdapters();
        vorn::VornX::initInDocuments((TestEnvironment::home() + QStringLiteral("/Documents")).toStdString());
    }
    void init() {
        clearPreferences();
        // Each case starts without cached answers.
        QDir(ResponseCache::shared()->directory()).removeRecursively();
        // Reported online, so a stored identity leads the start to the loading screen rather than
        // straight to the offline shell.
        startOnline(true);
        m_backend = std::make_unique<BackendDouble>();
        QVERIFY(m_backend->start());
        // Points the services at this case's double before any app is built.
        BackendFrame::setApiRoot(m_backend->apiRoot());
    }
    void cleanup() {
        // The app goes first, in the reverse of the order of creation.
        m_app.reset();
        m_backend.reset();
    }

    void loadsTheUsersDataInOrderAndOpensTheShell() {
        signIn();
        start();
        // The 10 s limit covers the whole loading sequence against the double.
        QTRY_COMPARE_WITH_TIMEOUT(topName(root()), QStringLiteral("VerticalNavigationBarScreenDesktop"),
                                  10000);
        // The session request can be recorded after the shell opens, so it is waited for on its
        // own.
        QTRY_VERIFY(apiPaths().contains(QStringLiteral("student-insights")));
        const QStringList paths = apiPaths();
        // The recommendations first, alone; the six requests after them; the session last.
        QVERIFY2(paths.first().startsWith(QStringLiteral("api-student-recommendations/7")),
                 qPrintable(paths.join(' ')));
        const int session = paths.indexOf(QStringLiteral("student-insights"));
        QCOMPARE(session, paths.size() - 1);
        // Each pattern matches whole entries that begin with the name; an index above 0 means
        // found and after the recommendations at index 0, while -1 (absent) fails.
        for (const char* expected : {"items", "users/me", "downloads", "annotations"})
            QVERIFY2(paths.indexOf(QRegularExpression(QStringLiteral("^") + QLatin1String(expected) + ".*")) >
                         0,
                     qPrintable(expected + (" in " + paths.join(' '))));
        // Each request filled its holder.
        Providers* providers = m_app->providers();
        QVERIFY(providers->get<RecommendationProvider>()->recommendationList.has_value());
        QVERIFY(providers->get<UserDataProvider>()->userDataModel.has_value());
        // value_or(0) makes a missing id fail the comparison with 7, the demo id that also appears
        // in the recommendations path.
        QCOMPARE(providers->get<UserDataProvider>()->userDataModel->oId.value_or(0), 7);
        // The session starts with the user record's id and e-mail.
        const auto& requests = m_backend->requests();
        // The QTRY above guarantees that a student-insights request exists before it is looked up
        // here.
        const auto it = std::find_if(requests.begin(), requests.end(), [](const RecordedRequest& r) {
            return r.path.endsWith("student-insights");
        });
        // Both values are sent as JSON strings, the id included.
        QCOMPARE(it->body, QByteArray("{\"user_id\":\"7\",\"user_email\":\"demo@tamsel.example\"}"));

        // The profile record is stored once for the offline profile; a second loading keeps it.
        auto box = vorn::Vorn().openBox<ProfileInfoModel>("profileDatabase");
        // Exactly one profile record after the first loading.
        QCOMPARE(box->length(), std::size_t(1));
        const auto profile = box->values().toList().front();
        QCOMPARE(profile->displayName, std::string("Demo Reader"));
        QCOMPARE(profile->email, std::string("demo@tamsel.example"));
        // Replacing the root with the loading screen runs the whole sequence a second time; the
        // record count must still be one afterwards.
        root()->pushReplacementNamed(QStringLiteral("loadingScreenDesktop"));
        QTRY_COMPARE_WITH_TIMEOUT(topName(root()), QStringLiteral("VerticalNavigationBarScreenDesktop"),
                                  10000);
        QCOMPARE(box->length(), std::size_t(1));
    }

    void aRefusingBackendStillOpensTheShell() {
        signIn();
        // Only the 500 answer below applies in this case.
        m_backend->clearOverrides();
        m_backend->setOverride(QString(), DoubleAnswer::json(500, QByteArrayLiteral("{}")));
        // Created before start() so that the session error logged during loading is captured.
        LogCapture log;
        start();
        QTRY_COMPARE_WITH_TIMEOUT(topName(root()), QStringLiteral("VerticalNavigationBarScreenDesktop"),
                                  10000);
        QVERIFY(m_app->providers()->get<RecommendationProvider>()->recommendationList.has_value());
        // A refused request leaves an empty list rather than no value.
        QVERIFY(m_app->providers()->get<RecommendationProvider>()->recommendationList->empty());
        // Retried, because the session starts only after the shell is open.
        QTRY_VERIFY(log.contains(QStringLiteral("Error starting session: Failed to start session")));
    }
};

TDL_TEST_MAIN(LoadingBackendTest)
#include "tst_LoadingBackend.moc"
