/*
 * Requests download events by date, event, book and user, excluding titles with "(not set)". It
 * then reduces the rows with ReportFilters::downloadsPerBook and clears the totals.
 */
#include "PopularBookServices.h"

#include "AnalyticsReportRequest.h"
#include "Model/Analytics/ReportFilters.h"

QCoro::Task<Outcome<Model::PopularBookModel>>
PopularBookServices::postPopularBook(QString startDate, QString token, std::function<bool()> stillWanted) {
    using R = AnalyticsReportRequest;
    return R::run<Model::PopularBookModel>(
        QStringLiteral("PopularBookServices"),
        R::body(
            {"date", "eventName", "customEvent:title_author", "customEvent:title_name", "customUser:USER_ID"},
            {"totalUsers"}, startDate, R::notContaining("customEvent:title_name", "(not set)"), "1000"),
        token,
        [](Model::PopularBookModel& record) {
            record.rows = Model::ReportFilters::downloadsPerBook(record.rows);
            // The totals are dropped after the rows are reduced, so the caller never receives any.
            record.totals.reset();
        },
        std::move(stillWanted));
}
