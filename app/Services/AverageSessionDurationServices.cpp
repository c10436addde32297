/*
 * Asks the reporting interface for session durations and user totals by date, weekday, sign-in
 * state and user id, from startDate to yesterday.
 */
#include "AverageSessionDurationServices.h"

#include "AnalyticsReportRequest.h"

QCoro::Task<Outcome<Model::AverageSessionDurationModel>>
AverageSessionDurationServices::postAverageSessionDuration(QString startDate, QString token,
                                                           std::function<bool()> stillWanted) {
    using R = AnalyticsReportRequest;
    // Pages of 500 rows, so at most 10,000 rows (20 pages); the empty process keeps the record as
    // it was read.
    return R::run<Model::AverageSessionDurationModel>(
        QStringLiteral("AverageSessionDurationServices"),
        R::body({"date", "dayOfWeekName", "signedInWithUserId", "customUser:USER_ID"},
                {"averageSessionDuration", "totalUsers"}, startDate, std::nullopt, "500"),
        token, [](Model::AverageSessionDurationModel&) {}, std::move(stillWanted));
}
