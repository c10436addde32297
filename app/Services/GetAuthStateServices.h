#pragma once

#include "StepCookieJar.h"

#include <QString>

#include <qcoro/qcorotask.h>

// First step at the institution's identity provider: fetches its sign-in page (following at most
// maxRedirect redirects by hand, with a cookie jar of its own) and reads the auth-state address
// from the language selector.
class GetAuthStateServices {
public:
    StepCookieJar jar;

    // "" on any failure; an address that cannot be parsed throws to the caller.
    QCoro::Task<QString> getGetAuthStateServices(QString url, int maxRedirect = 3);
};
