/*
 * Maps the personal sign-in answer to and from JSON; the token sits under "data" then
 * "session_token", and each empty level is omitted on writing.
 */
#include "B2CLoginModel.h"

using namespace AccountJson;

B2CLoginModel::Data B2CLoginModel::Data::fromJson(const Json& json) {
    Data data;
    data.sessionToken = record<SessionToken>(json, "session_token");
    return data;
}

Json B2CLoginModel::Data::toJson() const {
    Json out = Json::object();
    putRecord(out, "session_token", sessionToken);
    return out;
}

B2CLoginModel B2CLoginModel::fromJson(const Json& json) {
    B2CLoginModel model;
    model.status = text(json, "status");
    model.data = record<Data>(json, "data");
    return model;
}

Json B2CLoginModel::toJson() const {
    Json out = Json::object();
    out["status"] = orNull(status);
    putRecord(out, "data", data);
    return out;
}
