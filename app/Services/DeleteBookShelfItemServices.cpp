/*
 * Sends a DELETE for one download and turns the result into an Outcome. The download is named by
 * its id as an encoded path segment, with the key pair in the query. A 200 gives the reply, any
 * other status a rejection, and a throw from the transfer or the encoding a failure.
 */
#include "DeleteBookShelfItemServices.h"

#include "BackendFrame.h"
#include "Utils/Logging.h"

QCoro::Task<Outcome<BackendReply>> DeleteBookShelfItemServices::deleteItem(QString downloadId, KeyPair keys) {
    try {
        const BackendReply reply = co_await BackendFrame::send(
            "DELETE",
            BackendFrame::apiUrl(QStringLiteral("downloads/") + BackendFrame::encodePathSegment(downloadId) +
                                 QLatin1Char('?') + keys.query()));
        qCDebug(lcBackend).noquote() << QStringLiteral("Status Code ") + QString::number(reply.status);
        qCDebug(lcBackend).noquote() << QStringLiteral("Response: ") + BackendFrame::clip(reply.body);
        // Only 200 succeeds: a 204 is also rejected.
        if (reply.status != 200)
            co_return Outcome<BackendReply>::rejected(reply.status);
        co_return reply;
    } catch (const std::exception& error) {
        const QString description = BackendFrame::describe(error);
        qCDebug(lcBackend).noquote() << QStringLiteral("Delete BookShelfItem Services exception ") +
                                            description;
        co_return Outcome<BackendReply>::failed(description);
    }
}
