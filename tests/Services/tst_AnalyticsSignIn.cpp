// The analytics sign-in: the authorisation code flow with PKCE against the OAuth double, whose
// authorisation page answers at once, so a plain request stands in for the browser.
#include "AnalyticsFixture.h"
#include "LogCapture.h"
#include "Modules/OAuthFlow.h"
#include "Services/AnalyticsSignInAttempt.h"
#include "Services/AnalyticsSignInService.h"
#include "TestEnvironment.h"
#include "UiThreadStall.h"
#include "Utils/ModuleLibrary.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>
#include <QtTest>

#include <atomic>
#include <cerrno>
#include <list>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using Kind = AnalyticsSignInResult::Kind;

namespace {
QNetworkAccessManager& browserNetwork() {
    static QNetworkAccessManager network;
    return network;
}

// The "browser": fetches the authorisation page and follows its redirect to the loopback address;
// the page it ends on goes to `shown`.
AnalyticsSignInService::BrowserOpener fetchingBrowser(QList<QUrl>* opened = nullptr,
                                                      QByteArray* shown = nullptr) {
    return [opened, shown](const QUrl& url) {
        if (opened)
            opened->append(url);
        QNetworkReply* reply = browserNetwork().get(QNetworkRequest(url));
        QObject::connect(reply, &QNetworkReply::finished, reply, [reply, shown] {
            if (shown)
                *shown = reply->readAll();
            reply->deleteLater();
        });
        return true;
    };
}

struct Answer {
    int status = 0;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
};

// A sign-in whose "browser" only writes down the authorisation page's address: the address, and
// the result once the sign-in ends.
struct WaitingSignIn {
    QUrl page;
    std::optional<AnalyticsSignInResult> result;
    QUrl redirect() const {
        return QUrl(QUrlQuery(page).queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
    }
};

QCoro::Task<> runWaitingSignIn(WaitingSignIn* signIn, int waitMs) {
    signIn->result = co_await AnalyticsSignInService().signIn(
        [signIn](const QUrl& url) {
            signIn->page = url;
            return true;
        },
        waitMs);
}

// Starts one that waits for its redirect that long; it is kept for the whole run, as a sign-in may
// outlive a failing check.
WaitingSignIn* startWaitingSignIn(int waitMs = 10000) {
    static std::list<WaitingSignIn> started;
    WaitingSignIn* signIn = &started.emplace_back();
    runWaitingSignIn(signIn, waitMs);
    return signIn;
}

// A loopback port that nothing listens on just now.
quint16 freePort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

// One request to the loopback listener, as any local process could send it.
Answer askListener(const QByteArray& method, const QUrl& url) {
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = browserNetwork().sendCustomRequest(request, method);
    QSignalSpy done(reply, &QNetworkReply::finished);
    if (!reply->isFinished() && !done.wait(5000))
        return {};
    Answer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->error()};
    reply->deleteLater();
    return answer;
}
} // namespace

Q_DECLARE_METATYPE(OAuthDouble::Page)
Q_DECLARE_METATYPE(OAuthDouble::Token)
Q_DECLARE_METATYPE(AnalyticsSignInResult::Kind)

class AnalyticsSignInTest : public QObject {
    Q_OBJECT
    AnalyticsFixture fixture;

private Q_SLOTS:
    void initTestCase() { QVERIFY(fixture.start()); }
    // Each test starts with the authorisation page and the token endpoint approving.
    void init() {
        fixture.oauth.page = OAuthDouble::Page::Approve;
        fixture.oauth.token = OAuthDouble::Token::Issue;
    }

