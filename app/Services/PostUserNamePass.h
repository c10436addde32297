#pragma once

#include "StepCookieJar.h"

#include <QMap>
#include <QString>

#include <qcoro/qcorotask.h>

// Second step at the identity provider: posts the user id and the password to the auth-state
// address and reads the SAML form of the page that answers.
class PostUserNamePass {
public:
    StepCookieJar jar;

    // "SAMLResponse", "actionUrl" and "RelayState", each "" when missing or on any failure; an
    // address that cannot be parsed throws to the caller.
    QCoro::Task<QMap<QString, QString>> postUsernameAndPassword(QString url, QString password, QString userId,
                                                                int maxRedirect = 3);
};
