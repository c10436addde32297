/*
 * Answers the statistics view from the AnalyticsSample in the backend double, reading it without
 * changing it. The three POST routes read a JSON body with a string user_id through userAndFilter,
 * two of them also a string filter that periodStart turns into a first day; sessionsOf then
 * selects that user's sessions and sessionJson renders each one. A bad body or a filter
 * periodStart cannot place ends in the same 400 answer.
 */
#include "InsightRoutes.h"

#include "BackendJson.h"
#include "BackendRoutes.h"

#include <algorithm>

using namespace BackendJson;
using Call = BackendRoutes::Call;
using Session = AnalyticsSample::Session;

namespace {

DoubleAnswer badRequest() {
    return DoubleAnswer::json(400, R"({"status":"error","message":"Invalid request"})");
}

// The sessions of one user (exactly that id) since the day, newest first.
QList<Session> sessionsOf(const AnalyticsSample& sample, const QString& userId, const QDate& since) {
    // The user id must match exactly, and sessions on the start day itself count.
    QList<Session> found;
    for (const Session& session : sample.sessions)
        if (session.userId == userId && session.date >= since)
            found.append(session);
    // Newest day first and, within a day, latest sign-in first; stable_sort keeps the sample's
    // order for full ties.
    std::stable_sort(found.begin(), found.end(), [](const Session& a, const Session& b) {
        return a.date != b.date ? a.date > b.date : a.timeIn > b.timeIn;
    });
    return found;
}

Json sessionJson(const AnalyticsSample& sample, const Session& session, int id) {
    const AnalyticsSample::Member* member = sample.member(session.userId);
    // Time out is sign-in plus the length, so a session from 23:30 lasting 3600 seconds shows
    // time_out 00:30:00 and a logout_stamp of the next day; an open session has null for both.
    const QDateTime in(session.date, session.timeIn);
    const QDateTime out = in.addSecs(session.seconds);
    // Duration is the length written as a clock time: 5400 seconds gives "01:30:00".
    const QTime length = QTime(0, 0).addSecs(session.seconds);
    Json json = Json::object();
    json["id"] = std::to_string(id);
    json["user_id"] = session.userId.toStdString();
    // A user id not in the sample gives an empty e-mail instead of failing.
    json["user_email"] = member ? member->email.toStdString() : std::string();
    json["time_in"] = session.timeIn.toString(QStringLiteral("HH:mm:ss")).toStdString();
    json["time_out"] =
        session.closed ? Json(out.time().toString(QStringLiteral("HH:mm:ss")).toStdString()) : Json(nullptr);
    json["duration"] = length.toString(QStringLiteral("HH:mm:ss")).toStdString();
    json["login_stamp"] = session.date.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    json["logout_stamp"] = session.closed
                               ? Json(out.date().toString(QStringLiteral("yyyy-MM-dd")).toStdString())
                               : Json(nullptr);
    return json;
}

std::optional<std::pair<QString, QString>> userAndFilter(const Call& call, bool needsFilter) {
    const std::optional<Json> body = parseObject(call.request.body);
    // Both fields must be JSON strings: a numeric user_id such as 42 gives nullopt and so a 400.
    // The filter stays empty when it is not needed.
    if (!body || !body->contains("user_id") || !(*body)["user_id"].is_string())
        return std::nullopt;
    QString filter;
    if (needsFilter) {
        if (!body->contains("filter") || !(*body)["filter"].is_string())
            return std::nullopt;
        filter = QString::fromStdString((*body)["filter"].get<std::string>());
    }
    return std::make_pair(QString::fromStdString((*body)["user_id"].get<std::string>()), filter);
}

DoubleAnswer groupUsers(const Call& call) {
    const AnalyticsSample& sample = call.backend.analytics;
    Json users = Json::object();
    // The path's user is not read; every call lists the whole group as an id-to-e-mail object,
    // with its size in the header.
    for (const AnalyticsSample::Member& member : sample.group)
        users[member.id.toStdString()] = member.email.toStdString();
    return DoubleAnswer::json(200, dump(users))
        .withHeader("Omeka-S-Total-Results", QByteArray::number(sample.group.size()));
}

DoubleAnswer loggedInUsers(const Call& call) {
    const auto request = userAndFilter(call, true);
    if (!request)
        return badRequest();
    const AnalyticsSample& sample = call.backend.analytics;
    const std::optional<QDate> since = sample.periodStart(request->second);
    if (!since)
        return badRequest();
    Json users = Json::object();
    for (const AnalyticsSample::Member& member : sample.group)
        if (!sessionsOf(sample, member.id, *since).isEmpty())
            users[member.id.toStdString()] = member.email.toStdString();
    return DoubleAnswer::json(200, dump(users));
}

DoubleAnswer studentSessions(const Call& call) {
    const auto request = userAndFilter(call, true);
    if (!request)
        return badRequest();
    const AnalyticsSample& sample = call.backend.analytics;
    const std::optional<QDate> since = sample.periodStart(request->second);
    if (!since)
        return badRequest();
    Json data = Json::array();
    // Session ids count from 901 in answer order, so the same session can get another id when the
    // filter changes.
    int id = 900;
    for (const Session& session : sessionsOf(sample, request->first, *since))
        data.push_back(sessionJson(sample, session, ++id));
    return DoubleAnswer::json(200, dump(Json{{"status", "success"}, {"data", data}}));
}

DoubleAnswer lastLogin(const Call& call) {
    const auto request = userAndFilter(call, false);
    if (!request)
        return badRequest();
    const AnalyticsSample& sample = call.backend.analytics;
    // A first day of 1970-01-01 takes in every session, and after sorting the newest one is the
    // last login.
    const QList<Session> sessions = sessionsOf(sample, request->first, QDate(1970, 1, 1));
    if (sessions.isEmpty())
        return DoubleAnswer::json(200, R"({"status":"error","message":"No activity found","data":null})");
    Json data = sessionJson(sample, sessions.first(), 1);
    const AnalyticsSample::Member* member = sample.member(request->first);
    data["user_name"] = member ? member->email.section(QLatin1Char('@'), 0, 0).toStdString() : std::string();
    return DoubleAnswer::json(200, dump(Json{{"status", "success"}, {"data", data}}));
}

} // namespace

void InsightRoutes::add(BackendRoutes& routes) {
    routes.add("GET", QStringLiteral("groups-user-count/{user}"), groupUsers);
    routes.add("POST", QStringLiteral("filter-student-login-sessions"), loggedInUsers);
    routes.add("POST", QStringLiteral("student-insight-by-id"), studentSessions);
    routes.add("POST", QStringLiteral("student-activity"), lastLogin);
}
