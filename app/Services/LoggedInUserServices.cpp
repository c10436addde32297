/*
 * Requests the user-id report from seven days ago onward, filtered with notContaining on "not
 * set", and returns the read record unchanged.
 */
#include "LoggedInUserServices.h"

#include "AnalyticsReportRequest.h"

QCoro::Task<Outcome<Model::LoggedInUserModel>>
LoggedInUserServices::postLoggedInUserServices(QString token, std::function<bool()> stillWanted) {
    using R = AnalyticsReportRequest;
    // Passes nullptr as the last argument of body, where the per-student reports pass a string.
    return R::run<Model::LoggedInUserModel>(
        QStringLiteral("LoggedInUserModel"),
        R::body({"customUser:USER_ID"}, {"totalUsers"}, QStringLiteral("7daysAgo"),
                R::notContaining("customUser:USER_ID", "not set"), nullptr),
        token, [](Model::LoggedInUserModel&) {}, std::move(stillWanted));
}
