#pragma once

#include "Model/Accounts/B2BSignInModel.h"
#include "Outcome.h"

#include <QString>

#include <qcoro/qcorotask.h>

// Last step of the institutional sign-in: posts the SAML form back to the backend and reads the
// user's API key pair from the answer behind the redirect that follows.
class SendSAMLResponseServices {
public:
    // Both the form's action and the redirect's location must be on the backend's own origin;
    // otherwise nothing is sent there and the step fails. A post-back answered with anything but a
    // redirect with a location is rejected with its status.
    QCoro::Task<Outcome<B2BSignInModel>> postSendSAMLResponseServices(QString actionUrl, QString cookies,
                                                                      QString relayState,
                                                                      QString samlResponse);
};
