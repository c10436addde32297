/*
 * Converts the key pair and its user reference; a malformed "o:user" fails through
 * OUser::fromJson, and an empty one is omitted on writing.
 */
#include "SessionToken.h"

using namespace AccountJson;

SessionToken SessionToken::fromJson(const Json& json) {
    SessionToken token;
    token.oUser = record<OUser>(json, "o:user");
    token.keyIdentity = text(json, "key_identity");
    token.keyCredential = text(json, "key_credential");
    return token;
}

Json SessionToken::toJson() const {
    Json out = Json::object();
    putRecord(out, "o:user", oUser);
    out["key_identity"] = orNull(keyIdentity);
    out["key_credential"] = orNull(keyCredential);
    return out;
}
