#include "AnnotationPost.h"

#include "BackendFrame.h"
#include "ServiceUi.h"
#include "Utils/Logging.h"

#include <QPointer>

QCoro::Task<std::optional<BackendReply>> AnnotationPost::send(QObject* context, QString credential,
                                                              QString identity, QByteArray body,
                                                              QString exceptionLine) {
    QPointer<QObject> guard(context);
    try {
        const BackendReply reply = co_await BackendFrame::send(
            "POST",
            BackendFrame::apiUrl(QStringLiteral("annotations?") +
                                 BackendFrame::keyPairQuery(identity, credential)),
            BackendFrame::jsonHeaders(), body);
        qCDebug(lcBackend).noquote() << QStringLiteral("body of rating service ") +
                                            BackendFrame::clip(reply.body);
        qCDebug(lcBackend).noquote() << QStringLiteral("status of rating service ") +
                                            QString::number(reply.status);
        if (reply.status != 200)
            ServiceUi::showToast(ServiceUi::genericFailure(guard));
        co_return reply;
    } catch (const std::exception& error) {
        qCDebug(lcBackend).noquote() << exceptionLine + BackendFrame::describe(error);
    }
    co_return std::nullopt;
}
