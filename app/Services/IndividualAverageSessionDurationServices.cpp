/*
 * Builds one student's analytics report request and hands it to AnalyticsReportRequest::run with
 * the token and the caller's stillWanted check, returning whatever outcome that run produces.
 */
#include "IndividualAverageSessionDurationServices.h"

#include "AnalyticsReportRequest.h"

QCoro::Task<Outcome<Model::IndividualAverageSessionDurationModel>>
IndividualAverageSessionDurationServices::postAverageSessionDuration(QString startDate, QString token,
                                                                     QString studentId,
                                                                     std::function<bool()> stillWanted) {
    using R = AnalyticsReportRequest;
    // The record callback is empty, so the read record is returned as it arrived, unlike the
    // keyword report, which filters its rows here.
    return R::run<Model::IndividualAverageSessionDurationModel>(
        QStringLiteral("IndividualAverageSessionDurationServices"),
        R::body({"date", "dayOfWeekName", "signedInWithUserId", "customUser:USER_ID"},
                {"averageSessionDuration", "totalUsers"}, startDate, R::userIs(studentId), "500"),
        token, [](Model::IndividualAverageSessionDurationModel&) {}, std::move(stillWanted));
}
