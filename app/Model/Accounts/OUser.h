#pragma once

#include "AccountJson.h"

// The account reference inside a session token.
struct OUser {
    std::optional<std::string> id;   // "@id"
    std::optional<std::int64_t> oId; // "o:id"

    static OUser fromJson(const AccountJson::Json& json);
    AccountJson::Json toJson() const;
};
