/*
 * Converts the user reference; "o:id" must be a JSON integer within the signed 64-bit range.
 */
#include "OUser.h"

using namespace AccountJson;

OUser OUser::fromJson(const Json& json) {
    OUser user;
    user.id = text(json, "@id");
    user.oId = integer(json, "o:id");
    return user;
}

Json OUser::toJson() const {
    Json out = Json::object();
    out["@id"] = orNull(id);
    out["o:id"] = orNull(oId);
    return out;
}
