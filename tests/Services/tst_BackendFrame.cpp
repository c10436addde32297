/*
 * Qt tests that drive BackendFrame against a local BackendDouble. They cover how query values and
 * path segments are encoded, which addresses are allowed, how statuses and redirects are handled,
 * the timing limits, transport failures, body-size limits, cookies and TLS. initTestCase starts
 * the double once and points the API root at it, and init clears recorded requests and overrides
 * and restores the timing limits before every test. Each test blocks on a send with awaitTask,
 * then checks the returned reply, the kind of the thrown BackendError, or the request the double
 * recorded.
 */
#include "BackendDouble.h"
#include "BuildConfig.h"
#include "SelfSignedCertificate.h"
#include "Services/BackendError.h"
#include "Services/BackendFrame.h"
#include "Services/PdfDownloadService.h"
#include "Services/StepCookieJar.h"
#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QtTest>

#include "AwaitTask.h"

class BackendFrameTest : public QObject {
    Q_OBJECT
    BackendDouble* m_double = nullptr;

    // Builds the address under the API root with apiUrl and blocks until the reply arrives; any
    // BackendError from the send propagates to the calling test.
    BackendReply get(const QString& pathAndQuery) {
        return awaitTask(BackendFrame::send("GET", BackendFrame::apiUrl(pathAndQuery)));
    }

private Q_SLOTS:
    void initTestCase() {
        m_double = new BackendDouble(this);
        QVERIFY(m_double->start());
        // Runs only after start has succeeded, so every apiUrl in the tests resolves to this
        // running double.
        BackendFrame::setApiRoot(m_double->apiRoot());
    }
    void init() {
        m_double->clearRequests();
        m_double->clearOverrides();
        // Restored before each test because transportFailuresThrowWithASafeDescription lowers it
        // to 300 ms and announcedLengthsBeyondTheLimitAreRefused sets it to 3000 ms.
        BackendFrame::setTransferTimeoutMs(30000);
        // Puts back the build's deadline, minimum rate and cap after overallDeadline has replaced
        // them with a 500 ms deadline; the seconds are converted to milliseconds here.
        BackendFrame::setDeadline(BuildConfig::requestDeadlineSeconds * 1000,
                                  BuildConfig::requestMinBytesPerSecond,
                                  BuildConfig::requestDeadlineCapSeconds * 1000);
    }

