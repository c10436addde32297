#pragma once

#include "AccountJson.h"

// The backend's answer at the end of the institutional sign-in.
struct B2BSignInModel {
    struct Data {
        std::optional<std::string> identity;   // "identity"
        std::optional<std::string> credential; // "credential"

        static Data fromJson(const AccountJson::Json& json);
        AccountJson::Json toJson() const;
    };

    std::optional<std::string> status;     // "status"
    std::optional<Data> data;              // "data"
    std::optional<std::string> deprecated; // "deprecated"
    std::optional<std::int64_t> userId;    // "user_id"
    std::optional<std::string> identity;   // "identity"
    std::optional<std::string> credential; // "credential"
    std::optional<std::string> email;      // "email"

    static B2BSignInModel fromJson(const AccountJson::Json& json);
    AccountJson::Json toJson() const;
};