    // How each sign-in ends, and what the browser's page then says: never "signed in" when it was
    // not, and no more than what is known when the redirect arrives.
    void outcomes_data() {
        QTest::addColumn<OAuthDouble::Page>("page");
        QTest::addColumn<OAuthDouble::Token>("token");
        QTest::addColumn<AnalyticsSignInResult::Kind>("kind");
        QTest::addColumn<bool>("withToken");
        QTest::addColumn<QString>("shown");
        const QString closeWindow =
            QStringLiteral("You can close this window and return to the application.");
        QTest::newRow("granted") << OAuthDouble::Page::Approve << OAuthDouble::Token::Issue << Kind::Granted
                                 << true << closeWindow;
        QTest::newRow("denied") << OAuthDouble::Page::Deny << OAuthDouble::Token::Issue << Kind::Denied
                                << false << QStringLiteral("The sign-in was cancelled. ") + closeWindow;
        QTest::newRow("error of the authorisation page")
            << OAuthDouble::Page::Error << OAuthDouble::Token::Issue << Kind::Failed << false
            << QStringLiteral("The sign-in did not succeed. ") + closeWindow;
        QTest::newRow("token endpoint error") << OAuthDouble::Page::Approve << OAuthDouble::Token::Refuse
                                              << Kind::TokenRefused << false << closeWindow;
        QTest::newRow("empty token") << OAuthDouble::Page::Approve << OAuthDouble::Token::EmptyToken
                                     << Kind::Granted << false << closeWindow;
        QTest::newRow("no access token in the answer")
            << OAuthDouble::Page::Approve << OAuthDouble::Token::NoToken << Kind::Failed << false
            << closeWindow;
    }
    void outcomes() {
        QFETCH(OAuthDouble::Page, page);
        QFETCH(OAuthDouble::Token, token);
        QFETCH(AnalyticsSignInResult::Kind, kind);
        QFETCH(bool, withToken);
        QFETCH(QString, shown);
        fixture.oauth.page = page;
        fixture.oauth.token = token;
        const int tokensBefore = fixture.oauth.issuedTokens.size();
        const int requestsBefore = fixture.oauth.requests().size();
        QList<QUrl> opened;
        QByteArray shownPage;
        LogCapture log;
        const AnalyticsSignInResult result =
            awaitTask(AnalyticsSignInService().signIn(fetchingBrowser(&opened, &shownPage), 10000));
        QCOMPARE(result.kind, kind);
        QCOMPARE(!result.accessToken.isEmpty(), withToken);
        if (withToken)
            QCOMPARE(result.accessToken, fixture.oauth.issuedTokens.value(tokensBefore));
        // The token endpoint is asked only after a redirect that belongs to this sign-in.
        bool askedForToken = false;
        for (int i = requestsBefore; i < fixture.oauth.requests().size(); ++i)
            askedForToken = askedForToken || fixture.oauth.requests()[i].path == "/token";
        QCOMPARE(askedForToken, page == OAuthDouble::Page::Approve);
        if (token != OAuthDouble::Token::Refuse)
            QCOMPARE(fixture.oauth.lastRefusal, QString());
        QCOMPARE(opened.size(), 1);
        QTRY_VERIFY(!shownPage.isEmpty());
        QVERIFY2(shownPage.contains(shown.toUtf8()), shownPage.constData());
        QVERIFY(!shownPage.contains("Signed in"));
        // Neither a token nor a code reaches the log.
        QCOMPARE(log.firstLineWithAny({QStringLiteral("ya29."), QStringLiteral("code=")}), QString());
    }