    // Each value holds characters that would break a raw query. The & and = would start a new
    // pair, + may be read as a blank, # would start a fragment, and 100%25 checks that a literal
    // percent is escaped rather than passed on as an escape.
    void queryValuesArriveAsOneValue_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("ampersand and equals") << QStringLiteral("a&b=c");
        QTest::newRow("plus") << QStringLiteral("C++ primer");
        QTest::newRow("hash") << QStringLiteral("#1 topic");
        QTest::newRow("slash and dots") << QStringLiteral("../etc/passwd");
        QTest::newRow("unicode and blanks") << QStringLiteral("Santé publique  ");
        QTest::newRow("percent") << QStringLiteral("100%25");
    }
    void queryValuesArriveAsOneValue() {
        QFETCH(QString, value);
        get(QStringLiteral("items?search=") + BackendFrame::encodeQueryValue(value) +
            QStringLiteral("&page=1"));
        // Requiring exactly the keys search and page shows that the value neither split into extra
        // pairs nor swallowed the parameter after it.
        const RecordedRequest request = m_double->lastRequest();
        QCOMPARE(request.queryKeys(), (QList<QByteArray>{"search", "page"}));
        QCOMPARE(request.queryValue(QStringLiteral("search")), value);
    }

    void pathSegmentsKeepSlashes() {
        get(QStringLiteral("delete-reading-list/7/literal/") +
            BackendFrame::encodePathSegment(QStringLiteral("a/../b c")));
        const RecordedRequest request = m_double->lastRequest();
        // The slashes arrive as %2F and the blank as %20, so the double sees one segment instead
        // of a path that walks upward, and that segment decodes back to the original text.
        QCOMPARE(request.path, QByteArray("/api/delete-reading-list/7/literal/a%2F..%2Fb%20c"));
        QCOMPARE(request.pathSegments().last(), QStringLiteral("a/../b c"));
    }

    void dotSegmentsAreRefused_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("dot") << QStringLiteral(".");
        QTest::newRow("dot dot") << QStringLiteral("..");
        QTest::newRow("empty") << QString(); // would address the collection itself
    }
    // Every row must throw, while three dots, which is not a dot segment, passes through
    // unchanged.
    void dotSegmentsAreRefused() {
        QFETCH(QString, value);
        QVERIFY_THROWS_EXCEPTION(BackendError, BackendFrame::encodePathSegment(value));
        QCOMPARE(BackendFrame::encodePathSegment(QStringLiteral("...")), QStringLiteral("..."));
    }

    void addressRules_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https") << QStringLiteral("https://library.example/api/items") << true;
        QTest::newRow("http loopback v4") << QStringLiteral("http://127.0.0.1:8080/api/") << true;
        QTest::newRow("http localhost") << QStringLiteral("http://localhost/api/") << true;
        QTest::newRow("http loopback v6") << QStringLiteral("http://[::1]:9/api/") << true;
        QTest::newRow("http elsewhere") << QStringLiteral("http://library.example/api/") << false;
        QTest::newRow("http private net") << QStringLiteral("http://192.168.1.5/api/") << false;
        QTest::newRow("ftp") << QStringLiteral("ftp://library.example/") << false;
        QTest::newRow("relative") << QStringLiteral("/api/items") << false;
    }
    void addressRules() {
        QFETCH(QString, address);
        QFETCH(bool, allowed);
        bool passed = true;
        try {
            // checkAddress reports a refusal only by throwing BackendError, so reaching the next
            // line means the address was accepted.
            BackendFrame::checkAddress(QUrl(address));
        } catch (const BackendError&) {
            passed = false;
        }
        QCOMPARE(passed, allowed);
    }

    void plainHttpElsewhereIsNeverSent() {
        QVERIFY_THROWS_EXCEPTION(
            BackendError,
            awaitTask(BackendFrame::send("GET", QUrl(QStringLiteral("http://192.0.2.1/api/items")))));
    }

    void answersAreHandedBackWhateverTheirStatus_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("201") << 201;
        QTest::newRow("204") << 204;
        QTest::newRow("404") << 404;
        QTest::newRow("500") << 500;
    }
    void answersAreHandedBackWhateverTheirStatus() {
        QFETCH(int, status);
        m_double->setOverride(QStringLiteral("items"),
                              DoubleAnswer::json(status, status == 204 ? "" : "{\"e\":1}"));
        const BackendReply reply = get(QStringLiteral("items"));
        QCOMPARE(reply.status, status);
    }

    // Qt turns some statuses into network errors (400, 407 and 418 among them); each must still
    // reach the caller as an answer with its status and body.
    void everyStatusIsAnAnswer_data() {
        QTest::addColumn<int>("status");
        // Covers every status from 400 to 451 and from 500 to 511, 64 rows in total.
        for (int status = 400; status <= 451; ++status)
            QTest::addRow("%d", status) << status;
        for (int status = 500; status <= 511; ++status)
            QTest::addRow("%d", status) << status;
    }
    void everyStatusIsAnAnswer() {
        QFETCH(int, status);
        m_double->setOverride(QStringLiteral("items"), DoubleAnswer::json(status, "{\"code\":\"wrong\"}"));
        BackendReply reply;
        try {
            // Any BackendError fails the row with its message shown, because an error status must
            // come back as a reply and never as a transport failure.
            reply = awaitTask(BackendFrame::send("POST", BackendFrame::apiUrl(QStringLiteral("items")),
                                                 BackendFrame::jsonHeaders(), "{}"));
        } catch (const BackendError& error) {
            QFAIL(qPrintable(QStringLiteral("a transport failure: ") + error.message()));
        }
        QCOMPARE(reply.status, status);
        QCOMPARE(reply.body, QByteArray("{\"code\":\"wrong\"}"));
    }

    // A redirect that keeps the method and body is followed only on the origin of the request;
    // one that carries credentials in headers is followed nowhere else either.
    void redirectsKeepBodiesAndCredentialsOnTheirOrigin_data() {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<int>("redirect");
        QTest::addColumn<bool>("elsewhere");
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<bool>("followed");
        QTest::addColumn<QByteArray>("arrivingMethod");
        QTest::newRow("307 POST elsewhere")
            << QByteArray("POST") << 307 << true << QByteArray() << false << QByteArray();
        QTest::newRow("308 POST elsewhere")
            << QByteArray("POST") << 308 << true << QByteArray() << false << QByteArray();
        QTest::newRow("307 PATCH elsewhere")
            << QByteArray("PATCH") << 307 << true << QByteArray() << false << QByteArray();
        QTest::newRow("307 DELETE elsewhere")
            << QByteArray("DELETE") << 307 << true << QByteArray() << false << QByteArray();
        QTest::newRow("307 POST on the origin")
            << QByteArray("POST") << 307 << false << QByteArray() << true << QByteArray("POST");
        QTest::newRow("308 GET elsewhere")
            << QByteArray("GET") << 308 << true << QByteArray() << true << QByteArray("GET");
        QTest::newRow("303 POST elsewhere becomes a GET")
            << QByteArray("POST") << 303 << true << QByteArray() << true << QByteArray("GET");
        QTest::newRow("302 GET with a cookie elsewhere")
            << QByteArray("GET") << 302 << true << QByteArray("Cookie") << false << QByteArray();
        QTest::newRow("302 GET with authorization elsewhere")
            << QByteArray("GET") << 302 << true << QByteArray("Authorization") << false << QByteArray();
        QTest::newRow("302 GET with a cookie on the origin")
            << QByteArray("GET") << 302 << false << QByteArray("Cookie") << true << QByteArray("GET");
    }
    void redirectsKeepBodiesAndCredentialsOnTheirOrigin() {
        QFETCH(QByteArray, method);
        QFETCH(int, redirect);
        QFETCH(bool, elsewhere);
        QFETCH(QByteArray, header);
        QFETCH(bool, followed);
        QFETCH(QByteArray, arrivingMethod);
        // A second server on its own origin answers 200 with {} for every path and serves as the
        // off-origin redirect target.
        HttpDoubleServer other(QStringLiteral("elsewhere"),
                               [](const RecordedRequest&) { return DoubleAnswer::json(200, "{}"); });
        QVERIFY(other.listen());
        // Points the redirect either at /landing on the other server or at landing under the API
        // root of the double.
        const QUrl target = elsewhere ? other.origin().resolved(QUrl(QStringLiteral("/landing")))
                                      : BackendFrame::apiUrl(QStringLiteral("landing"));
        m_double->setOverride(QStringLiteral("moved"), DoubleAnswer::redirect(redirect, target.toEncoded()));
        m_double->setOverride(QStringLiteral("landing"), DoubleAnswer::json(200, "{}"));
        BackendFrame::Headers headers = BackendFrame::jsonHeaders();
        if (!header.isEmpty())
            headers.append({header, QByteArray("session=SECRET")});
        // GET and DELETE carry no body. Other methods carry a password field, so following a 307
        // or 308 off the origin would hand that field to another server.
        const QByteArray body =
            method == "GET" || method == "DELETE" ? QByteArray() : "{\"password\":\"pw\"}";
        bool refused = false;
        try {
            const BackendReply reply = awaitTask(
                BackendFrame::send(method, BackendFrame::apiUrl(QStringLiteral("moved")), headers, body));
            QCOMPARE(reply.status, 200);
        } catch (const BackendError& error) {
            // Only a refusal of kind InsecureAddress is accepted; any other failure fails the row.
            QCOMPARE(error.kind(), BackendError::Kind::InsecureAddress);
            refused = true;
        }
        QCOMPARE(!refused, followed);
        const QList<RecordedRequest> arrived =
            elsewhere ? other.requests() : m_double->requests().mid(1); // after the redirected one
        QCOMPARE(arrived.size(), followed ? 1 : 0);
        if (followed) {
            QCOMPARE(arrived.first().method, arrivingMethod);
            // A 303 turns POST into GET with no body. Every other followed redirect must deliver
            // the original body unchanged.
            QCOMPARE(arrived.first().body, arrivingMethod == "GET" ? QByteArray() : body);
        }
    }

    // The time limit between two packets does not end an answer that keeps dripping; the overall
    // deadline does, and an announced length buys time at the slowest rate still accepted, up to
    // the hard cap.
    void overallDeadline_data() {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<qint64>("minBytesPerSecond");
        QTest::addColumn<qint64>("capMs");
        QTest::addColumn<bool>("completes");
        // 200 bytes, one each 20 ms: about 4 s against a deadline of 0.5 s.
        QTest::newRow("dripping past the deadline") << 200 << qint64(1000000000) << qint64(60000) << false;
        // 60 bytes take about 1.2 s; the length buys 60 / 20 = 3 s beyond the 0.5 s.
        QTest::newRow("announced length buys time") << 60 << qint64(20) << qint64(60000) << true;
        // The same answer, but the cap ends the deadline at 0.8 s whatever the length buys.
        QTest::newRow("the cap holds") << 60 << qint64(20) << qint64(800) << false;
    }
    void overallDeadline() {
        QFETCH(int, bytes);
        QFETCH(qint64, minBytesPerSecond);
        QFETCH(qint64, capMs);
        QFETCH(bool, completes);
        // The deadline is 500 ms, with the row's minimum rate and cap; the arguments are in the
        // same order as in init.
        BackendFrame::setDeadline(500, minBytesPerSecond, capMs);
        // Bytes arrive 20 ms apart, far inside the 30 s packet timeout set by init, so only the
        // overall deadline can end the answer.
        m_double->setOverride(QStringLiteral("items"), DoubleAnswer::drip(QByteArray(bytes, ' '), 20));
        try {
            const BackendReply reply = get(QStringLiteral("items"));
            QVERIFY2(completes, "a dripping answer went past the deadline");
            QCOMPARE(reply.body.size(), bytes);
        } catch (const BackendError& error) {
            // A failure is accepted only in rows that expect one, and it must be a Timeout rather
            // than a Network error.
            QVERIFY2(!completes, qPrintable(error.message()));
            QCOMPARE(error.kind(), BackendError::Kind::Timeout);
        }
    }

    void transportFailuresThrowWithASafeDescription_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("kind");
        // With the packet timeout at 300 ms a stalled answer ends as Timeout, while a dropped,
        // reset or truncated one ends as Network.
        QTest::newRow("stall") << int(DoubleAnswer::Mode::Stall) << int(BackendError::Kind::Timeout);
        QTest::newRow("drop") << int(DoubleAnswer::Mode::Drop) << int(BackendError::Kind::Network);
        QTest::newRow("reset") << int(DoubleAnswer::Mode::Reset) << int(BackendError::Kind::Network);
        QTest::newRow("truncated") << int(DoubleAnswer::Mode::Truncate) << int(BackendError::Kind::Network);
    }
    void transportFailuresThrowWithASafeDescription() {
        QFETCH(int, mode);
        QFETCH(int, kind);
        BackendFrame::setTransferTimeoutMs(300);
        m_double->setOverride(QStringLiteral("items"), DoubleAnswer::of(DoubleAnswer::Mode(mode)));
        try {
            get(QStringLiteral("items?key_identity=id&key_credential=SECRET"));
            QFAIL("no error");
        } catch (const BackendError& error) {
            QCOMPARE(int(error.kind()), kind);
            QVERIFY(!error.message().contains(QStringLiteral("SECRET")));
            QVERIFY(error.message().contains(QStringLiteral("127.0.0.1")));
        }
    }

    // An answer that announces more than its request's body limit is refused at once, before its
    // body: its length buys no time while a byte trickles in now and then.
    void announcedLengthsBeyondTheLimitAreRefused_data() {
        QTest::addColumn<bool>("document");
        QTest::newRow("an answer") << false;
        QTest::newRow("a document") << true;
    }
    void announcedLengthsBeyondTheLimitAreRefused() {
        QFETCH(bool, document);
        // Both limits drop to 1 MiB. The scope guard puts back 32 MiB and 1 GiB on every exit,
        // including the early return and QFAIL.
        BackendFrame::setMaxBodyBytes(1024 * 1024);
        PdfDownloadService::setMaxDocumentBytes(1024 * 1024);
        const auto restore = qScopeGuard([] {
            BackendFrame::setMaxBodyBytes(32ll * 1024 * 1024);
            PdfDownloadService::setMaxDocumentBytes(1024ll * 1024 * 1024);
        });
        // A byte a second: well inside the time limit between two packets.
        BackendFrame::setTransferTimeoutMs(3000);
        m_double->setOverride(QStringLiteral("items"),
                              DoubleAnswer::drip(QByteArray(10, ' '), 1000).announcing(qint64(1) << 40));
        const QUrl url = BackendFrame::apiUrl(QStringLiteral("items"));
        if (document) {
            // PdfDownloadService reports failure in its Outcome instead of throwing: no bytes, and
            // an error text containing too large.
            const PdfDownloadService::Outcome outcome = awaitTask(PdfDownloadService().download(url));
            QVERIFY(!outcome.bytes);
            QVERIFY2(outcome.error.contains(QStringLiteral("too large")), qPrintable(outcome.error));
            return;
        }
        try {
            awaitTask(BackendFrame::send("GET", url));
            QFAIL("an answer announcing more than the limit was taken");
        } catch (const BackendError& error) {
            QCOMPARE(error.kind(), BackendError::Kind::TooLarge);
        }
    }

    // A 2 MiB body against a 1 MiB limit must throw; the last line puts back the 32 MiB used by
    // the other tests.
    void oversizedAnswersFail() {
        BackendFrame::setMaxBodyBytes(1024 * 1024);
        m_double->setOverride(QStringLiteral("items"),
                              DoubleAnswer::json(200, QByteArray(2 * 1024 * 1024, 'x')));
        QVERIFY_THROWS_EXCEPTION(BackendError, get(QStringLiteral("items")));
        BackendFrame::setMaxBodyBytes(32ll * 1024 * 1024);
    }

    void cookiesAreNeitherStoredNorSent() {
        // A POST to login comes first; the GET that follows must carry no Cookie header, whatever
        // the login answer contained.
        awaitTask(BackendFrame::send(
            "POST", BackendFrame::apiUrl(QStringLiteral("login?email=demo%40tamsel.example"))));
        get(QStringLiteral("items"));
        QVERIFY(!m_double->lastRequest().hasHeader("cookie"));
    }

    void tlsErrorsAreNeverIgnored() {
        // A TLS server on localhost presents a self-signed certificate, which the client must
        // reject with an error of kind Tls.
        QSslServer server;
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(QSslCertificate(QByteArray(kSelfSignedCertificate)));
        configuration.setPrivateKey(QSslKey(QByteArray(kSelfSignedKey), QSsl::Rsa));
        server.setSslConfiguration(configuration);
        QVERIFY(server.listen(QHostAddress::LocalHost));
        const QUrl url(QStringLiteral("https://127.0.0.1:%1/api/items").arg(server.serverPort()));
        try {
            awaitTask(BackendFrame::send("GET", url));
            QFAIL("an untrusted certificate was accepted");
        } catch (const BackendError& error) {
            QCOMPARE(error.kind(), BackendError::Kind::Tls);
        }
    }

    // With Redirects::SameOrigin, a jump to localhost on port 1, which is another origin, is
    // refused. With the default redirects, a plain-http non-loopback target is still refused.
    void redirectsOffOriginAreRefusedWhenAsked() {
        m_double->setOverride(QStringLiteral("items"),
                              DoubleAnswer::redirect(302, "http://localhost:1/elsewhere"));
        QVERIFY_THROWS_EXCEPTION(
            BackendError, awaitTask(BackendFrame::send("GET", BackendFrame::apiUrl(QStringLiteral("items")),
                                                       {}, {}, BackendFrame::Redirects::SameOrigin)));
        m_double->setOverride(QStringLiteral("items"), DoubleAnswer::redirect(302, "http://192.0.2.1/plain"));
        QVERIFY_THROWS_EXCEPTION(BackendError, get(QStringLiteral("items")));
    }
};

TDL_TEST_GUILESS_MAIN(BackendFrameTest)
#include "tst_BackendFrame.moc"
