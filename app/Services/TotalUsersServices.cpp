/*
 * Asks for the total-users report for each custom user ID from seven days ago, leaving out IDs
 * that contain "not set", and returns the model exactly as parsed.
 */
#include "TotalUsersServices.h"

#include "AnalyticsReportRequest.h"

QCoro::Task<Outcome<Model::TotalUserModel>>
TotalUsersServices::postTotalUsers(QString token, std::function<bool()> stillWanted) {
    using R = AnalyticsReportRequest;
    return R::run<Model::TotalUserModel>(
        QStringLiteral("TotalUsersServices"),
        R::body({"customUser:USER_ID"}, {"totalUsers"}, QStringLiteral("7daysAgo"),
                R::notContaining("customUser:USER_ID", "not set"), nullptr),
        token, [](Model::TotalUserModel&) {}, std::move(stillWanted));
}
