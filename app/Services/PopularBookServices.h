#pragma once

#include "Model/Analytics/PopularBookModel.h"
#include "Outcome.h"

#include <QString>

#include <functional>

#include <qcoro/qcorotask.h>

// The group's popular books: the download events by title and author, one row per book with its
// readers (the distinct users of its downloads), the most read first, and no totals.
class PopularBookServices {
public:
    QCoro::Task<Outcome<Model::PopularBookModel>> postPopularBook(QString startDate, QString token,
                                                                  std::function<bool()> stillWanted = {});
};
