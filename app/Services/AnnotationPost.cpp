/*
 * Posts an annotation body to the backend's annotations endpoint with the key pair's query and
 * JSON headers, and hands back the reply whatever its status.
 */
#include "AnnotationPost.h"

#include "BackendFrame.h"
#include "Utils/Logging.h"

QCoro::Task<Outcome<BackendReply>> AnnotationPost::send(KeyPair keys, QByteArray body,
                                                        QString exceptionLine) {
    try {
        const BackendReply reply = co_await BackendFrame::send(
            "POST", BackendFrame::apiUrl(QStringLiteral("annotations?") + keys.query()),
            BackendFrame::jsonHeaders(), body);
        // The body is clipped to 500 characters before it reaches the log.
        qCDebug(lcBackend).noquote() << QStringLiteral("body of rating service ") +
                                            BackendFrame::clip(reply.body);
        qCDebug(lcBackend).noquote() << QStringLiteral("status of rating service ") +
                                            QString::number(reply.status);
        co_return reply;
    } catch (const std::exception& error) {
        // The caller's exceptionLine prefixes the description, so each caller's failures can be
        // told apart in the log.
        const QString description = BackendFrame::describe(error);
        qCDebug(lcBackend).noquote() << exceptionLine + description;
        co_return Outcome<BackendReply>::failed(description);
    }
}
