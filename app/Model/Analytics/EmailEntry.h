#pragma once

#include "Model/JsonFields.h"

#include <string>

namespace Model {

// One user of the group: the member name of the answer is the user id, its value the e-mail.
struct EmailEntry {
    std::string id;
    std::string email;

    // The entry of one member; the value must be a text.
    static EmailEntry fromMember(const std::string& name, const Json& value);
    // The entry of an object with one member.
    static EmailEntry fromJson(const Json& json);
    Json toJson() const;
};

} // namespace Model
