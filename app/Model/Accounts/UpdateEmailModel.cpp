/*
 * Converts the e-mail change answer the same way as the verification-code answer: text status and
 * message, and an integer code.
 */
#include "UpdateEmailModel.h"

using namespace AccountJson;

UpdateEmailModel UpdateEmailModel::fromJson(const Json& json) {
    UpdateEmailModel model;
    model.status = text(json, "status");
    model.message = text(json, "message");
    model.code = integer(json, "code");
    return model;
}

Json UpdateEmailModel::toJson() const {
    Json out = Json::object();
    out["status"] = orNull(status);
    out["message"] = orNull(message);
    out["code"] = orNull(code);
    return out;
}
