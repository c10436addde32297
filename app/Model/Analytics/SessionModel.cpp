/*
 * Reads a student's login sessions: listFromAnswer demands a data array in the answer and reads
 * each element through fromJson, which checks four fields and keeps four texts.
 */
#include "SessionModel.h"

namespace Model {

SessionModel SessionModel::fromJson(const Json& json) {
    JsonFields::requireObject(json);
    for (const char* checked : {"id", "user_id", "user_email", "logout_stamp"})
        JsonFields::text(json, checked);
    SessionModel session;
    session.timeIn = JsonFields::text(json, "time_in");
    session.timeOut = JsonFields::text(json, "time_out");
    session.duration = JsonFields::text(json, "duration");
    session.loginStamp = JsonFields::text(json, "login_stamp");
    return session;
}

Json SessionModel::toJson() const {
    Json out = JsonFields::newObject(4);
    JsonFields::put(out, "time_in", timeIn);
    JsonFields::put(out, "time_out", timeOut);
    JsonFields::put(out, "duration", duration);
    JsonFields::put(out, "login_stamp", loginStamp);
    return out;
}

std::vector<SessionModel> SessionModel::listFromAnswer(const Json& answer) {
    const Json& object = JsonFields::requireObject(answer);
    const Json* data = JsonFields::find(object, "data");
    if (data == nullptr || !data->is_array())
        JsonFields::failKind("data", "array", data ? *data : Json(nullptr));
    return JsonFields::elements<SessionModel>(*data, "data");
}

} // namespace Model
