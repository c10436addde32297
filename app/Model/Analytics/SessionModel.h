#pragma once

#include "Model/JsonFields.h"

#include <optional>
#include <string>
#include <vector>

namespace Model {

// One login session of a student. "id", "user_id", "user_email" and "logout_stamp" must be texts
// or null too, but nothing keeps them.
struct SessionModel {
    std::optional<std::string> timeIn;     // "time_in"
    std::optional<std::string> timeOut;    // "time_out"
    std::optional<std::string> duration;   // "duration"
    std::optional<std::string> loginStamp; // "login_stamp"

    static SessionModel fromJson(const Json& json);
    Json toJson() const;

    // The sessions of the answer's "data" list; fails when it is missing or not a list.
    static std::vector<SessionModel> listFromAnswer(const Json& answer);
};

} // namespace Model
