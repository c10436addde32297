/*
 * Converts a password-change answer between JSON and UpdatePasswordModel, reading both keys and
 * writing both back.
 */
#include "UpdatePasswordModel.h"

using namespace AccountJson;

UpdatePasswordModel UpdatePasswordModel::fromJson(const Json& json) {
    UpdatePasswordModel model;
    model.status = text(json, "status");
    model.data = list(json, "data");
    return model;
}

Json UpdatePasswordModel::toJson() const {
    Json out = Json::object();
    out["status"] = orNull(status);
    // An absent data list is written as an explicit null instead of being left out.
    out["data"] = data ? *data : Json(nullptr);
    return out;
}
