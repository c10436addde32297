#include "GetItemRatingService.h"

#include "BackendFrame.h"
#include "Providers/RatingsProvider.h"
#include "Utils/Logging.h"

#include <QPointer>

QCoro::Task<std::optional<std::vector<Model::GetItemRatingModel>>>
GetItemRatingService::getItemRating(QObject* context, QString itemId, QString credential, QString identity) {
    QPointer<QObject> guard(context);
    try {
        const BackendReply reply = co_await BackendFrame::send(
            "GET", BackendFrame::apiUrl(
                       QStringLiteral("annotations?") + BackendFrame::keyPairQuery(identity, credential) +
                       QStringLiteral("&resource_id=") + BackendFrame::encodeQueryValue(itemId) +
                       QStringLiteral("&motivation=assessing")));
        if (reply.status != 200) {
            qCDebug(lcBackend).noquote()
                << QStringLiteral("get item rating service status code ") + QString::number(reply.status);
            co_return std::nullopt;
        }
        std::vector<Model::GetItemRatingModel> list =
            Model::getItemRatingModelFromJson(BackendFrame::text(reply.body));
        if (auto* provider = BackendFrame::holder<RatingsProvider>(guard))
            provider->_itemRatingList = list;
        co_return list;
    } catch (const std::exception& error) {
        qCDebug(lcBackend).noquote() << QStringLiteral("get item rating service exception ") +
                                            BackendFrame::describe(error);
    }
    co_return std::nullopt;
}
