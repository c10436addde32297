/*
 * Tests the desktop shell's version check: comparing version strings, building the current version
 * text, reading the latest version from the backend, and showing or skipping the update dialog.
 * `initTestCase` points all requests at the `ShellDouble` fake backend and installs a fake network
 * monitor, and these settings hold for every test. Each test first sets the reply for
 * `get-build-version/windows`, mostly through `answerLatest`. It then either calls a static helper
 * or shows a full `MyApp` with the shell. `modals()` finds the dialog the shell shows, and
 * `cleanup` closes any dialog that is still open so the next test starts with none.
 */
#include "BuildConfig.h"
#include "Desktop/Shell/VersionUpdateModal.h"
#include "Desktop/Shell/VerticalNavigationBarScreenDesktop.h"
#include "LogCapture.h"
#include "MyApp.h"
#include "Providers/ConnectivityProvider.h"
#include "Services/ShellRequest.h"
#include "Services/VersionCheckService.h"
#include "Shared/Navigator.h"
#include "ShellDouble.h"
#include "TestEnvironment.h"
#include "ThemeApp.h"

#include <QCoroTask>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

class VersionCheckTest : public QObject {
    Q_OBJECT
private:
    // Fake backend shared by all tests; a reply set for a path stays in place until a later test
    // replaces it.
    ShellDouble m_double;

    // Builds a 200 reply of the form {"data":{"version":"…"}}. The bytes are inserted unescaped,
    // so "3.1.41" gives {"data":{"version":"3.1.41"}}.
    void answerLatest(const QByteArray& version) {
        m_double.setReply(QStringLiteral("get-build-version/windows"),
                          {200, QByteArray("{\"data\":{\"version\":\"") + version + "\"}}"});
    }
    // Counts only visible dialogs, so a closed dialog that still exists no longer counts and the
    // size can drop back to 0.
    static QList<VersionUpdateModal*> modals() {
        QList<VersionUpdateModal*> list;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<VersionUpdateModal*>(w); m && m->isVisible())
                list << m;
        return list;
    }

