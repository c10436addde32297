/*
 * Builds runReport bodies and reads a report across pages. body assembles dimensions, metrics, one
 * date range ending "yesterday", an optional dimension filter and an optional limit; the filter
 * helpers build the expressions it takes. readPages posts the body, then repeats it with an
 * "offset" of the rows read so far, appending later rows to the first page's answer until the
 * count is reached, a page is empty, a status is refused, the caller stops wanting it or maxPages
 * is hit.
 */
#include "AnalyticsReportRequest.h"

#include "BackendError.h"
#include "Model/ModelError.h"
#include "Utils/AnalyticsSettings.h"

#include <cstdint>
#include <optional>
#include <string>

namespace {
using Json = Model::Json;

Json names(std::initializer_list<const char*> list) {
    Json array = Json::array();
    // Example: names({"a", "b"}) gives [{"name":"a"},{"name":"b"}].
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
    // keepEmptyRows and the TOTAL aggregation are set on every body; "limit" goes in as the given
    // text and is left out when limit is null.
    out["keepEmptyRows"] = true;
    out["metricAggregations"] = Json::array({"TOTAL"});
    if (limit)
        out["limit"] = limit;
    return out;
}

// Wraps a CONTAINS filter in a notExpression, so rows whose field holds the text anywhere are
// excluded.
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
    // Both must hold: the user matches exactly, and the field is not exactly "(not set)".
    expressions.push_back(Json{{"notExpression", exactFilter(fieldName, "(not set)")}});
    return Json{{"andGroup", Json{{"expressions", std::move(expressions)}}}};
}

QUrl AnalyticsReportRequest::reportUrl() {
    const AnalyticsSettings settings = AnalyticsSettings::current();
    QString root = settings.dataApiRoot.toString(QUrl::FullyEncoded);
    // Trailing slashes are dropped so that appending "/v1beta/properties/" gives no doubled slash;
    // the property id is encoded as one path segment.
    while (root.endsWith(QLatin1Char('/')))
        root.chop(1);
    const QString property = BackendFrame::encodePathSegment(settings.propertyId);
    const QUrl url = QUrl::fromEncoded(
        (root + QStringLiteral("/v1beta/properties/") + property + QStringLiteral(":runReport")).toLatin1(),
        QUrl::StrictMode);
    // A root that does not give a valid address in strict mode throws instead of sending anything.
    if (!url.isValid())
        throw BackendError(BackendError::Kind::BadAddress, QStringLiteral("invalid report address"));
    return url;
}

namespace {
// How many rows the report holds in all: "rowCount" as a whole number (or its decimal text); none
// when the answer does not say.
std::optional<std::uint64_t> rowCountOf(const Json& answer) {
    const auto found = answer.find("rowCount");
    if (found == answer.end())
        return std::nullopt;
    if (found->is_number_unsigned())
        return found->get<std::uint64_t>();
    if (found->is_number_integer())
        return found->get<std::int64_t>() < 0 ? std::nullopt
                                              : std::optional<std::uint64_t>(found->get<std::int64_t>());
    if (found->is_string()) {
        bool ok = false;
        const qulonglong count = QString::fromStdString(found->get<std::string>()).toULongLong(&ok);
        return ok ? std::optional<std::uint64_t>(count) : std::nullopt;
    }
    return std::nullopt;
}

// The rows of a page: an array, or none when the key is missing or null.
const Json* rowsOf(const Json& page) {
    const Json* rows = Model::JsonFields::find(page, "rows");
    // A present non-array value throws ModelError naming its kind; this throw, like the parser's
    // and requireObject's, is not caught in readPages and reaches the awaiting caller.
    if (rows && !rows->is_array())
        throw Model::ModelError("expected \"rows\" to be a JSON array, got " +
                                Model::JsonFields::kindName(*rows));
    return rows;
}
} // namespace

QCoro::Task<AnalyticsReportRequest::Pages>
AnalyticsReportRequest::readPages(QString tag, Json body, QString token, std::function<bool()> stillWanted) {
    Pages pages;
    std::uint64_t read = 0;
    std::optional<std::uint64_t> total;
    for (int page = 0; page < maxPages; ++page) {
        // The first page is asked for as the report is; the next ones from the rows read so far.
        if (page > 0) {
            // stillWanted is asked only between pages; false returns what was read so far, with
            // dropped set.
            if (stillWanted && !stillWanted()) {
                pages.dropped = true;
                co_return pages;
            }
            // The offset goes out as decimal text of the rows read so far.
            body["offset"] = std::to_string(read);
        }
        const BackendReply reply = co_await post(body, token);
        qCDebug(lcAnalytics).noquote() << QStringLiteral("Response status code of ") + tag +
                                              QStringLiteral(": ") + QString::number(reply.status);
        if (reply.status != 200) {
            // A refused status returns the pages gathered before it, with the status recorded.
            pages.refusedStatus = reply.status;
            co_return pages;
        }
        Json answer = Model::AnswerParser::parse(BackendFrame::text(reply.body));
        Model::JsonFields::requireObject(answer);
        const Json* rows = rowsOf(answer);
        const std::size_t count = rows ? rows->size() : 0;
        if (page == 0) {
            total = rowCountOf(answer);
            // The first page's whole answer is kept, everything besides its rows included; later
            // pages contribute only rows.
            pages.answer = std::move(answer);
        } else if (count > 0) {
            Json& kept = pages.answer["rows"];
            // Later rows go into the first answer's "rows", created as an array when the first
            // page had none.
            if (!kept.is_array())
                kept = Json::array();
            for (const Json& row : *rows)
                kept.push_back(row);
        }
        // Example: rowCount 250 with pages of 100 reads 100, then offset "100" reaches 200, then
        // offset "200" reaches 250 and returns.
        read += count;
        // A page without rows ends the report, whatever its count says.
        if (!total || read >= *total || count == 0)
            co_return pages;
    }
    // Reaching this line means a total was present, since a missing total returns after the first
    // page, so dereferencing it is sound.
    qCDebug(lcAnalytics).noquote() << tag + QStringLiteral(": read ") + QString::number(read) +
                                          QStringLiteral(" of ") + QString::number(*total) +
                                          QStringLiteral(" rows in ") + QString::number(maxPages) +
                                          QStringLiteral(" pages");
    co_return pages;
}

QCoro::Task<BackendReply> AnalyticsReportRequest::post(Json body, QString token) {
    // The bearer token goes in the Authorization header; reportUrl runs at the call and can throw
    // before anything is sent.
    BackendFrame::Headers headers;
    headers.append({QByteArrayLiteral("Authorization"), QByteArrayLiteral("Bearer ") + token.toUtf8()});
    headers.append({QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")});
    // The token must never follow a redirect to another address: a 3xx answer is a rejection.
    co_return co_await BackendFrame::send("POST", reportUrl(), headers,
                                          QByteArray::fromStdString(body.dump()),
                                          BackendFrame::Redirects::Manual);
}
