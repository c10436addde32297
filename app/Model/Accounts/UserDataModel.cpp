/*
 * Maps the signed-in user's record between JSON and UserDataModel, one optional field per key;
 * toJson writes all nine keys, a missing field as null, so a written record always carries every
 * key.
 */
#include "UserDataModel.h"

using namespace AccountJson;

UserDataModel UserDataModel::fromJson(const Json& json) {
    UserDataModel user;
    user.context = text(json, "@context");
    user.id = text(json, "@id");
    user.type = text(json, "@type");
    user.oId = integer(json, "o:id");
    // o:id is the one integer field; the others are texts, apart from the boolean o:is_active.
    user.oName = text(json, "o:name");
    user.oEmail = text(json, "o:email");
    user.oCreated = text(json, "o:created");
    user.oRole = text(json, "o:role");
    user.oIsActive = boolean(json, "o:is_active");
    return user;
}

Json UserDataModel::toJson() const {
    Json out = Json::object();
    out["@context"] = orNull(context);
    out["@id"] = orNull(id);
    out["@type"] = orNull(type);
    out["o:id"] = orNull(oId);
    out["o:name"] = orNull(oName);
    out["o:email"] = orNull(oEmail);
    out["o:created"] = orNull(oCreated);
    out["o:role"] = orNull(oRole);
    out["o:is_active"] = orNull(oIsActive);
    return out;
}
