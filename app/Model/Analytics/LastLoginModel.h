#pragma once

#include "Model/JsonFields.h"

#include <optional>
#include <string>

namespace Model {

// A student's last login, from the answer's "data" object ("id", "user_id", "time_out",
// "duration", "logout_stamp" and "user_name" must be texts or null, but nothing keeps them).
struct LastLoginModel {
    std::optional<std::string> userEmail;  // "user_email"
    std::optional<std::string> timeIn;     // "time_in"
    std::optional<std::string> loginStamp; // "login_stamp"

    // Reads the answer object: every field is absent when it has no "data" object.
    static LastLoginModel fromAnswer(const Json& answer);
    static LastLoginModel fromJson(const Json& data);
    Json toJson() const;
};

} // namespace Model
