#pragma once

#include "AccountJson.h"

// The answer to an e-mail change request.
struct UpdateEmailModel {
    std::optional<std::string> status;  // "status": "success" on success
    std::optional<std::string> message; // "message"
    std::optional<std::int64_t> code;   // "code"

    static UpdateEmailModel fromJson(const AccountJson::Json& json);
    AccountJson::Json toJson() const;
};
