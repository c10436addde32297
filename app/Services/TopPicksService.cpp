#include "TopPicksService.h"

#include "BackendFrame.h"
#include "Providers/TopPicksProvider.h"
#include "ResponseCache.h"
#include "Utils/Logging.h"

#include <QPointer>

using namespace std::chrono_literals;

QCoro::Task<std::optional<std::vector<Model::TopPicksModel>>>
TopPicksService::getTopPickBooks(QObject* context) {
    QPointer<QObject> guard(context);
    const QString identity = co_await BackendFrame::requirePreference(QStringLiteral("userIdentity"));
    const QString credential = co_await BackendFrame::requirePreference(QStringLiteral("userCredential"));
    const QString key = QStringLiteral("topPicks|") + identity;
    try {
        std::optional<std::vector<Model::TopPicksModel>> list;
        if (std::optional<ResponseCache::Entry> entry = cache->lookupFresh(key)) {
            list = Model::topPicksModelFromJson(BackendFrame::text(entry->bytes));
        } else {
            const quint64 started = cache->generation(key);
            const BackendReply reply = co_await BackendFrame::send(
                "GET", BackendFrame::apiUrl(
                           QStringLiteral("items?") + BackendFrame::keyPairQuery(identity, credential) +
                           QStringLiteral("&page=1&index=1&pubtype=book&top-pick=1&sort_order=desc")));
            if (reply.status != 200) {
                qCDebug(lcBackend).noquote()
                    << QStringLiteral("failed becasue of server response ") + QString::number(reply.status);
                co_return std::nullopt;
            }
            list = Model::topPicksModelFromJson(BackendFrame::text(reply.body));
            cache->store(key, reply.body, 10800s, started); // only an answer that reads
        }
        if (auto* provider = BackendFrame::holder<TopPicksProvider>(guard))
            provider->topPicksModel(*list);
        co_return list;
    } catch (const std::exception& error) {
        if (BackendFrame::isNetworkFailure(error))
            qCDebug(lcBackend).noquote() << "TopPicksService <=> Internet is not connected";
        else
            qCDebug(lcBackend).noquote()
                << QStringLiteral("TopPicksService exception: ") + BackendFrame::describe(error);
    }
    co_return std::nullopt;
}
