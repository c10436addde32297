#pragma once

#include "Model/Analytics/IndividualKeywordModel.h"
#include "Outcome.h"

#include <QString>

#include <functional>

#include <qcoro/qcorotask.h>

// One student's search keywords; rows without a term are dropped.
class IndividualKeywordServices {
public:
    QCoro::Task<Outcome<Model::IndividualKeywordModel>>
    postSearchStudentServices(QString startDate, QString token, QString studentId,
                              std::function<bool()> stillWanted = {});
};
