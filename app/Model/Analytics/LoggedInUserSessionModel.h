#pragma once

#include "Model/JsonFields.h"

#include <string>
#include <utility>
#include <vector>

namespace Model {

// The users with a login session in a period: user id -> e-mail, in the answer's member order.
// Member values are kept as their text: a text as it is, a number as its digits, null as "null".
struct LoggedInUserSessionModel {
    std::vector<std::pair<std::string, std::string>> loggedInUsers;

    static LoggedInUserSessionModel fromJson(const Json& json);
    Json toJson() const;

    bool contains(const std::string& id) const;
};

} // namespace Model
