#pragma once

#include "Model/Accounts/UserDataModel.h"

#include <optional>

#include <QObject>

class Providers;

class UserDataProvider : public QObject {
    Q_OBJECT
public:
    explicit UserDataProvider(Providers* providers);

    // The signed-in user's account record, written by the user request without notifying and
    // never cleared.
    std::optional<UserDataModel> userDataModel;

Q_SIGNALS:
    // Tells the listening screens to rebuild.
    void notified();
};
