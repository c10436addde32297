#pragma once

#include "Model/Analytics/AverageSessionDurationModel.h"
#include "Outcome.h"

#include <QString>

#include <functional>

#include <qcoro/qcorotask.h>

// The group's sessions by date, weekday, sign-in state and user, with the totals over the range.
class AverageSessionDurationServices {
public:
    QCoro::Task<Outcome<Model::AverageSessionDurationModel>>
    postAverageSessionDuration(QString startDate, QString token, std::function<bool()> stillWanted = {});
};
