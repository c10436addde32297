#pragma once

#include "Model/Analytics/IndividualAverageSessionDurationModel.h"
#include "Outcome.h"

#include <QString>

#include <functional>

#include <qcoro/qcorotask.h>

// One student's sessions by date and weekday, with the totals over the range. The student id
// matches exactly, as in the student's other reports.
class IndividualAverageSessionDurationServices {
public:
    QCoro::Task<Outcome<Model::IndividualAverageSessionDurationModel>>
    postAverageSessionDuration(QString startDate, QString token, QString studentId,
                               std::function<bool()> stillWanted = {});
};
