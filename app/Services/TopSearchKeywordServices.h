#pragma once

#include "Model/Analytics/TopSearchKeywordModel.h"
#include "Outcome.h"

#include <QString>

#include <functional>

#include <qcoro/qcorotask.h>

// The group's search keywords by date, term and type; rows without a term are dropped.
class TopSearchKeywordServices {
public:
    QCoro::Task<Outcome<Model::TopSearchKeywordModel>>
    postTopSearchKeywordServices(QString startDate, QString token, std::function<bool()> stillWanted = {});
};
