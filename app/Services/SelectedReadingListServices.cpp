#include "SelectedReadingListServices.h"

#include "BackendFrame.h"
#include "Providers/ReadingListProvider.h"
#include "ServiceUi.h"
#include "Utils/Logging.h"

#include <QPointer>

QCoro::Task<std::optional<std::vector<Model::SelectedReadingListModel>>>
SelectedReadingListServices::getReadingListData(QString title, QObject* context, QString credential,
                                                QString identity, QString ownerId) {
    QPointer<QObject> guard(context);
    try {
        const BackendReply reply = co_await BackendFrame::send(
            "GET", BackendFrame::apiUrl(
                       QStringLiteral("annotations?") + BackendFrame::keyPairQuery(identity, credential) +
                       QStringLiteral("&owner_id=") + BackendFrame::encodeQueryValue(ownerId) +
                       QStringLiteral("&motivation=describing&property[0][property]=curation:category"
                                      "&property[0][type]=eq&property[0][text]=") +
                       BackendFrame::encodeQueryValue(title)));
        if (reply.status != 200) {
            qCDebug(lcBackend).noquote()
                << QStringLiteral("status code of get comment item service ") + QString::number(reply.status);
            ServiceUi::showToast(ServiceUi::genericFailure(guard));
            co_return std::nullopt;
        }
        std::vector<Model::SelectedReadingListModel> list =
            Model::readingListModelFromJson(BackendFrame::text(reply.body));
        if (auto* provider = BackendFrame::holder<ReadingListProvider>(guard))
            provider->selectedReadingList = list;
        co_return list;
    } catch (const std::exception& error) {
        qCDebug(lcBackend).noquote() << QStringLiteral("SelectedUserReadingListService exception ") +
                                            BackendFrame::describe(error);
    }
    co_return std::nullopt;
}

QCoro::Task<> SelectedReadingListServices::deleteReadingListData(QString title, QObject* context,
                                                                 QString userId) {
    QPointer<QObject> guard(context);
    try {
        const BackendReply reply = co_await BackendFrame::send(
            "GET", BackendFrame::apiUrl(
                       QStringLiteral("delete-reading-list/") + BackendFrame::encodePathSegment(userId) +
                       QStringLiteral("/literal/") + BackendFrame::encodePathSegment(title)));
        if (reply.status == 200) {
            qCDebug(lcBackend).noquote()
                << QStringLiteral("delete reading list: ") + BackendFrame::clip(reply.body);
        } else {
            qCDebug(lcBackend).noquote()
                << QStringLiteral("status code of get comment item service ") + QString::number(reply.status);
            ServiceUi::showToast(ServiceUi::genericFailure(guard));
        }
    } catch (const std::exception& error) {
        qCDebug(lcBackend).noquote() << QStringLiteral("SelectedUserReadingListService exception ") +
                                            BackendFrame::describe(error);
    }
}
