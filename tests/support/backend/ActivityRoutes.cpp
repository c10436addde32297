#include "ActivityRoutes.h"

#include "BackendJson.h"
#include "BackendRoutes.h"

using namespace BackendJson;
using Call = BackendRoutes::Call;

namespace {

DoubleAnswer recordActivity(const Call& call) {
    const std::optional<Json> body = parseObject(call.request.body);
    if (!body)
        return DoubleAnswer::json(400, R"({"status":"error"})");
    call.backend.activities.append(*body);
    return DoubleAnswer::json(200, R"({"status":"success","message":"Activity recorded"})");
}

DoubleAnswer bookSummary(const Call& call) {
    if (!call.backend.catalogue.find(call.param(QStringLiteral("book")).toInt()))
        return DoubleAnswer::json(404, R"({"status":false,"message":"No such book"})");
    Json answer{{"status", true}, {"data", {{"summary", call.backend.summaryText.toStdString()}}}};
    return DoubleAnswer::json(200, dump(answer));
}

} // namespace

void ActivityRoutes::add(BackendRoutes& routes) {
    routes.add("POST", QStringLiteral("student-activities"), recordActivity);
    routes.add("GET", QStringLiteral("get-book-summary/{book}"), bookSummary);
}
