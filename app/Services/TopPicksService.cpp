/*
 * Serves the top picks from a fresh ResponseCache entry keyed by the user's identity, or else
 * fetches the first page of top-pick books and caches the raw body for three hours. A status other
 * than 200 becomes a rejected Outcome; transport, decode and cache failures become failed ones,
 * logged separately when the network is unreachable. cache is dereferenced without a check, so it
 * must be set before the first call.
 */
#include "TopPicksService.h"

#include "BackendFrame.h"
#include "ResponseCache.h"
#include "Utils/Logging.h"

using namespace std::chrono_literals;
using TopPicks = std::vector<Model::TopPicksModel>;

QCoro::Task<Outcome<TopPicks>> TopPicksService::getTopPickBooks(KeyPair keys) {
    // One key per identity, so two users on one device do not share cached picks.
    const QString key = QStringLiteral("topPicks|") + keys.identity;
    try {
        // A fresh entry is decoded again on each call, and no request is sent.
        if (std::optional<ResponseCache::Entry> entry = cache->lookupFresh(key))
            co_return Model::topPicksModelFromJson(BackendFrame::text(entry->bytes));
        const quint64 started = cache->generation(key);
        const BackendReply reply = co_await BackendFrame::send(
            "GET",
            BackendFrame::apiUrl(QStringLiteral("items?") + keys.query() +
                                 QStringLiteral("&page=1&index=1&pubtype=book&top-pick=1&sort_order=desc")));
        if (reply.status != 200) {
            qCDebug(lcBackend).noquote()
                << QStringLiteral("failed becasue of server response ") + QString::number(reply.status);
            co_return Outcome<TopPicks>::rejected(reply.status);
        }
        TopPicks list = Model::topPicksModelFromJson(BackendFrame::text(reply.body));
        // 10800 s is three hours; storing comes after decoding, so a body that fails to decode has
        // already thrown and is never cached.
        cache->store(key, reply.body, 10800s, started); // only an answer that reads
        co_return list;
    } catch (const std::exception& error) {
        const QString description = BackendFrame::describe(error);
        if (BackendFrame::isNetworkFailure(error))
            qCDebug(lcBackend).noquote() << "TopPicksService <=> Internet is not connected";
        else
            qCDebug(lcBackend).noquote() << QStringLiteral("TopPicksService exception: ") + description;
        co_return Outcome<TopPicks>::failed(description);
    }
}
