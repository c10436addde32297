/*
 * Serves the bookshelf of the backend double: listing and deleting downloads behind the key pair,
 * and a reading-list deletion reached by a plain GET. Downloads come from backend.downloads and
 * are rendered by downloadJson; deleting a reading list edits both the user's readingListNames and
 * backend.annotations so the two stay in step.
 */
#include "CollectionRoutes.h"

#include "BackendJson.h"
#include "BackendRoutes.h"

#include <algorithm>

using namespace BackendJson;
using Call = BackendRoutes::Call;
using Download = BackendDouble::Download;

namespace {

// The expiry is 30 days after the download, and the modified time copies the created one. The full
// item is included only when the download's item is still in the catalogue.
Json downloadJson(const BackendDouble& backend, const Download& download) {
    const std::string base = backend.base();
    Json json = resource(base, "downloads", download.id, "o-module-access:Download");
    json["o:status"] = "downloaded";
    if (const SampleItem* item = backend.catalogue.find(download.itemId))
        json["o:resource"] = SampleCatalogue::itemJson(*item, backend.origin().toString());
    json["o:owner"] = reference(base, "users", download.owner);
    json["o-module-access:expire"] = dateTime(download.created.addDays(30));
    json["o-module-access:log"] = Json::array({Json{{"action", "download"},
                                                    {"date", timestamp(download.created).toStdString()},
                                                    {"user", std::to_string(download.owner)},
                                                    {"site", "tamsel"}}});
    json["o:created"] = dateTime(download.created);
    json["o:modified"] = json["o:created"];
    return json;
}

// The owner's downloads, newest first, one page of them.
DoubleAnswer downloads(const Call& call) {
    const RecordedRequest& request = call.request;
    QList<Download> own;
    // Owners are compared as text with the owner_id value, so "07" matches no owner 7.
    for (const Download& d : call.backend.downloads)
        if (QString::number(d.owner) == request.queryValue(QStringLiteral("owner_id")))
            own.append(d);
    // Newest first by created time; std::sort is not stable, so downloads with equal times may
    // come in either order.
    std::sort(own.begin(), own.end(),
              [](const Download& a, const Download& b) { return a.created > b.created; });
    // Without per_page, toInt gives 0 and the page size becomes 1. Page 2 with per_page 5 lists
    // the sixth to tenth newest downloads.
    const int perPage = std::max(1, request.queryValue(QStringLiteral("per_page")).toInt());
    const int page = request.queryValue(QStringLiteral("page")).toInt();
    if (page < 1) // the backend counts pages from 1
        return DoubleAnswer::json(200, "[]");
    Json list = Json::array();
    for (const Download& d : own.mid((page - 1) * perPage, perPage))
        list.push_back(downloadJson(call.backend, d));
    return DoubleAnswer::json(200, dump(list));
}

DoubleAnswer deleteDownload(const Call& call) {
    QList<Download>& downloads = call.backend.downloads;
    const int id = call.param(QStringLiteral("id")).toInt();
    for (int i = 0; i < downloads.size(); ++i) {
        // Another user's download with that id counts as missing and gets 404.
        if (downloads[i].id == id && downloads[i].owner == call.user->id) {
            downloads.removeAt(i);
            return DoubleAnswer::json(200, "{}");
        }
    }
    return DoubleAnswer::json(404, R"({"errors":{"error":"Resource not found"}})");
}

// A GET without the key pair: the list's name leaves the user's settings, its entries the annotations.
DoubleAnswer deleteReadingList(const Call& call) {
    BackendDouble& backend = call.backend;
    BackendDouble::User* user = backend.userById(call.param(QStringLiteral("user")).toInt());
    const QString title = call.param(QStringLiteral("title"));
    if (!user)
        return DoubleAnswer::json(404, R"({"status":"error"})");
    // removeAll drops every copy of the name; a title the user never had still answers success.
    user->readingListNames.removeAll(title);
    backend.annotations.erase(std::remove_if(backend.annotations.begin(), backend.annotations.end(),
                                             [&](const BackendDouble::Annotation& a) {
                                                 // Only this user's describing entries with exactly
                                                 // that category go; other users' lists with the same
                                                 // title stay.
                                                 return a.owner == user->id &&
                                                        a.motivation == QLatin1String("describing") &&
                                                        a.category == title;
                                             }),
                              backend.annotations.end());
    return DoubleAnswer::json(200, R"({"status":"success","message":"Reading list deleted"})");
}

} // namespace

void CollectionRoutes::add(BackendRoutes& routes) {
    using Access = BackendRoutes::Access;
    routes.add("GET", QStringLiteral("downloads"), downloads, Access::KeyPair);
    routes.add("DELETE", QStringLiteral("downloads/{id}"), deleteDownload, Access::KeyPair);
    routes.add("GET", QStringLiteral("delete-reading-list/{user}/literal/{title}"), deleteReadingList);
}
