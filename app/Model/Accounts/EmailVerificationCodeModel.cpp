/*
 * Converts the verification-code answer with the AccountJson helpers; "code" must be a JSON
 * integer, so a code sent as text fails the whole reading.
 */
#include "EmailVerificationCodeModel.h"

using namespace AccountJson;

EmailVerificationCodeModel EmailVerificationCodeModel::fromJson(const Json& json) {
    EmailVerificationCodeModel model;
    model.status = text(json, "status");
    model.message = text(json, "message");
    model.code = integer(json, "code");
    return model;
}

Json EmailVerificationCodeModel::toJson() const {
    Json out = Json::object();
    out["status"] = orNull(status);
    out["message"] = orNull(message);
    out["code"] = orNull(code);
    return out;
}
