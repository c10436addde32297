#pragma once

#include "Model/Analytics/TotalUserModel.h"
#include "Outcome.h"

#include <QString>

#include <functional>

#include <qcoro/qcorotask.h>

// The users of the last seven days (compact layout); the caller keeps nothing of it.
class TotalUsersServices {
public:
    QCoro::Task<Outcome<Model::TotalUserModel>> postTotalUsers(QString token,
                                                               std::function<bool()> stillWanted = {});
};
