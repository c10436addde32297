#pragma once

#include <QString>

// How an analytics sign-in ended.
struct AnalyticsSignInResult {
    enum class Kind {
        Granted,      // the token endpoint answered with an access token, which may be empty
        Cancelled,    // no answer came back from the browser in time, or a newer sign-in took the port
        Denied,       // the user refused the access on the authorisation page
        TokenRefused, // the token endpoint refused the code or failed
        Failed,       // anything else: no browser, no loopback port, an error of the authorisation page,
                      // a token answer without an access token
    };
    Kind kind = Kind::Failed;
    QString accessToken; // only with Granted; never logged
    QString description; // safe for a debug line: no token, code or address
};
