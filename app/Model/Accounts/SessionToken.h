#pragma once

#include "OUser.h"

// The API key pair of an account with its user reference.
struct SessionToken {
    std::optional<OUser> oUser;               // "o:user"
    std::optional<std::string> keyIdentity;   // "key_identity"
    std::optional<std::string> keyCredential; // "key_credential"

    static SessionToken fromJson(const AccountJson::Json& json);
    AccountJson::Json toJson() const;
};
