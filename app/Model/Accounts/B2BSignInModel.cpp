/*
 * Reads and writes the institutional sign-in answer field by field with the AccountJson helpers,
 * keeping the JSON key names. Identity and credential appear both at the top level and inside
 * "data", as independent fields.
 */
#include "B2BSignInModel.h"

using namespace AccountJson;

B2BSignInModel::Data B2BSignInModel::Data::fromJson(const Json& json) {
    Data data;
    data.identity = text(json, "identity");
    data.credential = text(json, "credential");
    return data;
}

Json B2BSignInModel::Data::toJson() const {
    Json out = Json::object();
    out["identity"] = orNull(identity);
    out["credential"] = orNull(credential);
    return out;
}

B2BSignInModel B2BSignInModel::fromJson(const Json& json) {
    B2BSignInModel model;
    model.status = text(json, "status");
    model.data = record<Data>(json, "data");
    model.deprecated = text(json, "deprecated");
    model.userId = integer(json, "user_id");
    model.identity = text(json, "identity");
    model.credential = text(json, "credential");
    model.email = text(json, "email");
    return model;
}

Json B2BSignInModel::toJson() const {
    Json out = Json::object();
    out["status"] = orNull(status);
    // An empty data record is omitted, while every other empty field is written as null.
    putRecord(out, "data", data);
    out["deprecated"] = orNull(deprecated);
    out["user_id"] = orNull(userId);
    out["identity"] = orNull(identity);
    out["credential"] = orNull(credential);
    out["email"] = orNull(email);
    return out;
}
