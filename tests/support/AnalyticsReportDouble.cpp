/*
 * Serves the reporting double's HTTP requests: each request is checked for method and path, then
 * for a known bearer token, then its body is classified into a named report by reportOf, and the
 * reply comes from a test's canned answers for that report or is computed by the sample's
 * runReport. Errors come back in the reporting service's JSON error shape. requestsOf reuses
 * reportOf on the recorded requests, so one classification decides both what is answered and what
 * a test finds as sent.
 */
#include "AnalyticsReportDouble.h"

#include "BackendJson.h"

using Json = nlohmann::ordered_json;

namespace {
// The body carries the HTTP status again as "code", next to the message and the status word.
DoubleAnswer googleError(int status, const char* state, const char* message) {
    return DoubleAnswer::json(
        status,
        BackendJson::dump(Json{{"error", {{"code", status}, {"message", message}, {"status", state}}}}));
}
} // namespace

AnalyticsReportDouble::AnalyticsReportDouble(QObject* parent)
    : QObject(parent),
      m_server(new HttpDoubleServer(
          QStringLiteral("reports"), [this](const RecordedRequest& r) { return handle(r); }, this)) {}

bool AnalyticsReportDouble::listen(quint16 port) {
    return m_server->listen(port);
}

// The checks run in this order, so a body with "eventName" is popularBooks even if it also names a
// search term. A filter counts as by-student unless its top level is a notExpression: a
// search-term report with a plain filter is studentKeywords, one with a negated filter is
// topKeywords.
QString AnalyticsReportDouble::reportOf(const Json& body) {
    if (!body.is_object() || !body.contains("dimensions") || !body["dimensions"].is_array())
        return {};
    QStringList dimensions;
    for (const Json& d : body["dimensions"])
        if (d.is_object() && d.contains("name") && d["name"].is_string())
            dimensions << QString::fromStdString(d["name"].get<std::string>());
    const bool filtered = body.contains("dimensionFilter");
    const bool byStudent = filtered && !body["dimensionFilter"].contains("notExpression");
    if (dimensions.contains(QLatin1String("eventName")))
        return QStringLiteral("popularBooks");
    if (dimensions.contains(QLatin1String("customEvent:search_term")))
        return byStudent ? QStringLiteral("studentKeywords") : QStringLiteral("topKeywords");
    if (dimensions.contains(QLatin1String("dayOfWeekName")))
        return filtered ? QStringLiteral("studentSessions") : QStringLiteral("sessionsByWeekday");
    // Only when the title is the first dimension.
    if (dimensions.value(0) == QLatin1String("customEvent:title_name"))
        return QStringLiteral("studentBooks");
    // Needs exactly one dimension, the user id.
    if (dimensions == QStringList{QStringLiteral("customUser:USER_ID")})
        return QStringLiteral("weekUsers");
    return {};
}

QList<RecordedRequest> AnalyticsReportDouble::requestsOf(const QString& report) const {
    QList<RecordedRequest> found;
    for (const RecordedRequest& request : requests()) {
        // Bodies that do not parse are skipped.
        const std::optional<Json> body = BackendJson::parse(request.body);
        if (body && reportOf(*body) == report)
            found.append(request);
    }
    return found;
}

void AnalyticsReportDouble::setAnswer(const QString& report, const DoubleAnswer& answer, int times) {
    m_answers[report].append(Canned{answer, times});
}

DoubleAnswer AnalyticsReportDouble::handle(const RecordedRequest& request) {
    const QByteArray expectedPath = "/v1beta/properties/" + propertyId.toUtf8() + ":runReport";
    // Checked first, so a wrong path answers 404 even without a valid token.
    if (request.method != "POST" || request.path != expectedPath)
        return googleError(404, "NOT_FOUND", "Requested entity was not found.");
    const QByteArray authorization = request.header("authorization");
    // mid(7) drops the seven characters of "Bearer ".
    if (!authorization.startsWith("Bearer ") ||
        !acceptedTokens.contains(QString::fromUtf8(authorization.mid(7))))
        return googleError(401, "UNAUTHENTICATED", "Request had invalid authentication credentials.");
    const std::optional<Json> body = BackendJson::parseObject(request.body);
    const QString report = body ? reportOf(*body) : QString();
    if (report.isEmpty())
        return googleError(400, "INVALID_ARGUMENT", "Invalid report request.");
    QList<Canned>& canned = m_answers[report];
    if (!canned.isEmpty()) {
        const DoubleAnswer answer = canned.first().answer;
        // An entry with times 2 answers twice and is then removed, letting the next one queued for
        // that report answer. An entry with times zero or below is never counted down, so it stays
        // first.
        if (canned.first().times > 0 && --canned.first().times == 0)
            canned.removeFirst();
        return answer;
    }
    // runReport throws on an unknown dimension, metric, match type or date, and nlohmann's at()
    // throws on a missing key; any of these becomes a 400 carrying the exception's text.
    try {
        return DoubleAnswer::json(200, BackendJson::dump(sample.runReport(*body)));
    } catch (const std::exception& error) {
        return googleError(400, "INVALID_ARGUMENT", error.what());
    }
}
