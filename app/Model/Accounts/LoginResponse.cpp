/*
 * Converts the e-mail step answer with the AccountJson helpers: a top-level "url" beside the three
 * URLs inside "data".
 */
#include "LoginResponse.h"

using namespace AccountJson;

LoginResponse::Data LoginResponse::Data::fromJson(const Json& json) {
    Data data;
    data.url = text(json, "url");
    data.apiUrl = text(json, "api_url");
    data.acceptTermsUrl = text(json, "accept_terms_url");
    return data;
}

Json LoginResponse::Data::toJson() const {
    Json out = Json::object();
    out["url"] = orNull(url);
    out["api_url"] = orNull(apiUrl);
    out["accept_terms_url"] = orNull(acceptTermsUrl);
    return out;
}

LoginResponse LoginResponse::fromJson(const Json& json) {
    LoginResponse response;
    response.status = text(json, "status");
    response.data = record<Data>(json, "data");
    // The key keeps its "@" prefix for both reading and writing, while the field name drops it.
    response.deprecated = text(json, "@deprecated");
    response.url = text(json, "url");
    return response;
}

Json LoginResponse::toJson() const {
    Json out = Json::object();
    out["status"] = orNull(status);
    putRecord(out, "data", data);
    out["@deprecated"] = orNull(deprecated);
    out["url"] = orNull(url);
    return out;
}
