/*
 * Asks AnalyticsReportRequest for a report, from startDate on, of search terms and search types by
 * date with their total users, leaving out terms that contain "not set". The decoded rows are then
 * cut down to those that ReportFilters::withSearchTerm keeps.
 */
#include "TopSearchKeywordServices.h"

#include "AnalyticsReportRequest.h"
#include "Model/Analytics/ReportFilters.h"

QCoro::Task<Outcome<Model::TopSearchKeywordModel>>
TopSearchKeywordServices::postTopSearchKeywordServices(QString startDate, QString token,
                                                       std::function<bool()> stillWanted) {
    using R = AnalyticsReportRequest;
    // The lambda edits the decoded record in place before it is returned; stillWanted is passed on
    // unchanged.
    return R::run<Model::TopSearchKeywordModel>(
        QStringLiteral("TopSearchKeywordServices"),
        R::body({"date", "customEvent:search_term", "customEvent:search_type"}, {"totalUsers"}, startDate,
                R::notContaining("customEvent:search_term", "not set"), "500"),
        token,
        [](Model::TopSearchKeywordModel& record) {
            record.rows = Model::ReportFilters::withSearchTerm(record.rows);
        },
        std::move(stillWanted));
}
