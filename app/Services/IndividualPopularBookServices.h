/*
 * Declares one student's book report service; the class holds no fields, so each call stands on
 * its own and shares nothing with other calls.
 */
#pragma once

#include "Model/Analytics/IndividualPopularBookModel.h"
#include "Outcome.h"

#include <QString>

#include <functional>

#include <qcoro/qcorotask.h>

// One student's books by title and author.
class IndividualPopularBookServices {
public:
    QCoro::Task<Outcome<Model::IndividualPopularBookModel>>
    postIndividualPopularBook(QString startDate, QString token, QString studentId,
                              std::function<bool()> stillWanted = {});
};
