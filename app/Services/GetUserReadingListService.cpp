/*
 * Reads the signed-in user's record from users/me and builds the reading-list names from it.
 * Non-200 answers are rejected and any throw becomes a failure.
 */
#include "GetUserReadingListService.h"

#include "BackendFrame.h"
#include "Model/AnswerParser.h"
#include "Utils/Logging.h"

using Names = Model::GeUserReadingListModel;

QCoro::Task<Outcome<Names>> GetUserReadingListService::getUserReadingList(KeyPair keys) {
    try {
        const BackendReply reply = co_await BackendFrame::send(
            "GET", BackendFrame::apiUrl(QStringLiteral("users/me?") + keys.query()));
        if (reply.status != 200)
            co_return Outcome<Names>::rejected(reply.status);
        const Model::Json answer = Model::AnswerParser::parse(BackendFrame::text(reply.body));
        // An array or scalar at the top level throws here, before fromJson, and ends as a failed
        // Outcome.
        if (!answer.is_object())
            throw Model::ModelError("expected a JSON object at the top level");
        co_return Names::fromJson(answer);
    } catch (const std::exception& error) {
        const QString description = BackendFrame::describe(error);
        qCDebug(lcBackend).noquote() << QStringLiteral("GetUserReadingListService exception ") + description;
        co_return Outcome<Names>::failed(description);
    }
}