    // Only a GET of the redirect address with a code (or an error) and this sign-in's state ends
    // it: whatever else reaches the listener first (the browser's favicon, another sign-in's
    // redirect, any local process) is answered 404 and changes nothing. After the redirect the
    // listener is gone.
    void onlyTheRedirectOfThisSignInEndsIt_data() {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("target");
        QTest::newRow("favicon") << QByteArray("GET") << "favicon.ico";
        QTest::newRow("another sign-in's state") << QByteArray("GET") << "?code=abc&state=someOtherState";
        QTest::newRow("an error with another state")
            << QByteArray("GET") << "?error=access_denied&state=someOtherState";
        QTest::newRow("no state") << QByteArray("GET") << "?code=abc";
        QTest::newRow("the state without a code") << QByteArray("GET") << "?state={state}";
        QTest::newRow("the state on another path") << QByteArray("GET") << "callback?code=abc&state={state}";
        QTest::newRow("a post") << QByteArray("POST") << "?code=abc&state={state}";
    }
    void onlyTheRedirectOfThisSignInEndsIt() {
        QFETCH(QByteArray, method);
        QFETCH(QString, target);
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
        auto rules = qScopeGuard([] { QLoggingCategory::setFilterRules(QString()); });
        LogCapture log;
        const WaitingSignIn* signIn = startWaitingSignIn();
        const QUrl& authorization = signIn->page;
        const std::optional<AnalyticsSignInResult>& result = signIn->result;
        QVERIFY(authorization.isValid());
        const QString state =
            QUrlQuery(authorization).queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
        const QUrl redirect = signIn->redirect();

        QString sent = target;
        sent.replace(QStringLiteral("{state}"), state);
        QCOMPARE(askListener(method, QUrl(redirect.toString() + sent)).status, 404);
        QVERIFY(!result.has_value());

        // The browser's own redirect then signs in.
        fetchingBrowser()(authorization);
        QTRY_VERIFY(result.has_value());
        QCOMPARE(result->kind, Kind::Granted);
        QVERIFY(!result->accessToken.isEmpty());
        const Answer afterwards =
            askListener("GET", QUrl(redirect.toString() + QStringLiteral("favicon.ico")));
        QCOMPARE(afterwards.status, 0);
        QCOMPARE(afterwards.error, QNetworkReply::ConnectionRefusedError);
        // The state: 32 random bytes, base64url; it stays out of the log.
        QVERIFY(QRegularExpression(QStringLiteral("^[A-Za-z0-9_-]{43}$")).match(state).hasMatch());
        QCOMPARE(log.firstLineWithAny({state}), QString());
    }

