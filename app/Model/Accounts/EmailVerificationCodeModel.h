#pragma once

#include "AccountJson.h"

// The answer to the verification code of a new e-mail address.
struct EmailVerificationCodeModel {
    std::optional<std::string> status;  // "status": "success" on success
    std::optional<std::string> message; // "message"
    std::optional<std::int64_t> code;   // "code"

    static EmailVerificationCodeModel fromJson(const AccountJson::Json& json);
    AccountJson::Json toJson() const;
};
