/*
 * Checks how StepCookieJar keeps cookies from Set-Cookie lines and sends them back. storeFrom
 * takes the lines received from one URL, and headerFor builds the Cookie header for another URL.
 * The tests cover matching by host, domain, path and Secure, replacement in place, deletion by
 * Max-Age=0, and a malformed line that throws BackendError. They also cover the static pairsOf,
 * which reduces header text to its name=value pairs. Each test builds its own jar, so no state
 * carries from one test to the next.
 */
#include "Services/BackendError.h"
#include "Services/StepCookieJar.h"
#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QtTest>

class StepCookieJarTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row gives the URL the cookie came from, the line received there, the URL asked for, and
    // whether "s=1" should go to that URL.
    void matchesByDomainAndPath_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("sent");
        QTest::newRow("same host") << "https://idp.uni.example/a/b" << QByteArray("s=1")
                                   << "https://idp.uni.example/a/c" << true;
        // With no Path attribute, the default path comes from "/a/b" and is "/a". So "/a/c" gets
        // the cookie and "/z" does not.
        QTest::newRow("default path excludes others")
            << "https://idp.uni.example/a/b" << QByteArray("s=1") << "https://idp.uni.example/z" << false;
        // Without a Domain attribute the cookie is host-only, so a sub-host of the setting host
        // does not get it.
        QTest::newRow("host only") << "https://idp.uni.example/" << QByteArray("s=1; Path=/")
                                   << "https://sub.idp.uni.example/" << false;
        QTest::newRow("domain cookie to a sub-host")
            << "https://idp.uni.example/" << QByteArray("s=1; Domain=uni.example; Path=/")
            << "https://www.uni.example/" << true;
        QTest::newRow("foreign domain ignored")
            << "https://idp.uni.example/" << QByteArray("s=1; Domain=other.example; Path=/")
            << "https://other.example/" << false;
        QTest::newRow("other host") << "https://idp.uni.example/" << QByteArray("s=1; Path=/")
                                    << "https://library.example/" << false;
        QTest::newRow("secure over http") << "https://idp.uni.example/" << QByteArray("s=1; Path=/; Secure")
                                          << "http://idp.uni.example/" << false;
        // Path=/idp covers "/idp" and what lies below "/idp/", but not "/idpx". The prefix must
        // end at a slash boundary.
        QTest::newRow("path prefix needs a slash")
            << "https://idp.uni.example/" << QByteArray("s=1; Path=/idp") << "https://idp.uni.example/idpx"
            << false;
    }
    void matchesByDomainAndPath() {
        QFETCH(QString, from);
        QFETCH(QByteArray, line);
        QFETCH(QString, to);
        QFETCH(bool, sent);
        StepCookieJar jar;
        jar.storeFrom(QUrl(from), {line});
        // With one cookie stored, a match gives exactly "s=1". Any other header, such as an empty
        // one, counts as not sent.
        QCOMPARE(jar.headerFor(QUrl(to)) == "s=1", sent);
    }

    void laterValueKeepsTheFirstPlace() {
        StepCookieJar jar;
        const QUrl url(QStringLiteral("https://idp.example/"));
        // A second "a" replaces the value of the first but keeps its place ahead of "b". The
        // header is therefore "a=3; b=2" and not "b=2; a=3".
        jar.storeFrom(url, {"a=1; Path=/", "b=2; Path=/", "a=3; Path=/"});
        QCOMPARE(jar.headerFor(url), QByteArray("a=3; b=2"));
        // Max-Age=0 deletes the stored "b" whatever value the line carries, so only "a" is left.
        jar.storeFrom(url, {"b=gone; Path=/; Max-Age=0"});
        QCOMPARE(jar.headerFor(url), QByteArray("a=3"));
    }

    void aLineWithoutEqualsFailsTheStep() {
        StepCookieJar jar;
        // A line with no '=' makes the whole storeFrom call throw; it is not skipped.
        QVERIFY_THROWS_EXCEPTION(BackendError,
                                 jar.storeFrom(QUrl(QStringLiteral("https://idp.example/")), {"novalue"}));
    }

    void pairsDropTheAttributes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("pairs");
        QTest::newRow("one") << "sid=abc; Path=/; HttpOnly" << QByteArray("sid=abc");
        QTest::newRow("two joined by a comma")
            << "sid=abc; Path=/; HttpOnly, lb=2; Path=/" << QByteArray("sid=abc; lb=2");
        // The comma inside the Expires date does not split cookies, so only the comma before
        // "lb=2" starts a new pair.
        QTest::newRow("expires date keeps its comma")
            << "sid=abc; Expires=Wed, 21 Oct 2037 07:28:00 GMT; Path=/, lb=2" << QByteArray("sid=abc; lb=2");
        // Empty text yields an empty byte array, not an error.
        QTest::newRow("empty") << "" << QByteArray();
    }
    void pairsDropTheAttributes() {
        QFETCH(QString, text);
        QFETCH(QByteArray, pairs);
        QCOMPARE(StepCookieJar::pairsOf(text), pairs);
    }
};

TDL_TEST_GUILESS_MAIN(StepCookieJarTest)
#include "tst_StepCookieJar.moc"