    // The authorisation request of a public client with PKCE: code flow, S256 challenge, the
    // read-only scope, a redirect to 127.0.0.1; the token request carries the verifier, no secret.
    void authorisationRequest() {
        QList<QUrl> opened;
        const AnalyticsSignInResult result =
            awaitTask(AnalyticsSignInService().signIn(fetchingBrowser(&opened), 10000));
        QCOMPARE(result.kind, Kind::Granted);
        const QUrlQuery query(opened.value(0));
        QCOMPARE(opened[0].adjusted(QUrl::RemoveQuery), fixture.oauth.authorizationUrl());
        QCOMPARE(query.queryItemValue(QStringLiteral("response_type")), QStringLiteral("code"));
        QCOMPARE(query.queryItemValue(QStringLiteral("code_challenge_method")), QStringLiteral("S256"));
        QCOMPARE(query.queryItemValue(QStringLiteral("code_challenge")).size(), 43);
        QCOMPARE(query.queryItemValue(QStringLiteral("scope"), QUrl::FullyDecoded),
                 QStringLiteral("https://www.googleapis.com/auth/analytics.readonly"));
        QVERIFY(!query.queryItemValue(QStringLiteral("state")).isEmpty());
        const QUrl redirect(query.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
        QCOMPARE(redirect.host(), QStringLiteral("127.0.0.1"));
        QCOMPARE(redirect.scheme(), QStringLiteral("http"));
        const RecordedRequest tokenRequest = fixture.oauth.requests().last();
        QCOMPARE(tokenRequest.path, QByteArray("/token"));
        QVERIFY(tokenRequest.body.contains("code_verifier="));
        QVERIFY(!tokenRequest.body.contains("client_secret"));
    }

    void pkcePair() {
        const QString verifier = AnalyticsSignInAttempt::newCodeVerifier();
        QCOMPARE(verifier.size(), 43);
        QVERIFY(verifier != AnalyticsSignInAttempt::newCodeVerifier());
        // Base64url without padding of the SHA-256 of the verifier (computed apart, with Python's hashlib).
        QCOMPARE(AnalyticsSignInAttempt::codeChallenge(
                     QStringLiteral("dBjftJeZ4CVP-mJ92K27uhbUJU1p1r_wW1gFWFOEjXk")),
                 QStringLiteral("ngF5GsXcbwljx6u133FFr3Xht9xooA_DuaX_3QwODtc"));
    }

    void noBrowser() {
        const AnalyticsSignInResult result =
            awaitTask(AnalyticsSignInService().signIn([](const QUrl&) { return false; }, 10000));
        QCOMPARE(result.kind, Kind::Failed);
    }

    void noAnswerInTime() {
        const AnalyticsSignInResult result =
            awaitTask(AnalyticsSignInService().signIn([](const QUrl&) { return true; }, 200));
        QCOMPARE(result.kind, Kind::Cancelled);
    }

    // A second sign-in started while the first one's browser page is still open leaves the first
    // one waiting on its own listener: each ends with its own approval, in whatever order.
    void eachSignInRunsToItsOwnEnd() {
        const WaitingSignIn* one = startWaitingSignIn();
        const WaitingSignIn* two = startWaitingSignIn();
        const std::optional<AnalyticsSignInResult>&first = one->result, &second = two->result;
        QVERIFY(one->page.isValid() && two->page.isValid());
        QVERIFY(one->redirect().port() != two->redirect().port());
        QTest::qWait(50);
        QVERIFY(!first && !second);

        const int issued = fixture.oauth.issuedTokens.size();
        fetchingBrowser()(two->page);
        QTRY_VERIFY(second.has_value());
        QCOMPARE(second->kind, Kind::Granted);
        QVERIFY(!first.has_value());
        fetchingBrowser()(one->page);
        QTRY_VERIFY_WITH_TIMEOUT(first.has_value(), 15000);
        QCOMPARE(first->kind, Kind::Granted);
        QCOMPARE(second->accessToken, fixture.oauth.issuedTokens.value(issued));
        QCOMPARE(first->accessToken, fixture.oauth.issuedTokens.value(issued + 1));
    }

    // A build with one fixed redirect port cannot listen twice: the newer sign-in takes the port
    // and the waiting one ends as cancelled.
    void newerSignInTakesAFixedPort() {
        AnalyticsSettings settings = AnalyticsSettings::current();
        const AnalyticsSettings saved = settings;
        settings.redirectPort = freePort();
        QVERIFY(settings.redirectPort != 0);
        AnalyticsSettings::setCurrent(settings);
        const auto restore = qScopeGuard([saved] { AnalyticsSettings::setCurrent(saved); });
        const std::optional<AnalyticsSignInResult>& first = startWaitingSignIn()->result;
        QVERIFY(!first);
        const AnalyticsSignInResult second =
            awaitTask(AnalyticsSignInService().signIn(fetchingBrowser(), 10000));
        QTRY_VERIFY(first.has_value());
        QCOMPARE(first->kind, Kind::Cancelled);
        QCOMPARE(second.kind, Kind::Granted);
    }

    // Local connections that send nothing, however many, do not keep the browser's redirect out.
    void silentConnectionsDoNotKeepTheRedirectOut() {
        const WaitingSignIn* signIn = startWaitingSignIn();
        const std::optional<AnalyticsSignInResult>& result = signIn->result;
        QVERIFY(signIn->page.isValid());
        const QUrl redirect = signIn->redirect();
        std::vector<std::unique_ptr<QTcpSocket>> silent;
        int connected = 0;
        for (int i = 0; i < 64; ++i) {
            silent.push_back(std::make_unique<QTcpSocket>());
            connect(silent.back().get(), &QTcpSocket::connected, this, [&connected] { ++connected; });
            silent.back()->connectToHost(QHostAddress::LocalHost, quint16(redirect.port()));
        }
        QTRY_COMPARE(connected, 64);
        QTest::qWait(50); // the listener has taken them in
        QVERIFY(!result.has_value());
        fetchingBrowser()(signIn->page);
        QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 15000);
        QCOMPARE(result->kind, Kind::Granted);
        QVERIFY(!result->accessToken.isEmpty());
    }

