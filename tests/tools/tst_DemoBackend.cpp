/*
 * Checks the built demo-backend as a child process. The test case start launches it on port 0 and
 * reads its first output line to learn the API address, and each test then sends real HTTP
 * requests there through one network manager. The process is killed once, after all tests. Files
 * are fetched from the server root, which is the API address without its "/api/" tail.
 */
#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

// demo-backend starts, names its address, and serves the sample catalogue with its files.
class DemoBackendTest : public QObject {
    Q_OBJECT
    QProcess m_process;
    QString m_api;
    QNetworkAccessManager m_network;

    // Waits up to 10 s for the reply to finish and returns it either way, so a timeout shows up as
    // a failed check on its content rather than here; the caller owns the reply.
    QNetworkReply* get(const QString& address) {
        QNetworkReply* reply = m_network.get(QNetworkRequest(QUrl(address)));
        QSignalSpy finished(reply, &QNetworkReply::finished);
        finished.wait(10000);
        return reply;
    }

private Q_SLOTS:
    void initTestCase() {
        // Port 0 lets the server pick free ports, so the real address is known only from what the
        // process prints.
        m_process.start(QStringLiteral(TDL_DEMO_BACKEND), {QStringLiteral("--port"), QStringLiteral("0")});
        QVERIFY(m_process.waitForStarted());
        // Nothing is read before this, so the first full line must carry the address.
        QTRY_VERIFY_WITH_TIMEOUT(m_process.canReadLine(), 20000);
        const QString line = QString::fromUtf8(m_process.readLine());
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("serving (http://127\\.0\\.0\\.1:\\d+/api/)")).match(line);
        QVERIFY2(match.hasMatch(), qPrintable(line));
        m_api = match.captured(1);
    }
    void cleanupTestCase() {
        m_process.kill();
        m_process.waitForFinished();
    }

    void demoAccountSignsIn() {
        QNetworkRequest request(
            QUrl(m_api + QStringLiteral("login?email=demo%40tamsel.example&password=DemoPass123")));
        QNetworkReply* reply = m_network.post(request, QByteArray());
        QSignalSpy finished(reply, &QNetworkReply::finished);
        QVERIFY(finished.wait(10000));
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        QVERIFY(reply->readAll().contains("\"key_identity\""));
        reply->deleteLater();
    }

    void catalogueAndFiles() {
        QNetworkReply* items =
            get(m_api + QStringLiteral("items?key_identity=demoIdentity7&key_credential=demoCredential7Secret"
                                       "&index=1&search=&page=1&per_page=20"));
        // One page of a library larger than a page.
        QCOMPARE(items->readAll().count("/api/items/"), 20);
        // More than 60 results against 20 per page means the library spans at least four pages.
        QVERIFY(items->rawHeader("omeka-s-total-results").toInt() > 60);
        QNetworkReply* pdf = get(m_api.chopped(5) + QStringLiteral("/files/original/book-101.pdf"));
        QVERIFY(pdf->readAll().startsWith("%PDF"));
        QNetworkReply* cover = get(m_api.chopped(5) + QStringLiteral("/files/large/cover-101.jpg"));
        QCOMPARE(cover->header(QNetworkRequest::ContentTypeHeader).toString(), QStringLiteral("image/jpeg"));
        QVERIFY(cover->readAll().size() > 1000);
    }
};

TDL_TEST_GUILESS_MAIN(DemoBackendTest)
#include "tst_DemoBackend.moc"
