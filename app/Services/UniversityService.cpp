/*
 * Gets a user's university list. A fresh cached body is used when there is one; otherwise the
 * backend is asked for the first page of the user's groups. Both paths parse through
 * readUniversityList, which falls back to the built-in records. A 200 body is cached for three
 * hours under the identity's key, and any other status becomes a rejection. Exceptions are logged
 * and become a failure.
 */
#include "UniversityService.h"

#include "BackendFrame.h"
#include "ResponseCache.h"
#include "Utils/Logging.h"
#include "Utils/UniDataConstants.h"

using namespace std::chrono_literals;
using Items = std::vector<Model::SearchItemModel>;

namespace {
Items readUniversityList(const QByteArray& body) {
    Items list = Model::searchItemModelFromJson(BackendFrame::text(body));
    // An empty parse, whether the body was empty or held no items, is replaced by the built-in
    // records.
    if (list.empty())
        list = Model::searchItemModelFromJson(UniDataConstants::UniDataConstant());
    return list;
}
} // namespace

QString UniversityService::cacheKey(const QString& identity) {
    return QStringLiteral("universityservices|") + identity;
}

QCoro::Task<Outcome<Items>> UniversityService::getUniversityBooks(QString identity, QString userId) {
    const QString key = cacheKey(identity);
    try {
        // A fresh entry skips the request. cache is used without a check, so it must be set before
        // any call.
        if (std::optional<ResponseCache::Entry> entry = cache->lookupFresh(key))
            co_return readUniversityList(entry->bytes);
        // Read before the request and handed to store with the answer, so the stored body is tied
        // to the key's generation as it was when the request began.
        const quint64 started = cache->generation(key);
        const BackendReply reply =
            co_await BackendFrame::send("GET", BackendFrame::apiUrl(QStringLiteral("groups-by-user/") +
                                                                    BackendFrame::encodePathSegment(userId) +
                                                                    QStringLiteral("?page=1&per_page=20")));
        if (reply.status != 200)
            co_return Outcome<Items>::rejected(reply.status);
        // Stored only once it reads: an unreadable answer must not stand in the cache for hours.
        Items list = readUniversityList(reply.body);
        // 10800 s is three hours. The raw body is stored, so a cache hit parses it again.
        cache->store(key, reply.body, 10800s, started);
        co_return list;
    } catch (const std::exception& error) {
        const QString description = BackendFrame::describe(error);
        // The two branches differ only in the log text; both return a failure with the same
        // description.
        if (BackendFrame::isNetworkFailure(error))
            qCDebug(lcBackend).noquote() << "University error <=> Internet is not connected";
        else
            qCDebug(lcBackend).noquote()
                << QStringLiteral("University error exception: ") + description + QLatin1Char(' ');
        co_return Outcome<Items>::failed(description);
    }
}
