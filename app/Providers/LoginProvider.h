#pragma once

#include "Model/Accounts/B2BSignInModel.h"
#include "Model/Accounts/B2CLoginModel.h"
#include "Model/Accounts/LoginResponse.h"
#include "Services/LoginService.h"
#include "Services/Outcome.h"

#include <optional>

#include <QObject>

#include <qcoro/qcorotask.h>

class Providers;

class LoginProvider : public QObject {
    Q_OBJECT
public:
    explicit LoginProvider(Providers* providers);

    // The last answer of each sign-in request, put here by the request's operation below without
    // notifying; a failed request leaves the earlier answer.
    std::optional<B2CLoginModel> _b2cLoginModel;
    std::optional<B2BSignInModel> _b2bSignInModel;
    std::optional<LoginResponse> _loginResponse;

    // The e-mail step's request; its answer goes to _loginResponse.
    QCoro::Task<Outcome<LoginService::Result>> checkUserAuthentication(QString email);
    // The personal sign-in request; its answer goes to _b2cLoginModel.
    QCoro::Task<Outcome<B2CLoginModel>> checkB2CUserAuthentication(QString password, QString email);
    // The SAML post-back; its answer goes to _b2bSignInModel.
    QCoro::Task<Outcome<B2BSignInModel>> postSendSAMLResponse(QString actionUrl, QString cookies,
                                                              QString relayState, QString samlResponse);

Q_SIGNALS:
    // Tells the listening screens to rebuild.
    void notified();
};
