#include "DeleteBookShelfItemServices.h"

#include "BackendFrame.h"
#include "ServiceUi.h"
#include "Utils/Logging.h"

QCoro::Task<> DeleteBookShelfItemServices::deleteItem(QString downloadId, QString credential,
                                                      QString identity) {
    try {
        const BackendReply reply = co_await BackendFrame::send(
            "DELETE",
            BackendFrame::apiUrl(QStringLiteral("downloads/") + BackendFrame::encodePathSegment(downloadId) +
                                 QLatin1Char('?') + BackendFrame::keyPairQuery(identity, credential)));
        qCDebug(lcBackend).noquote() << QStringLiteral("Status Code ") + QString::number(reply.status);
        qCDebug(lcBackend).noquote() << QStringLiteral("Response: ") + BackendFrame::clip(reply.body);
        ServiceUi::showToast(reply.status == 200 ? QStringLiteral("Book successfully removed")
                                                 : QStringLiteral("No Response from Server"));
    } catch (const std::exception& error) {
        qCDebug(lcBackend).noquote() << QStringLiteral("Delete BookShelfItem Services exception ") +
                                            BackendFrame::describe(error);
    }
}
