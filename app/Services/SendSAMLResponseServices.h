#pragma once

#include "Model/Accounts/B2BSignInModel.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

// Last step of the institutional sign-in: posts the SAML form back to the backend and reads the
// user's API key pair from the answer behind the redirect that follows.
class SendSAMLResponseServices {
public:
    // Both the form's action and the redirect's location must be on the backend's own origin;
    // otherwise nothing is sent there and the step gives nothing.
    QCoro::Task<std::optional<B2BSignInModel>> postSendSAMLResponseServices(QString actionUrl,
                                                                            QObject* context, QString cookies,
                                                                            QString relayState,
                                                                            QString samlResponse);
};