private Q_SLOTS:
    // Runs once before all tests, and both settings are global, so every `MyApp` created later
    // talks to the double and uses the fake monitor.
    void initTestCase() {
        ShellRequest::setApiRoot(m_double.apiRoot());
        ConnectivityProvider::setMonitorFactory([] { return std::make_unique<FakeNetworkMonitor>(); });
    }
    // Runs after each test row; without it a dialog left open would add to the next test's
    // `modals()` count, and a test-local opener would outlive the list it captures.
    void cleanup() {
        for (VersionUpdateModal* m : modals())
            m->close();
        VersionUpdateModal::setUrlOpener({});
    }

    void canUpdate_data() {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("latest");
        QTest::addColumn<bool>("newer");
        QTest::newRow("minor step") << "3.1.40.101"
                                    << "3.1.41" << true;
        QTest::newRow("equal") << "3.1.40.101"
                               << "3.1.40.101" << false;
        QTest::newRow("higher second part") << "3.1.40.101"
                                            << "3.2.0.0" << true;
        QTest::newRow("lower second part") << "3.1.40.101"
                                           << "3.0.99.999" << false;
        QTest::newRow("major only, higher") << "3.1.40.101"
                                            << "4" << true;
        QTest::newRow("major only, equal") << "3.1.40.101"
                                           << "3" << false;
        QTest::newRow("numeric, not textual") << "3.1.9"
                                              << "3.1.10" << true;
        QTest::newRow("shorter latest ignores extra current parts") << "3.1.40.101"
                                                                    << "3.1.40" << false;
        QTest::newRow("leading zeros") << "3.1.40"
                                       << "3.1.040" << false;
        QTest::newRow("long parts") << "3.1.99999999999999999999"
                                    << "3.1.100000000000000000000" << true;
    }
    void canUpdate() {
        QFETCH(QString, current);
        QFETCH(QString, latest);
        QFETCH(bool, newer);
        QCOMPARE(VerticalNavigationBarScreenDesktop::canUpdate(current, latest), newer);
    }

    // Every row must throw `std::invalid_argument`. These are parts that are empty, signed or not
    // digits, and a latest version with more parts than the current one, even when the extra part
    // is 0.
    void canUpdateRejectsPartsThatAreNotWholeNumbers_data() {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("latest");
        QTest::newRow("letter in latest") << "3.1.40.101"
                                          << "3.1.x";
        QTest::newRow("empty part in current") << "3.1.40."
                                               << "3.1.41";
        QTest::newRow("empty latest") << "3.1.40"
                                      << "";
        QTest::newRow("sign") << "3.1.40"
                              << "3.-1";
        // Equal as far as the current version goes, which has no part left to compare.
        QTest::newRow("extra latest part above 0") << "3.1.40.101"
                                                   << "3.1.40.101.1";
        QTest::newRow("extra latest part 0") << "3.1.40.101"
                                             << "3.1.40.101.0";
    }
    void canUpdateRejectsPartsThatAreNotWholeNumbers() {
        QFETCH(QString, current);
        QFETCH(QString, latest);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 VerticalNavigationBarScreenDesktop::canUpdate(current, latest));
    }

    void currentVersionText_data() {
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("current");
        QTest::newRow("version and build") << "3.1.40+101"
                                           << "3.1.40.101";
        // Without a build number the text ends in an empty part, which no check accepts.
        QTest::newRow("no plus") << "3.1.40"
                                 << "3.1.40.";
        QTest::newRow("empty build") << "3.1.40+"
                                     << "3.1.40.";
    }
    void currentVersionText() {
        QFETCH(QString, product);
        QFETCH(QString, current);
        QCOMPARE(VerticalNavigationBarScreenDesktop::currentVersionText(product), current);
    }

    // Only a 200 reply whose data.version is a string yields a value. Every other row expects an
    // empty optional, which the null `QString()` in the last column stands for.
    void latestVersionFromTheBackend_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("latest");
        QTest::newRow("version") << 200 << QByteArray("{\"data\":{\"version\":\"3.2.0\"}}") << "3.2.0";
        QTest::newRow("rejected") << 500 << QByteArray("{\"data\":{\"version\":\"3.2.0\"}}") << QString();
        QTest::newRow("no data") << 200 << QByteArray("{}") << QString();
        QTest::newRow("version not text") << 200 << QByteArray("{\"data\":{\"version\":3}}") << QString();
        QTest::newRow("not json") << 200 << QByteArray("<html>") << QString();
    }
    void latestVersionFromTheBackend() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, latest);
        m_double.setReply(QStringLiteral("get-build-version/windows"), {status, body});
        LogCapture log;
        VersionCheckService service;
        // Drives the coroutine to completion so the result can be checked synchronously.
        const std::optional<QString> result = QCoro::waitFor(service.getLatestVersion());
        QCOMPARE(result.value_or(QString()), latest);
        // Tells an empty optional from a present value by the null expected string, since
        // `value_or` alone would hide the difference.
        QCOMPARE(result.has_value(), !latest.isNull());
        // The 500 row is the only non-200 row, so the expected log line names 500.
        if (status != 200)
            QVERIFY(log.contains(QStringLiteral("Error fetching version: Failed to fetch version: 500")));
    }

    void newerVersionShowsTheDialogOverTheShell() {
        answerLatest("3.1.41");
        MyApp app;
        app.resize(1280, 800);
        app.show();
        auto* shell = new VerticalNavigationBarScreenDesktop();
        // Showing the shell starts the version check. `QTRY_COMPARE` keeps polling because the
        // fetch completes asynchronously.
        Navigator::of(app.themeApp()->rootNavigator())->pushReplacement(shell, {});
        QTRY_COMPARE(modals().size(), 1);
        VersionUpdateModal* modal = modals().first();
        QCOMPARE(modal->titleLabel()->text(), QStringLiteral("Update Required"));
        QCOMPARE(modal->closeButton()->toolTip(), QStringLiteral("Exit Application"));
        QCOMPARE(modal->headingLabel()->text(), QStringLiteral("New Version Available"));
        QCOMPARE(modal->message()->text(),
                 QStringLiteral("Your version (3.1.40.101) is outdated. Please update to "
                                "version 3.1.41 to continue using the app."));
        QCOMPARE(modal->downloadButton()->text(), QStringLiteral("Download Update"));
        QCOMPARE(modal->exitButton()->text(), QStringLiteral("Exit"));
        QVERIFY(modal->isModal());
        QCOMPARE(modal->card()->size(), QSize(600, 400));

        // "Download Update" opens the download page and leaves the dialog open.
        QList<QUrl> opened;
        // Returning false reports a failed launch, which must produce the "Could not launch" log
        // line while the dialog stays open.
        VersionUpdateModal::setUrlOpener([&](const QUrl& url) {
            opened << url;
            return false;
        });
        LogCapture log;
        modal->downloadButton()->click();
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().toString(), QString::fromUtf8(BuildConfig::downloadPageUrl));
        QVERIFY(log.contains(QStringLiteral("Could not launch ") + opened.first().toString()));
        QVERIFY(modal->isVisible());

        // "Exit" closes the dialog only; the shell goes on.
        modal->exitButton()->click();
        QTRY_COMPARE(modals().size(), 0);
        QVERIFY(shell->isVisible());
        // Checks for at least one fetch rather than exactly one.
        QCOMPARE(m_double.requests(QStringLiteral("get-build-version/windows")).size() >= 1, true);
    }

    // An empty `logLine` means no log line is checked, as in the equal-version row, where the
    // comparison itself succeeds.
    void noDialogWhenNotNewerOrUnreadable_data() {
        QTest::addColumn<QByteArray>("latest");
        QTest::addColumn<QString>("logLine");
        QTest::newRow("same version") << QByteArray("3.1.40.101") << QString();
        QTest::newRow("letters") << QByteArray("3.1.x") << QStringLiteral("Version check error:");
        QTest::newRow("more parts than the current")
            << QByteArray("3.1.40.101.1") << QStringLiteral("Version check error:");
    }
    void noDialogWhenNotNewerOrUnreadable() {
        QFETCH(QByteArray, latest);
        QFETCH(QString, logLine);
        answerLatest(latest);
        // The request count below must be exactly 1, so fetches recorded by earlier tests must not
        // be counted.
        m_double.clear();
        LogCapture log;
        MyApp app;
        app.resize(1280, 800);
        app.show();
        Navigator::of(app.themeApp()->rootNavigator())
            ->pushReplacement(new VerticalNavigationBarScreenDesktop(), {});
        QTRY_COMPARE(m_double.requests(QStringLiteral("get-build-version/windows")).size(), 1);
        // The fetch has been seen, but a dialog could still appear after its reply is handled; the
        // wait gives it time before asserting there is none.
        QTest::qWait(100);
        QCOMPARE(modals().size(), 0);
        if (!logLine.isEmpty())
            QTRY_VERIFY(log.contains(logLine));
    }

    // A 503 reply makes the fetch yield no version, so the shell only logs and never compares or
    // shows a dialog.
    void failedFetchSkipsTheCheck() {
        m_double.setReply(QStringLiteral("get-build-version/windows"), {503, QByteArray("busy")});
        LogCapture log;
        MyApp app;
        app.resize(1280, 800);
        app.show();
        Navigator::of(app.themeApp()->rootNavigator())
            ->pushReplacement(new VerticalNavigationBarScreenDesktop(), {});
        QTRY_VERIFY(log.contains(QStringLiteral("Failed to fetch latest version; skipping check")));
        QCOMPARE(modals().size(), 0);
    }
};

TDL_TEST_MAIN(VersionCheckTest)
#include "tst_VersionCheck.moc"
