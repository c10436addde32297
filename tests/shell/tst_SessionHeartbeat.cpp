/*
 * Tests SessionDurationProvider's session start and heartbeat against ShellDouble, which replies
 * per path and records each request. initTestCase points ShellRequest at the double and shortens
 * the heartbeat period to kTickMs so that ticks happen within a case; init clears the double
 * between cases. Each case builds its own Providers, takes the session provider, blocks on
 * startSession with QCoro::waitFor, then reads the bodies recorded under kStart and kTrack. The
 * cases cover the start body, the session id that ticks carry, starts and ticks that fail,
 * stopping, and a second session replacing the first.
 */
#include "LogCapture.h"
#include "Providers/Providers.h"
#include "Providers/SessionDurationProvider.h"
#include "Services/ShellRequest.h"
#include "ShellDouble.h"
#include "TestEnvironment.h"

#include <QCoroTask>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {
// At 80 ms, the 3 * kTickMs waits below span three periods (240 ms) in which no tick may appear.
constexpr int kTickMs = 80;
// Paths under which replies are set and requests are read: kStart for the session start, kTrack
// for each tick.
const QString kStart = QStringLiteral("student-insights");
const QString kTrack = QStringLiteral("track-insights");
} // namespace

class SessionHeartbeatTest : public QObject {
    Q_OBJECT
private:
    ShellDouble m_double;

    // The session_id of each recorded tick body, in order; a body without a string session_id
    // gives an empty entry.
    QStringList sentSessionIds() const {
        QStringList ids;
        for (const auto& r : m_double.requests(kTrack))
            ids << QJsonDocument::fromJson(r.body).object().value(QStringLiteral("session_id")).toString();
        return ids;
    }

private Q_SLOTS:
    void initTestCase() {
        ShellRequest::setApiRoot(m_double.apiRoot());
        SessionDurationProvider::setHeartbeatIntervalForTesting(kTickMs);
    }
    void init() { m_double.clear(); }

    void theHeartbeatRunsEvery180Seconds() {
        // A test interval of 0 leaves the real period in force, which the timer shows as 180000
        // ms; the short period is restored at the end for the later cases.
        SessionDurationProvider::setHeartbeatIntervalForTesting(0);
        m_double.setReply(kStart, {200, "{\"insight_id\":\"s1\"}"});
        Providers providers;
        auto* session = providers.get<SessionDurationProvider>();
        QCoro::waitFor(session->startSession(QStringLiteral("42"), QStringLiteral("reader@example.org")));
        QVERIFY(session->isHeartbeatRunning());
        QCOMPARE(session->heartbeatTimer()->interval(), 180000);
        SessionDurationProvider::setHeartbeatIntervalForTesting(kTickMs);
    }

    void startSendsTheUserAndTicksCarryTheSession() {
        m_double.setReply(kStart, {200, "{\"insight_id\":\"s1\"}"});
        // With last_login_check true, the reply's session_id is not taken, so ticks keep sending
        // "s1".
        m_double.setReply(kTrack, {200, "{\"last_login_check\":true,\"session_id\":\"ignored\"}"});
        Providers providers;
        auto* session = providers.get<SessionDurationProvider>();
        QCoro::waitFor(session->startSession(QStringLiteral("42"), QStringLiteral("reader@example.org")));
        const auto starts = m_double.requests(kStart);
        QCOMPARE(starts.size(), 1);
        QCOMPARE(starts.first().body,
                 QByteArray("{\"user_id\":\"42\",\"user_email\":\"reader@example.org\"}"));
        // The id comes from the start reply's insight_id.
        QCOMPARE(session->sessionId().value_or(QString()), QStringLiteral("s1"));
        // No tick before the first period has passed.
        QCOMPARE(m_double.requests(kTrack).size(), 0);
        // Retries until two periods have passed and two ticks have been recorded.
        QTRY_VERIFY(m_double.requests(kTrack).size() >= 2);
        QCOMPARE(m_double.requests(kTrack).first().body,
                 QByteArray("{\"user_id\":\"42\",\"session_id\":\"s1\"}"));
        // A true "last_login_check" keeps the session id.
        QCOMPARE(sentSessionIds().mid(0, 2), (QStringList{"s1", "s1"}));
        // Stopped before the providers leave scope.
        session->stopHeartbeat();
    }

