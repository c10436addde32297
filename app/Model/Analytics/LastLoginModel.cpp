/*
 * Reads a student's last login from the answer's data object, checking six fields that it then
 * drops and keeping three, and writes those three back.
 */
#include "LastLoginModel.h"

namespace Model {

LastLoginModel LastLoginModel::fromAnswer(const Json& answer) {
    const std::optional<LastLoginModel> data =
        JsonFields::part<LastLoginModel>(JsonFields::requireObject(answer), "data");
    // Without a data object, every field stays absent and nothing fails.
    return data.value_or(LastLoginModel{});
}

LastLoginModel LastLoginModel::fromJson(const Json& data) {
    JsonFields::requireObject(data);
    for (const char* checked : {"id", "user_id", "time_out", "duration", "logout_stamp", "user_name"})
        JsonFields::text(data, checked);
    LastLoginModel model;
    model.userEmail = JsonFields::text(data, "user_email");
    model.timeIn = JsonFields::text(data, "time_in");
    model.loginStamp = JsonFields::text(data, "login_stamp");
    return model;
}

Json LastLoginModel::toJson() const {
    Json out = JsonFields::newObject(3);
    JsonFields::put(out, "user_email", userEmail);
    JsonFields::put(out, "time_in", timeIn);
    JsonFields::put(out, "login_stamp", loginStamp);
    return out;
}

} // namespace Model
