#pragma once

#include "SessionToken.h"
#include "SignUpUserData.h"

// The backend's answer to a registration.
struct SignUpResponse {
    struct Data {
        std::optional<SignUpUserData> user;       // "user"
        std::optional<SessionToken> sessionToken; // "session_token"

        static Data fromJson(const AccountJson::Json& json);
        AccountJson::Json toJson() const;
    };

    std::optional<std::string> status; // "status": "success" when registered
    std::optional<Data> data;          // "data"

    static SignUpResponse fromJson(const AccountJson::Json& json);
    AccountJson::Json toJson() const;
};