    // A flood of local connections at full speed, each closed at once, while a sign-in waits: the
    // window keeps answering, during the flood and once the connections' time is up, and the
    // browser's redirect still gets in. Timed in the UI thread's own processor time.
    void aFloodOfConnectionsDoesNotHoldUpTheWindow() {
        const WaitingSignIn* signIn = startWaitingSignIn(60000);
        const std::optional<AnalyticsSignInResult>& result = signIn->result;
        QVERIFY(signIn->page.isValid());
        const quint16 port = quint16(signIn->redirect().port());
        UiThreadStall stall;
        std::atomic<bool> flooded = false;
        std::atomic<int> connections = 0;
        std::thread flood([port, &flooded, &connections] {
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(port);
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            QElapsedTimer clock;
            clock.start();
            while (clock.elapsed() < 1500) {
                const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
                if (fd < 0)
                    break;
                // Closed with a reset: no port waits out its time, however many connections.
                const linger reset{1, 0};
                ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
                // A connection the listener's queue has no room for yet would wait a second for
                // its next try: a new one goes in its place after a millisecond.
                pollfd writable{fd, POLLOUT, 0};
                int error = 0;
                socklen_t length = sizeof error;
                if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 ||
                    (errno == EINPROGRESS && ::poll(&writable, 1, 1) == 1 &&
                     ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0))
                    ++connections;
                ::close(fd);
            }
            flooded = true;
        });
        const auto join = qScopeGuard([&flood] { flood.join(); });
        QTRY_VERIFY_WITH_TIMEOUT(flooded.load(), 10000);
        QVERIFY2(connections > 1000, qPrintable(QString::number(connections.load())));
        // Past the time the listener gives a connection.
        QTest::qWait(11000);
        fetchingBrowser()(signIn->page);
        QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 15000);
        QCOMPARE(result->kind, Kind::Granted);
        const qint64 longest = stall.longestMs();
        QVERIFY2(longest < 50,
                 qPrintable(QStringLiteral("the window stood still for %1 ms after %2 connections")
                                .arg(longest)
                                .arg(connections.load())));
    }

    // Without a sign-in module that this build can use (none at all, or one of another build,
    // whose entry must never run) the attempt ends as failed, without a browser; the next sign-in
    // with the module works.
    void withoutTheModule_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("no module") << QStringLiteral("/nonexistent/tdl_oauth.so");
        QTest::newRow("another interface version")
            << QStringLiteral(TDL_FAKE_MODULES_DIR "/tdl_fake_module_other_version.so");
        QTest::newRow("no interface version")
            << QStringLiteral(TDL_FAKE_MODULES_DIR "/tdl_fake_module_no_version.so");
    }
    void withoutTheModule() {
        QFETCH(QString, file);
        {
            ModuleLibrary::setFileForTesting(kOAuthModule, file);
            auto restore = qScopeGuard([] { ModuleLibrary::setFileForTesting(kOAuthModule, QString()); });
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("could not be loaded")));
            QList<QUrl> opened;
            const AnalyticsSignInResult result =
                awaitTask(AnalyticsSignInService().signIn(fetchingBrowser(&opened), 10000));
            QCOMPARE(result.kind, Kind::Failed);
            QVERIFY(opened.isEmpty());
        }
        QCOMPARE(awaitTask(AnalyticsSignInService().signIn(fetchingBrowser(), 10000)).kind, Kind::Granted);
    }

    void plainHttpToOtherHostsIsRefused() {
        AnalyticsSettings settings = AnalyticsSettings::current();
        const AnalyticsSettings saved = settings;
        settings.tokenUrl = QUrl(QStringLiteral("http://oauth.example.com/token"));
        AnalyticsSettings::setCurrent(settings);
        QList<QUrl> opened;
        const AnalyticsSignInResult result =
            awaitTask(AnalyticsSignInService().signIn(fetchingBrowser(&opened), 10000));
        AnalyticsSettings::setCurrent(saved);
        QCOMPARE(result.kind, Kind::Failed);
        QVERIFY(opened.isEmpty());
    }
};

TDL_TEST_MAIN(AnalyticsSignInTest)
#include "tst_AnalyticsSignIn.moc"
