/*
 * Fetches a book's summary through sendAwaitingWork, percent-encoding the id as a single path
 * segment. Every failure, whether a status other than 200, an answer that is not a JSON object, or
 * a transport or parse error, is rethrown as one BackendError of kind Answer whose text starts
 * with "Error fetching summary: ".
 */
#include "SummaryService.h"

#include "BackendError.h"
#include "BackendFrame.h"
#include "Model/AnswerParser.h"

using Json = nlohmann::ordered_json;

QCoro::Task<Json> SummaryService::fetchBookSummary(QString bookId) {
    try {
        const BackendReply reply = co_await BackendFrame::sendAwaitingWork(
            "GET", BackendFrame::apiUrl(QStringLiteral("get-book-summary/") +
                                        BackendFrame::encodePathSegment(bookId)));
        // These throws land in the catch below, so the caller sees the wrapping Answer error, not
        // this one.
        if (reply.status != 200)
            throw BackendError(BackendError::Kind::Status,
                               QStringLiteral("Failed to fetch summary: ") + QString::number(reply.status));
        Json answer = Model::AnswerParser::parse(BackendFrame::text(reply.body));
        if (!answer.is_object())
            throw BackendError(BackendError::Kind::Answer, QStringLiteral("the answer is not a JSON object"));
        co_return answer;
    } catch (const std::exception& error) {
        throw BackendError(BackendError::Kind::Answer,
                           QStringLiteral("Error fetching summary: ") + BackendFrame::describe(error));
    }
}
