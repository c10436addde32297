/*
 * Reads and writes the keyword report's rows and kind; unlike the shared record shapes, it keeps
 * no totals.
 */
#include "TopSearchKeywordModel.h"

namespace Model {

TopSearchKeywordModel TopSearchKeywordModel::fromJson(const Json& json) {
    JsonFields::requireObject(json);
    TopSearchKeywordModel record;
    record.rows = JsonFields::list<Rows>(json, "rows");
    record.kind = JsonFields::text(json, "kind");
    return record;
}

Json TopSearchKeywordModel::toJson() const {
    Json out = JsonFields::newObject(2);
    JsonFields::putList(out, "rows", rows);
    // An absent kind leaves the key out.
    if (kind)
        JsonFields::append(out, "kind", *kind);
    return out;
}

} // namespace Model
