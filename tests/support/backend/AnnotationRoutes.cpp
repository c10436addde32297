/*
 * Serves the annotations resource of the backend double: listing with filters, creating and
 * deleting, all registered with the key pair. Records live in backend.annotations; annotate stores
 * through addAnnotation, removeOwn erases in place, and every answer renders records through
 * annotationJson, so all three share one JSON-LD shape. Creating a describing annotation also adds
 * to the signed-in user's readingListNames, which deleteReadingList in the collection routes
 * removes again.
 */
#include "AnnotationRoutes.h"

#include "BackendJson.h"
#include "BackendRoutes.h"

#include <algorithm>

using namespace BackendJson;
using Call = BackendRoutes::Call;
using Annotation = BackendDouble::Annotation;

namespace {

// Bookmarking and describing annotations are the two motivations that carry a category in their
// body and the full item records in target_sources.
bool isCollectionEntry(const Annotation& annotation) {
    return annotation.motivation == QLatin1String("bookmarking") ||
           annotation.motivation == QLatin1String("describing");
}

Json annotationJson(const BackendDouble& backend, const Annotation& annotation) {
    const std::string base = backend.base();
    Json json;
    json["@context"] = Json{{"oa", "http://www.w3.org/ns/anno.jsonld"}, {"o", base + "/api-context"}};
    json["@id"] = base + "/api/annotations/" + std::to_string(annotation.id);
    json["@type"] = "o:Annotation";
    json["o:id"] = annotation.id;
    json["o:is_public"] = true;
    json["o:owner"] = reference(base, "users", annotation.owner);
    json["o:resource_class"] = nullptr;
    json["o:resource_template"] = nullptr;
    json["o:thumbnail"] = nullptr;
    json["o:title"] = nullptr;
    json["thumbnail_display_urls"] = Json{{"large", nullptr}, {"medium", nullptr}, {"square", nullptr}};
    json["o:created"] = dateTime(annotation.created);
    json["o:modified"] = nullptr;
    // Only bookmarking and describing bodies get a category, and only assessing bodies get the
    // fixed 1-to-5 format description; commenting keeps just the value.
    Json body{{"rdf:value", valueList("value", 186, annotation.value)}};
    if (isCollectionEntry(annotation))
        body["curation:category"] = valueList("category", 500, annotation.category);
    if (annotation.motivation == QLatin1String("assessing"))
        body["dcterms:format"] =
            valueList("Format", 9, QStringLiteral("type: xs:positiveInteger, start: 1, end: 5"));
    json["oa:hasBody"] = Json::array({body});
    Json sources = Json::array();
    // One source per target id in stored order; a target missing from the catalogue still gets an
    // entry and a cover path, with an empty display title.
    for (int id : annotation.targets) {
        const SampleItem* item = backend.catalogue.find(id);
        sources.push_back(Json{{"type", "resource"},
                               {"property_id", 195},
                               {"property_label", "has source"},
                               {"is_public", true},
                               {"@id", base + "/api/items/" + std::to_string(id)},
                               {"value_resource_id", id},
                               {"value_resource_name", "items"},
                               {"url", nullptr},
                               {"display_title", item ? item->title.toStdString() : std::string()},
                               {"thumbnail_url", base + SampleCatalogue::coverPath(id).toStdString()},
                               {"thumbnail_title", "cover.jpg"},
                               {"thumbnail_type", "image/jpeg"}});
    }
    json["oa:hasTarget"] = Json::array({Json{{"oa:hasSource", sources}}});
    json["oa:motivatedBy"] = Json::array({Json{{"type", "customvocab:1"},
                                               {"property_id", 188},
                                               {"property_label", "motivated by"},
                                               {"is_public", true},
                                               {"@value", annotation.motivation.toStdString()}}});
    if (isCollectionEntry(annotation))
        json["target_sources"] = backend.itemsJson(annotation.targets);
    return json;
}

// The annotations that match the motivation, owner, item and category filters that are present.
DoubleAnswer annotationsOf(const Call& call) {
    const RecordedRequest& request = call.request;
    // Each filter applies only when its query value is non-empty, and all applied filters must
    // hold; the owner is compared as text, so "owner_id=07" matches no owner 7.
    const QString motivation = request.queryValue(QStringLiteral("motivation"));
    const QString owner = request.queryValue(QStringLiteral("owner_id"));
    const QString resource = request.queryValue(QStringLiteral("resource_id"));
    const QString category = request.queryValue(QStringLiteral("property[0][text]"));
    QList<Annotation> matching;
    for (const Annotation& a : call.backend.annotations) {
        if (!motivation.isEmpty() && a.motivation != motivation)
            continue;
        if (!owner.isEmpty() && QString::number(a.owner) != owner)
            continue;
        if (!resource.isEmpty() && !a.targets.contains(resource.toInt()))
            continue;
        // The category test looks at the key's presence instead: "property[0][text]=" with an
        // empty value keeps only annotations whose category is empty.
        if (request.hasQueryKey(QStringLiteral("property[0][text]")) && a.category != category)
            continue;
        matching.append(a);
    }
    // Results keep the stored order, turned round only for sort_order=desc; any other value leaves
    // the order as is.
    if (request.queryValue(QStringLiteral("sort_order")) == QLatin1String("desc"))
        std::reverse(matching.begin(), matching.end());
    Json list = Json::array();
    for (const Annotation& a : matching)
        list.push_back(annotationJson(call.backend, a));
    return DoubleAnswer::json(200, dump(list));
}

// A new annotation of the signed-in user; a reading-list entry also names its list in the settings.
DoubleAnswer annotate(const Call& call) {
    BackendDouble& backend = call.backend;
    // Every lookup below uses value() or at(), which throw on a missing body, key or index or on a
    // wrong type, so any malformed request lands in the catch and gets the 422 answer.
    const std::optional<Json> body = parse(call.request.body);
    try {
        const Json& json = body.value();
        const QString motivation =
            QString::fromStdString(json.at("oa:motivatedBy").at(0).at("@value").get<std::string>());
        const Json& bodyObject = json.at("oa:hasBody").at(0);
        const QString value =
            QString::fromStdString(bodyObject.at("rdf:value").at(0).at("@value").get<std::string>());
        QString category;
        if (bodyObject.contains("curation:category"))
            category =
                QString::fromStdString(bodyObject["curation:category"].at(0).at("@value").get<std::string>());
        QList<int> targets;
        for (const Json& source : json.at("oa:hasTarget").at(0).at("oa:hasSource"))
            targets.append(source.at("value_resource_id").get<int>());
        // All targets are checked before anything is stored, so one unknown item id rejects the
        // whole request with no annotation added.
        for (int id : targets)
            if (!backend.catalogue.find(id))
                return DoubleAnswer::json(422, R"({"errors":{"oa:hasSource":"No such item"}})");
        const int id = backend.addAnnotation(call.user->id, motivation, value, category, targets);
        // A describing annotation adds its category to the user's list names once; later entries
        // in the same list leave the names as they are.
        if (motivation == QLatin1String("describing") && !call.user->readingListNames.contains(category))
            call.user->readingListNames.append(category);
        for (const Annotation& a : backend.annotations)
            if (a.id == id)
                return DoubleAnswer::json(200, dump(annotationJson(backend, a)));
    } catch (const std::exception&) {
    }
    return DoubleAnswer::json(422, R"({"errors":{"error":"Invalid annotation"}})");
}

// Removes one of the user's own annotations and answers it as it was.
DoubleAnswer removeOwn(const Call& call) {
    QList<Annotation>& annotations = call.backend.annotations;
    const int id = call.param(QStringLiteral("id")).toInt();
    for (int i = 0; i < annotations.size(); ++i) {
        // Another user's annotation with that id is treated as missing and also gets 404.
        if (annotations[i].id == id && annotations[i].owner == call.user->id) {
            // The JSON is built before removeAt because annotations[i] is a reference into the
            // list that is no longer valid once the element is removed.
            const Json json = annotationJson(call.backend, annotations[i]);
            annotations.removeAt(i);
            return DoubleAnswer::json(200, dump(json));
        }
    }
    return DoubleAnswer::json(404, R"({"errors":{"error":"Resource not found"}})");
}

} // namespace

void AnnotationRoutes::add(BackendRoutes& routes) {
    using Access = BackendRoutes::Access;
    routes.add("GET", QStringLiteral("annotations"), annotationsOf, Access::KeyPair);
    routes.add("POST", QStringLiteral("annotations"), annotate, Access::KeyPair);
    routes.add("DELETE", QStringLiteral("annotations/{id}"), removeOwn, Access::KeyPair);
}
