#pragma once

#include "Model/Analytics/LoggedInUserSessionModel.h"
#include "Outcome.h"

#include <QString>

#include <qcoro/qcorotask.h>

// The users of the signed-in user's group with a login session in a period
// ("filter-student-login-sessions"; the filter word is "day", "week", "month", "quater" or "year").
class LoggedInUserSessionServices {
public:
    QCoro::Task<Outcome<Model::LoggedInUserSessionModel>> postLoggedInUserSessionServices(QString userId,
                                                                                          QString filter);
};
