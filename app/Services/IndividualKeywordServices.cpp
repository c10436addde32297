/*
 * Requests one student's search report by date, term and type, then filters the read rows before
 * the outcome reaches the caller.
 */
#include "IndividualKeywordServices.h"

#include "AnalyticsReportRequest.h"
#include "Model/Analytics/ReportFilters.h"

QCoro::Task<Outcome<Model::IndividualKeywordModel>>
IndividualKeywordServices::postSearchStudentServices(QString startDate, QString token, QString studentId,
                                                     std::function<bool()> stillWanted) {
    using R = AnalyticsReportRequest;
    return R::run<Model::IndividualKeywordModel>(
        QStringLiteral("SearchStudentServices"),
        R::body({"date", "customEvent:search_term", "customEvent:search_type"}, {"totalUsers"}, startDate,
                R::userIsAndSet(studentId, "customEvent:search_term"), "500"),
        token,
        [](Model::IndividualKeywordModel& record) {
            // Runs on the read record before it is handed back, replacing its rows with those that
            // ReportFilters::withSearchTerm keeps.
            record.rows = Model::ReportFilters::withSearchTerm(record.rows);
        },
        std::move(stillWanted));
}
