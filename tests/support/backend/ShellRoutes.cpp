#include "ShellRoutes.h"

#include "BackendJson.h"
#include "BackendRoutes.h"

#include <algorithm>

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
// The access module hands out the document's address and, as the backend does, keeps the
// download in the user's bookshelf (once per item).
DoubleAnswer documentAccess(const Call& call) {
    const std::string document = call.param(QStringLiteral("document")).toStdString();
    const QString name = QString::fromStdString(document);
    if (name.startsWith(QLatin1String("book-"))) {
        const int item = name.mid(5).toInt();
        const bool held = std::any_of(
            call.backend.downloads.begin(), call.backend.downloads.end(),
            [&](const BackendDouble::Download& d) { return d.owner == call.user->id && d.itemId == item; });
        if (item > 0 && call.backend.catalogue.find(item) && !held)
            call.backend.addDownload(call.user->id, item);
    }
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
