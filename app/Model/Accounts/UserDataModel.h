#pragma once

#include "AccountJson.h"

// The signed-in user's account record (answer of "user/me").
struct UserDataModel {
    std::optional<std::string> context;  // "@context"
    std::optional<std::string> id;       // "@id"
    std::optional<std::string> type;     // "@type"
    std::optional<std::int64_t> oId;     // "o:id"
    std::optional<std::string> oName;    // "o:name"
    std::optional<std::string> oEmail;   // "o:email"
    std::optional<std::string> oCreated; // "o:created", as sent
    std::optional<std::string> oRole;    // "o:role"
    std::optional<bool> oIsActive;       // "o:is_active"

    static UserDataModel fromJson(const AccountJson::Json& json);
    AccountJson::Json toJson() const;
};
