#pragma once

#include "Model/Analytics/LastLoginModel.h"
#include "Outcome.h"

#include <QString>

#include <qcoro/qcorotask.h>

// A student's last login ("student-activity"), for the student id as typed.
class LastLoginService {
public:
    QCoro::Task<Outcome<Model::LastLoginModel>> getLastLogin(QString userId);
};
