#include "AnalyticsReportRequest.h"

#include "BackendError.h"
#include "Utils/AnalyticsSettings.h"

namespace {
using Json = Model::Json;

Json names(std::initializer_list<const char*> list) {
    Json array = Json::array();
    for (const char* name : list)
        array.push_back(Json{{"name", name}});
    return array;
}

// {"filter": {"fieldName", "stringFilter": {"value"}}}: a string filter without a match type
// matches the whole value exactly.
Json exactFilter(const char* fieldName, const std::string& value) {
    Json stringFilter = Json::object();
    stringFilter["value"] = value;
    Json filter = Json::object();
    filter["fieldName"] = fieldName;
    filter["stringFilter"] = std::move(stringFilter);
    return Json{{"filter", std::move(filter)}};
}
} // namespace

Json AnalyticsReportRequest::body(std::initializer_list<const char*> dimensions,
                                  std::initializer_list<const char*> metrics, const QString& startDate,
                                  std::optional<Json> filter, const char* limit) {
    Json range = Json::object();
    range["startDate"] = startDate.toStdString();
    range["endDate"] = "yesterday";
    Json out = Json::object();
    out["dimensions"] = names(dimensions);
    out["metrics"] = names(metrics);
    out["dateRanges"] = Json::array({std::move(range)});
    if (filter)
        out["dimensionFilter"] = std::move(*filter);
    out["keepEmptyRows"] = true;
    out["metricAggregations"] = Json::array({"TOTAL"});
    if (limit)
        out["limit"] = limit;
    return out;
}

Json AnalyticsReportRequest::notContaining(const char* fieldName, const char* text) {
    Json stringFilter = Json::object();
    stringFilter["matchType"] = "CONTAINS";
    stringFilter["value"] = text;
    Json filter = Json::object();
    filter["stringFilter"] = std::move(stringFilter);
    filter["fieldName"] = fieldName;
    return Json{{"notExpression", Json{{"filter", std::move(filter)}}}};
}

Json AnalyticsReportRequest::userIs(const QString& studentId) {
    return exactFilter("customUser:USER_ID", studentId.toStdString());
}

Json AnalyticsReportRequest::userIsAndSet(const QString& studentId, const char* fieldName) {
    Json expressions = Json::array();
    expressions.push_back(userIs(studentId));
    expressions.push_back(Json{{"notExpression", exactFilter(fieldName, "(not set)")}});
    return Json{{"andGroup", Json{{"expressions", std::move(expressions)}}}};
}

QUrl AnalyticsReportRequest::reportUrl() {
    const AnalyticsSettings settings = AnalyticsSettings::current();
    QString root = settings.dataApiRoot.toString(QUrl::FullyEncoded);
    while (root.endsWith(QLatin1Char('/')))
        root.chop(1);
    const QString property = BackendFrame::encodePathSegment(settings.propertyId);
    const QUrl url = QUrl::fromEncoded(
        (root + QStringLiteral("/v1beta/properties/") + property + QStringLiteral(":runReport")).toLatin1(),
        QUrl::StrictMode);
    if (!url.isValid())
        throw BackendError(BackendError::Kind::BadAddress, QStringLiteral("invalid report address"));
    return url;
}

QCoro::Task<BackendReply> AnalyticsReportRequest::post(Json body, QString token) {
    BackendFrame::Headers headers;
    headers.append({QByteArrayLiteral("Authorization"), QByteArrayLiteral("Bearer ") + token.toUtf8()});
    headers.append({QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")});
    // The token must never follow a redirect to another address: a 3xx answer is a rejection.
    co_return co_await BackendFrame::send("POST", reportUrl(), headers,
                                          QByteArray::fromStdString(body.dump()),
                                          BackendFrame::Redirects::Manual);
}
