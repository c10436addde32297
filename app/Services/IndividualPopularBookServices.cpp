/*
 * Requests one student's book report by title and author, filtered on the student id together with
 * the title dimension, and returns the record as read.
 */
#include "IndividualPopularBookServices.h"

#include "AnalyticsReportRequest.h"

QCoro::Task<Outcome<Model::IndividualPopularBookModel>>
IndividualPopularBookServices::postIndividualPopularBook(QString startDate, QString token, QString studentId,
                                                         std::function<bool()> stillWanted) {
    using R = AnalyticsReportRequest;
    // The empty callback leaves the read record untouched before it goes back to the caller.
    return R::run<Model::IndividualPopularBookModel>(
        QStringLiteral("IndividualPopularBookServices"),
        R::body({"customEvent:title_name", "customEvent:title_author"}, {"totalUsers"}, startDate,
                R::userIsAndSet(studentId, "customEvent:title_name"), "500"),
        token, [](Model::IndividualPopularBookModel&) {}, std::move(stillWanted));
}
