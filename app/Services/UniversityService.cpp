#include "UniversityService.h"

#include "BackendFrame.h"
#include "Providers/SearchItemProvider.h"
#include "ResponseCache.h"
#include "Utils/Logging.h"
#include "Utils/UniDataConstants.h"

#include <QPointer>

using namespace std::chrono_literals;

namespace {
std::vector<Model::SearchItemModel> readUniversityList(const QByteArray& body) {
    std::vector<Model::SearchItemModel> list = Model::searchItemModelFromJson(BackendFrame::text(body));
    if (list.empty())
        list = Model::searchItemModelFromJson(UniDataConstants::UniDataConstant());
    return list;
}
} // namespace

QCoro::Task<std::optional<std::vector<Model::SearchItemModel>>>
UniversityService::getUniversityBooks(QObject* context) {
    QPointer<QObject> guard(context);
    const QString identity = co_await BackendFrame::requirePreference(QStringLiteral("userIdentity"));
    co_await BackendFrame::requirePreference(QStringLiteral("userCredential"));
    const QString userId = co_await BackendFrame::requirePreference(QStringLiteral("userID"));
    auto setLoader = [&guard](bool on) {
        if (auto* provider = BackendFrame::holder<SearchItemProvider>(guard))
            provider->setLoader(on);
    };
    setLoader(true);
    const QString key = QStringLiteral("universityservices|") + identity;
    try {
        if (std::optional<ResponseCache::Entry> entry = cache->lookupFresh(key)) {
            std::vector<Model::SearchItemModel> list = readUniversityList(entry->bytes);
            if (auto* provider = BackendFrame::holder<SearchItemProvider>(guard))
                provider->setUniversityItems(list);
            setLoader(false);
            co_return list;
        }
        const quint64 started = cache->generation(key);
        const BackendReply reply =
            co_await BackendFrame::send("GET", BackendFrame::apiUrl(QStringLiteral("groups-by-user/") +
                                                                    BackendFrame::encodePathSegment(userId) +
                                                                    QStringLiteral("?page=1&per_page=20")));
        if (reply.status != 200) {
            setLoader(false);
            co_return std::nullopt;
        }
        // Stored only once it reads: an unreadable answer must not stand in the cache for hours.
        std::vector<Model::SearchItemModel> list = readUniversityList(reply.body);
        cache->store(key, reply.body, 10800s, started);
        if (auto* provider = BackendFrame::holder<SearchItemProvider>(guard))
            provider->setUniversityItems(list);
        setLoader(false);
        co_return list;
    } catch (const std::exception& error) {
        if (BackendFrame::isNetworkFailure(error))
            qCDebug(lcBackend).noquote() << "University error <=> Internet is not connected";
        else
            qCDebug(lcBackend).noquote() << QStringLiteral("University error exception: ") +
                                                BackendFrame::describe(error) + QLatin1Char(' ');
    }
    setLoader(false);
    co_return std::nullopt;
}
