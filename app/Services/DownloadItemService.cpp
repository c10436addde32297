#include "DownloadItemService.h"

#include "BackendFrame.h"
#include "Providers/DownloadItemProvider.h"
#include "Utils/Logging.h"

#include <QPointer>

QCoro::Task<std::optional<std::vector<Model::DownloadDataModel>>>
DownloadItemService::getDownloadedItems(QObject* context, QString credential, QString identity, int page,
                                        QString userId) {
    QPointer<QObject> guard(context);
    try {
        const BackendReply reply = co_await BackendFrame::send(
            "GET", BackendFrame::apiUrl(
                       QStringLiteral("downloads?") + BackendFrame::keyPairQuery(identity, credential) +
                       QStringLiteral("&owner_id=") + BackendFrame::encodeQueryValue(userId) +
                       QStringLiteral("&per_page=25&page=") + QString::number(page) +
                       QStringLiteral("&sort_by=created&sort_order=desc")));
        if (reply.status != 200) {
            qCDebug(lcBackend).noquote()
                << QStringLiteral("status code of DownloadItemService ") + QString::number(reply.status);
            co_return std::nullopt;
        }
        std::vector<Model::DownloadDataModel> list =
            Model::downloadDataModelFromJson(BackendFrame::text(reply.body));
        if (auto* provider = BackendFrame::holder<DownloadItemProvider>(guard)) {
            if (page > 1)
                provider->setDownloadMoreItems(list);
            else
                provider->setDownloadItem(list);
        }
        co_return list;
    } catch (const std::exception& error) {
        qCDebug(lcBackend).noquote() << QStringLiteral("DownloadItemService exception: ") +
                                            BackendFrame::describe(error);
    }
    co_return std::nullopt;
}
