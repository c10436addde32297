/*
 * Answers catalogue queries of the backend double: a filtered, paged item search behind the key
 * pair, the university's books, and a user's recommendations; all three render items through
 * backend.itemsJson.
 */
#include "CatalogueRoutes.h"

#include "BackendJson.h"
#include "BackendRoutes.h"

#include <algorithm>

using namespace BackendJson;
using Call = BackendRoutes::Call;

namespace {

// The items that match the search text, the publication type ("property[0][text]", or the
// "pubtype" shorthand) and the top-pick mark, one page of them, with the total in a header.
DoubleAnswer items(const Call& call) {
    const RecordedRequest& request = call.request;
    QList<int> ids;
    const QString search = request.queryValue(QStringLiteral("search"));
    QString type = request.queryValue(QStringLiteral("property[0][text]"));
    const QString pubtype = request.queryValue(QStringLiteral("pubtype"));
    // An explicit property[0][text] wins over pubtype; pubtype "articles" maps to "article", and
    // any other pubtype is used as the type unchanged.
    if (type.isEmpty() && !pubtype.isEmpty())
        type = pubtype == QLatin1String("articles") ? QStringLiteral("article") : pubtype;
    const bool topPick = request.queryValue(QStringLiteral("top-pick")) == QLatin1String("1");
    for (const SampleItem& item : call.backend.catalogue.items()) {
        // The search text matches when it appears, ignoring case, in the title, subject or
        // description.
        if (!search.isEmpty() && !item.title.contains(search, Qt::CaseInsensitive) &&
            !item.subject.contains(search, Qt::CaseInsensitive) &&
            !item.description.contains(search, Qt::CaseInsensitive))
            continue;
        if (!type.isEmpty() && item.type != type)
            continue;
        if (topPick && !item.topPick)
            continue;
        ids.append(item.id);
    }
    const QString perPageText = request.queryValue(QStringLiteral("per_page"));
    // Absent per_page means 25; zero, negative or non-numeric values become 1, as does a missing
    // page. Page 2 with per_page 10 takes the 11th to 20th matches; a page past the end gives an
    // empty list while the header still counts every match.
    const int perPage = std::max(1, perPageText.isEmpty() ? 25 : perPageText.toInt());
    const int page = std::max(1, request.queryValue(QStringLiteral("page")).toInt());
    DoubleAnswer answer =
        DoubleAnswer::json(200, dump(call.backend.itemsJson(ids.mid((page - 1) * perPage, perPage))));
    answer.withHeader("omeka-s-total-results", QByteArray::number(ids.size()));
    return answer;
}

DoubleAnswer universityBooks(const Call& call) {
    // Only checks that the path's user exists; every such user gets the same backend.groupItems.
    if (!call.backend.userById(call.param(QStringLiteral("user")).toInt()))
        return DoubleAnswer::json(404, R"({"errors":{"error":"No such user"}})");
    return DoubleAnswer::json(200, dump(call.backend.itemsJson(call.backend.groupItems)));
}

DoubleAnswer recommendations(const Call& call) {
    // A caller may read only their own recommendations; any other user id in the path is
    // forbidden.
    if (call.param(QStringLiteral("user")).toInt() != call.user->id)
        return BackendDouble::forbidden();
    Json answer{{"status", "success"}, {"data", call.backend.itemsJson(call.backend.recommendedItems)}};
    return DoubleAnswer::json(200, dump(answer));
}

} // namespace

void CatalogueRoutes::add(BackendRoutes& routes) {
    using Access = BackendRoutes::Access;
    routes.add("GET", QStringLiteral("items"), items, Access::KeyPair);
    routes.add("GET", QStringLiteral("groups-by-user/{user}"), universityBooks);
    routes.add("GET", QStringLiteral("api-student-recommendations/{user}"), recommendations, Access::KeyPair);
}
