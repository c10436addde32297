#pragma once

#include "AccountJson.h"

// The answer to a password change.
struct UpdatePasswordModel {
    std::optional<std::string> status;     // "status": "success" on success
    std::optional<AccountJson::Json> data; // "data": a list, kept as received

    static UpdatePasswordModel fromJson(const AccountJson::Json& json);
    AccountJson::Json toJson() const;
};
