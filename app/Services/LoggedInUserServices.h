#pragma once

#include "Model/Analytics/LoggedInUserModel.h"
#include "Outcome.h"

#include <QString>

#include <functional>

#include <qcoro/qcorotask.h>

// The same report as TotalUsersServices, for the compact logged-in list; the caller keeps nothing
// of it.
class LoggedInUserServices {
public:
    QCoro::Task<Outcome<Model::LoggedInUserModel>>
    postLoggedInUserServices(QString token, std::function<bool()> stillWanted = {});
};
