#include "GetItemCommentService.h"

#include "BackendFrame.h"
#include "Providers/RatingsProvider.h"
#include "ServiceUi.h"
#include "Utils/Logging.h"

#include <QPointer>

QCoro::Task<std::optional<std::vector<Model::GetItemCommentModel>>>
GetItemCommentService::getItemComment(QObject* context, QString itemId, QString credential,
                                      QString identity) {
    QPointer<QObject> guard(context);
    try {
        const BackendReply reply = co_await BackendFrame::send(
            "GET", BackendFrame::apiUrl(
                       QStringLiteral("annotations?") + BackendFrame::keyPairQuery(identity, credential) +
                       QStringLiteral("&resource_id=") + BackendFrame::encodeQueryValue(itemId) +
                       QStringLiteral("&motivation=commenting")));
        if (reply.status != 200) {
            qCDebug(lcBackend).noquote()
                << QStringLiteral("status code of get comment item service ") + QString::number(reply.status);
            ServiceUi::showToast(ServiceUi::genericFailure(guard));
            co_return std::nullopt;
        }
        std::vector<Model::GetItemCommentModel> list =
            Model::getItemCommentModelFromJson(BackendFrame::text(reply.body));
        if (auto* provider = BackendFrame::holder<RatingsProvider>(guard))
            provider->_itemCommentsList = list;
        co_return list;
    } catch (const std::exception& error) {
        qCDebug(lcBackend).noquote() << QStringLiteral("get item service exception ") +
                                            BackendFrame::describe(error);
    }
    co_return std::nullopt;
}
