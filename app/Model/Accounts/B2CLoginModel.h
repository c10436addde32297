#pragma once

#include "SessionToken.h"

// The backend's answer to the personal sign-in.
struct B2CLoginModel {
    struct Data {
        std::optional<SessionToken> sessionToken; // "session_token"

        static Data fromJson(const AccountJson::Json& json);
        AccountJson::Json toJson() const;
    };

    std::optional<std::string> status; // "status"
    std::optional<Data> data;          // "data"

    static B2CLoginModel fromJson(const AccountJson::Json& json);
    AccountJson::Json toJson() const;
};
