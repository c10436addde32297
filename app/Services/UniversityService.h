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

    // The cache key of a user's list (the sign-out removes it).
    static QString cacheKey(const QString& identity);

    QCoro::Task<Outcome<std::vector<Model::SearchItemModel>>> getUniversityBooks(QString identity,
                                                                                 QString userId);
};
