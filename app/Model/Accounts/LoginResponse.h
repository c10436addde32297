#pragma once

#include "AccountJson.h"

// The backend's answer to the e-mail step of the sign-in.
struct LoginResponse {
    struct Data {
        std::optional<std::string> url;            // "url"
        std::optional<std::string> apiUrl;         // "api_url"
        std::optional<std::string> acceptTermsUrl; // "accept_terms_url"

        static Data fromJson(const AccountJson::Json& json);
        AccountJson::Json toJson() const;
    };

    std::optional<std::string> status;     // "status"
    std::optional<Data> data;              // "data"
    std::optional<std::string> deprecated; // "@deprecated"
    std::optional<std::string> url;        // "url"

    static LoginResponse fromJson(const AccountJson::Json& json);
    AccountJson::Json toJson() const;
};
