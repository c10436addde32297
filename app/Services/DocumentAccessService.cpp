/*
 * Looks up where a document can be read and reports through an Outcome rather than throwing. A
 * non-200 answer sets status and error, a transfer or parse failure sets error, and record is set
 * only when a 200 answer parses.
 */
#include "DocumentAccessService.h"

#include "BackendFrame.h"
#include "Model/AnswerParser.h"
#include "Utils/Logging.h"

QCoro::Task<DocumentAccessService::Outcome> DocumentAccessService::getDocumentAccess(KeyPair keys,
                                                                                     QString documentName) {
    Outcome outcome;
    try {
        const BackendReply reply = co_await BackendFrame::send(
            "GET", BackendFrame::apiUrl(QStringLiteral("access/server-key/") +
                                        BackendFrame::encodePathSegmentKeepingEscapes(documentName) +
                                        QLatin1Char('?') + keys.query()));
        // Stored before the check so callers see a rejected status; it stays 0 when send throws.
        outcome.status = reply.status;
        qCDebug(lcReader).noquote() << QStringLiteral("document access status ") +
                                           QString::number(reply.status);
        if (reply.status != 200) {
            outcome.error = QStringLiteral("status ") + QString::number(reply.status);
            co_return outcome;
        }
        // A parse failure here lands in the catch, leaving status 200 with no record.
        outcome.record =
            Model::DocumentAccessRecord::fromJson(Model::AnswerParser::parse(BackendFrame::text(reply.body)));
    } catch (const std::exception& error) {
        outcome.error = BackendFrame::describe(error);
        qCDebug(lcReader).noquote() << QStringLiteral("document access lookup failed: ") + outcome.error;
    }
    co_return outcome;
}
