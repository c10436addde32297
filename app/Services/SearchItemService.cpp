#include "SearchItemService.h"

#include "BackendFrame.h"
#include "Providers/SearchItemProvider.h"
#include "Utils/Logging.h"

#include <QPointer>

QCoro::Task<std::optional<std::vector<Model::SearchItemModel>>>
SearchItemService::getSearchedItem(QString type, QObject* context, int perPage, QString text) {
    QPointer<QObject> guard(context);
    const QString identity = co_await BackendFrame::requirePreference(QStringLiteral("userIdentity"));
    const QString credential = co_await BackendFrame::requirePreference(QStringLiteral("userCredential"));
    try {
        QString query = QStringLiteral("items?") + BackendFrame::keyPairQuery(identity, credential) +
                        QStringLiteral("&index=1&search=") + BackendFrame::encodeQueryValue(text) +
                        QStringLiteral("&page=1&per_page=") + QString::number(perPage);
        if (type != QLatin1String("all"))
            query += QStringLiteral("&property[0][joiner]=and&property[0][property]=tamsel:publicationType"
                                    "&property[0][type]=eq&property[0][text]=") +
                     (type == QLatin1String("article") ? QStringLiteral("article") : QStringLiteral("book"));
        const BackendReply reply = co_await BackendFrame::send("GET", BackendFrame::apiUrl(query));
        if (reply.status != 200) {
            qCDebug(lcBackend).noquote() << QStringLiteral("server breaks ") + QString::number(reply.status);
            co_return std::nullopt;
        }
        std::vector<Model::SearchItemModel> list =
            Model::searchItemModelFromJson(BackendFrame::text(reply.body));
        if (auto* provider = BackendFrame::holder<SearchItemProvider>(guard)) {
            if (type == QLatin1String("all"))
                provider->setSearchedItemList(list);
            else if (type == QLatin1String("article"))
                provider->setSearchedArticleItemList(list);
            else
                provider->setSearchedBookItemList(list);
        }
        co_return list;
    } catch (const std::exception& error) {
        qCDebug(lcBackend).noquote() << QStringLiteral("searchItemService exception ") +
                                            BackendFrame::describe(error);
    }
    co_return std::nullopt;
}
