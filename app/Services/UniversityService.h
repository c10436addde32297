#pragma once

#include "Model/SearchItemModel.h"
#include "Outcome.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <vector>

class ResponseCache;

// The books of the user's university (the items of the user's group), cached for three hours,
// with the built-in records when the backend knows none.
class UniversityService {
public:
    ResponseCache* cache = nullptr;

    QCoro::Task<Outcome<std::vector<Model::SearchItemModel>>> getUniversityBooks(QString identity,
                                                                                 QString userId);
};
