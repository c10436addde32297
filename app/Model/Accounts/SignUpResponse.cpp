/*
 * Converts the registration answer, where "data" nests a user record, read by the account record's
 * code, and a session token. Missing nested parts stay empty and are omitted on writing.
 */
#include "SignUpResponse.h"

using namespace AccountJson;

SignUpResponse::Data SignUpResponse::Data::fromJson(const Json& json) {
    Data data;
    data.user = record<SignUpUserData>(json, "user");
    data.sessionToken = record<SessionToken>(json, "session_token");
    return data;
}

Json SignUpResponse::Data::toJson() const {
    Json out = Json::object();
    putRecord(out, "user", user);
    putRecord(out, "session_token", sessionToken);
    return out;
}

SignUpResponse SignUpResponse::fromJson(const Json& json) {
    SignUpResponse response;
    response.status = text(json, "status");
    response.data = record<Data>(json, "data");
    return response;
}

Json SignUpResponse::toJson() const {
    Json out = Json::object();
    out["status"] = orNull(status);
    putRecord(out, "data", data);
    return out;
}
