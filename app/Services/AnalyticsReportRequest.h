#pragma once

#include "BackendFrame.h"
#include "Model/AnswerParser.h"
#include "Model/JsonFields.h"
#include "Outcome.h"
#include "Utils/Logging.h"

#include <QString>

#include <functional>

#include <qcoro/qcorotask.h>

#include <initializer_list>
#include <optional>
#include <utility>

// What the report requests of the statistics view share: the request body of the reporting
// interface's runReport, the POST with the bearer token, and how an answer becomes a record.
class AnalyticsReportRequest {
public:
    using Json = Model::Json;

    // {"dimensions", "metrics", "dateRanges" (startDate to "yesterday"), "dimensionFilter" (when
    // given), "keepEmptyRows": true, "metricAggregations": ["TOTAL"], "limit" (when given, as text)}.
    static Json body(std::initializer_list<const char*> dimensions,
                     std::initializer_list<const char*> metrics, const QString& startDate,
                     std::optional<Json> filter, const char* limit);

    // Leaves out the rows whose field contains the text.
    static Json notContaining(const char* fieldName, const char* text);
    // The rows of one user id exactly.
    static Json userIs(const QString& studentId);
    // The rows of one user id exactly whose field is not "(not set)".
    static Json userIsAndSet(const QString& studentId, const char* fieldName);

    // The address of runReport for the property of the settings.
    static QUrl reportUrl();

    // A report is read in pages of its limit: at most this many.
    static constexpr int maxPages = 20;

    // The answer of a report with the rows of all its pages, or the status that refused one page.
    struct Pages {
        int refusedStatus = 0; // not 0: a page was answered with this status instead of 200
        bool dropped = false;  // its caller stopped wanting it before the last page
        Json answer;
    };

    // Posts the body and reads the answer into a record, which process may then narrow. An answer
    // whose "rowCount" says that more rows follow is read on, page after page with "offset", until
    // every row is read (at most maxPages pages). A status other than 200 is handed back as rejected
    // (401: the token is no longer accepted); a transport failure or an answer that does not read,
    // on any page, is a failure. stillWanted, when given, is asked before each further page: a report
    // that its caller no longer wants (another range or student asked for since) reads no further
    // and ends as a failure. Writes the status and failures (never the token or a body) to the
    // debug log under the tag.
    template <class Record, class Process>
    static QCoro::Task<Outcome<Record>> run(QString tag, Json body, QString token, Process process,
                                            std::function<bool()> stillWanted = {}) {
        try {
            const Pages pages = co_await readPages(tag, std::move(body), token, std::move(stillWanted));
            if (pages.refusedStatus != 0)
                co_return Outcome<Record>::rejected(pages.refusedStatus);
            if (pages.dropped)
                co_return Outcome<Record>::failed(QStringLiteral("no longer wanted"));
            Record record = Record::fromJson(pages.answer);
            process(record);
            co_return record;
        } catch (const std::exception& error) {
            const QString description = BackendFrame::describe(error);
            qCDebug(lcAnalytics).noquote() << tag + QStringLiteral(" exception: ") + description;
            co_return Outcome<Record>::failed(description);
        }
    }

private:
    static QCoro::Task<BackendReply> post(Json body, QString token);
    static QCoro::Task<Pages> readPages(QString tag, Json body, QString token,
                                        std::function<bool()> stillWanted);
};
