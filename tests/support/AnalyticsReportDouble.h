#pragma once

#include "AnalyticsSample.h"
#include "HttpDoubleServer.h"

#include <QMap>
#include <QSet>

// A local stand-in for the analytics reporting interface: POST
// "/v1beta/properties/<property>:runReport" with a bearer token. A token it does not know is
// answered 401 as the real service does. Each report is recognised by its body and answered from
// the sample (or with an answer a test sets for that report).
class AnalyticsReportDouble : public QObject {
    Q_OBJECT
public:
    explicit AnalyticsReportDouble(QObject* parent = nullptr);

    bool listen(quint16 port = 0);
    QUrl origin() const { return m_server->origin(); }
    HttpDoubleServer* server() const { return m_server; }
    const QList<RecordedRequest>& requests() const { return m_server->requests(); }
    void clearRequests() { m_server->clearRequests(); }
    // The requests of one report, in order.
    QList<RecordedRequest> requestsOf(const QString& report) const;

    // The report a body asks for: "popularBooks", "topKeywords", "sessionsByWeekday",
    // "studentBooks", "studentSessions", "studentKeywords", "weekUsers"; empty when unknown.
    static QString reportOf(const nlohmann::ordered_json& body);

    QString propertyId = QStringLiteral("123456789");
    QSet<QString> acceptedTokens;
    AnalyticsSample sample = AnalyticsSample::generate(AnalyticsSample::testDay());
    // Answers set by a test for a report, used in the order set; each while its count lasts (< 0:
    // always, so that later ones wait).
    void setAnswer(const QString& report, const DoubleAnswer& answer, int times = -1);
    void clearAnswers() { m_answers.clear(); }

private:
    DoubleAnswer handle(const RecordedRequest& request);

    struct Canned {
        DoubleAnswer answer;
        int times;
    };
    HttpDoubleServer* m_server;
    QMap<QString, QList<Canned>> m_answers;
};