    // Each row gives a start reply and a text the log must contain: a 500 fails even with a valid
    // id, and an id that is a number, a missing id and an array body each fail on parsing.
    void failedStartLeavesNoHeartbeat_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        QTest::newRow("status 500") << 500 << QByteArray("{\"insight_id\":\"s1\"}")
                                    << "Failed to start session";
        QTest::newRow("insight id as a number") << 200 << QByteArray("{\"insight_id\":17}") << "insight_id";
        QTest::newRow("no insight id") << 200 << QByteArray("{}") << "insight_id";
        QTest::newRow("not an object") << 200 << QByteArray("[\"s1\"]") << "not a JSON object";
    }
    void failedStartLeavesNoHeartbeat() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        m_double.setReply(kStart, {status, body});
        LogCapture log;
        Providers providers;
        auto* session = providers.get<SessionDurationProvider>();
        // An empty e-mail is accepted by the start.
        QCoro::waitFor(session->startSession(QStringLiteral("42"), QString()));
        QVERIFY(!session->isHeartbeatRunning());
        QVERIFY(log.contains(QStringLiteral("Error starting session: ")));
        QVERIFY(log.contains(error));
        // Three periods pass with no tick, since no heartbeat was started.
        QTest::qWait(3 * kTickMs);
        QCOMPARE(m_double.requests(kTrack).size(), 0);
    }

    void aNewSessionIdIsSentByTheNextTick() {
        m_double.setReply(kStart, {200, "{\"insight_id\":\"s1\"}"});
        // A false check that brings a session_id replaces the id, so the first tick carries s1 and
        // the second carries s2.
        m_double.setReply(kTrack, {200, "{\"last_login_check\":false,\"session_id\":\"s2\"}"});
        LogCapture log;
        Providers providers;
        auto* session = providers.get<SessionDurationProvider>();
        QCoro::waitFor(session->startSession(QStringLiteral("42"), QString()));
        QTRY_VERIFY(m_double.requests(kTrack).size() >= 2);
        QCOMPARE(sentSessionIds().mid(0, 2), (QStringList{"s1", "s2"}));
        QVERIFY(log.contains(QStringLiteral("New session ID: s2")));
        session->stopHeartbeat();
    }

    // In every row the first tick is sent, its reply cannot be used, and the heartbeat stops, so
    // exactly one tick is recorded.
    void anUnusableTickStopsTheHeartbeat_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("ticks");
        QTest::newRow("no last_login_check") << 200 << QByteArray("{\"session_id\":\"s1\"}") << 1;
        QTest::newRow("last_login_check as text")
            << 200 << QByteArray("{\"last_login_check\":\"true\"}") << 1;
        QTest::newRow("status 500") << 500 << QByteArray("{\"last_login_check\":true}") << 1;
        // A false check without a new id leaves no session: the next tick stops before sending.
        QTest::newRow("false without session id") << 200 << QByteArray("{\"last_login_check\":false}") << 1;
    }
    void anUnusableTickStopsTheHeartbeat() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, ticks);
        m_double.setReply(kStart, {200, "{\"insight_id\":\"s1\"}"});
        m_double.setReply(kTrack, {status, body});
        LogCapture log;
        Providers providers;
        auto* session = providers.get<SessionDurationProvider>();
        QCoro::waitFor(session->startSession(QStringLiteral("42"), QString()));
        // Retried until the first tick's reply has been handled and has stopped the heartbeat.
        QTRY_VERIFY(!session->isHeartbeatRunning());
        QVERIFY(log.contains(QStringLiteral("Error updating session: ")));
        // Three more periods confirm that no second tick follows.
        QTest::qWait(3 * kTickMs);
        QCOMPARE(m_double.requests(kTrack).size(), ticks);
    }

    void stopCancelsTheTimer() {
        LogCapture log;
        Providers providers;
        auto* session = providers.get<SessionDurationProvider>();
        // Before any session only the debug line.
        session->stopHeartbeat();
        QVERIFY(log.contains(QStringLiteral("stopHeartbeat")));
        // Before any start there is no timer at all.
        QVERIFY(!session->heartbeatTimer());

        m_double.setReply(kStart, {200, "{\"insight_id\":\"s1\"}"});
        m_double.setReply(kTrack, {200, "{\"last_login_check\":true}"});
        QCoro::waitFor(session->startSession(QStringLiteral("42"), QString()));
        QVERIFY(session->isHeartbeatRunning());
        session->stopHeartbeat();
        session->stopHeartbeat(); // a second stop does no harm
        QVERIFY(!session->isHeartbeatRunning());
        QTest::qWait(3 * kTickMs);
        // Stopped right after the start, before the first period ended, so no tick was sent.
        QCOMPARE(m_double.requests(kTrack).size(), 0);
        // Signing in again starts a new session with its new id.
        m_double.setReply(kStart, {200, "{\"insight_id\":\"s9\"}"});
        // The same provider starts again after a stop, and its ticks carry the new id.
        QCoro::waitFor(session->startSession(QStringLiteral("42"), QString()));
        QTRY_VERIFY(m_double.requests(kTrack).size() >= 1);
        QCOMPARE(sentSessionIds().first(), QStringLiteral("s9"));
        session->stopHeartbeat();
    }

    void aSecondSessionReplacesTheFirstHeartbeat() {
        m_double.setReply(kTrack, {200, "{\"last_login_check\":true}"});
        Providers providers;
        auto* session = providers.get<SessionDurationProvider>();
        m_double.setReply(kStart, {200, "{\"insight_id\":\"first\"}"});
        QCoro::waitFor(session->startSession(QStringLiteral("42"), QString()));
        m_double.setReply(kStart, {200, "{\"insight_id\":\"second\"}"});
        QCoro::waitFor(session->startSession(QStringLiteral("42"), QString()));
        // Counts the provider's active child timers; the second start must leave exactly one
        // running.
        int activeTimers = 0;
        for (QTimer* timer : session->findChildren<QTimer*>())
            activeTimers += timer->isActive() ? 1 : 0;
        QCOMPARE(activeTimers, 1);
        // 5.5 periods, 440 ms, fit about five ticks; the range 3 to 6 allows for timer slack,
        // while a second live heartbeat would roughly double the count.
        QTest::qWait(5 * kTickMs + kTickMs / 2);
        session->stopHeartbeat();
        const QStringList ids = sentSessionIds();
        // One heartbeat only: about one tick per period, all for the newest session.
        QVERIFY2(ids.size() >= 3 && ids.size() <= 6, qPrintable(QString::number(ids.size())));
        // No tick carries the first session's id.
        QCOMPARE(ids.count(QStringLiteral("second")), ids.size());
    }
};

TDL_TEST_GUILESS_MAIN(SessionHeartbeatTest)
#include "tst_SessionHeartbeat.moc"
