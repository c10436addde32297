#include "ShellRoutes.h"

#include "BackendJson.h"
#include "BackendRoutes.h"

using namespace BackendJson;
using Call = BackendRoutes::Call;

namespace {

// The start of a reading session names its id; each heartbeat echoes the session it belongs to.
DoubleAnswer sessionStart(const Call& call) {
    const std::optional<Json> body = parseObject(call.request.body);
    if (!body)
        return DoubleAnswer::json(400, R"({"status":"error"})");
    return DoubleAnswer::json(200,
                              dump(Json{{"insight_id", "session-" + std::to_string(call.backend.nextId())}}));
}

DoubleAnswer heartbeat(const Call& call) {
    const std::optional<Json> body = parseObject(call.request.body);
    if (!body)
        return DoubleAnswer::json(400, R"({"status":"error"})");
    return DoubleAnswer::json(
        200, dump(Json{{"last_login_check", true}, {"session_id", body->value("session_id", "")}}));
}

DoubleAnswer latestVersion(const Call& call) {
    return DoubleAnswer::json(
        200, dump(Json{{"status", "success"},
                       {"data", {{"version", call.backend.latestWindowsVersion.toStdString()}}}}));
}

// Where the document's file can be fetched.
DoubleAnswer documentAccess(const Call& call) {
    const std::string document = call.param(QStringLiteral("document")).toStdString();
    return DoubleAnswer::json(
        200, dump(Json{{"status", "success"},
                       {"deprecated", nullptr},
                       {"location", call.backend.base() + "/files/original/" + document + ".pdf"}}));
}

} // namespace

void ShellRoutes::add(BackendRoutes& routes) {
    routes.add("POST", QStringLiteral("student-insights"), sessionStart);
    routes.add("POST", QStringLiteral("track-insights"), heartbeat);
    routes.add("GET", QStringLiteral("get-build-version/windows"), latestVersion);
    routes.add("GET", QStringLiteral("access/server-key/{document}"), documentAccess,
               BackendRoutes::Access::KeyPair);
}
