#pragma once

#include "Model/Accounts/B2BSignInModel.h"
#include "Model/Accounts/B2CLoginModel.h"
#include "Model/Accounts/LoginResponse.h"

#include <optional>

#include <QObject>

class Providers;

class LoginProvider : public QObject {
    Q_OBJECT
public:
    explicit LoginProvider(Providers* providers);

    // The last answer of each sign-in request, put here by the request itself without notifying.
    std::optional<B2CLoginModel> _b2cLoginModel;
    std::optional<B2BSignInModel> _b2bSignInModel;
    std::optional<LoginResponse> _loginResponse;

Q_SIGNALS:
    // Tells the listening screens to rebuild.
    void notified();
};
