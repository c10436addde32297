#include "NetworkImageLoader.h"

#include "Services/BackendFrame.h"
#include "Services/ResponseCache.h"

#include <QHash>
#include <QMutex>
#include <QThreadPool>
#include <QUrl>

#include <chrono>
#include <optional>
#include <stdexcept>

namespace {
// The platform image cache's default: an image stays for 30 days.
constexpr std::chrono::seconds kMaxAge{30 * 24 * 3600};

int& counter() {
    static int count = 0;
    return count;
}

// The application's one shared file cache, the same that keeps the backend's answers.
NetworkImageLoader::Cache defaultCache() {
    return {[](const QString& key) -> std::optional<QByteArray> {
                if (auto entry = ResponseCache::shared()->lookupFresh(key))
                    return entry->bytes;
                return std::nullopt;
            },
            [](const QString& key, const QByteArray& bytes) {
                try {
                    ResponseCache::shared()->store(key, bytes, kMaxAge);
                } catch (const std::exception&) {
                    // An image that cannot be kept is fetched again next time.
                }
            }};
}

// Images fetched whose storing has not finished yet: until it has, the file cache may not hold
// them, and the same address asked again (a second card of the same book) is answered from here.
struct BeingStored {
    QMutex mutex;
    QHash<QString, QByteArray> bodies;
};

BeingStored& beingStored() {
    static BeingStored stored;
    return stored;
}

std::optional<QByteArray> storedSoon(const QString& address) {
    BeingStored& stored = beingStored();
    const QMutexLocker lock(&stored.mutex);
    const auto found = stored.bodies.constFind(address);
    if (found == stored.bodies.cend())
        return std::nullopt;
    return *found;
}

NetworkImageLoader::Cache& cache() {
    static NetworkImageLoader::Cache c = defaultCache();
    return c;
}
} // namespace

int NetworkImageLoader::requestCount() {
    return counter();
}

void NetworkImageLoader::setCache(Cache c) {
    cache() = c.lookupFresh && c.store ? std::move(c) : defaultCache();
}

QCoro::Task<QByteArray> NetworkImageLoader::load(QString address) {
    if (auto soon = storedSoon(address))
        co_return *soon;
    if (auto cached = cache().lookupFresh(address))
        co_return *cached;
    const QUrl url(address);
    if (!url.isValid() || url.isRelative())
        throw std::runtime_error("image address refused");
    ++counter();
    // The frame refuses anything but https (and loopback http) and limits time and size.
    const BackendReply reply = co_await BackendFrame::send("GET", url);
    if (reply.status != 200)
        throw std::runtime_error("image request failed");
    // Kept in the thread pool: the file's write and sync hold up no frame.
    {
        const QMutexLocker lock(&beingStored().mutex);
        beingStored().bodies.insert(address, reply.body);
    }
    QThreadPool::globalInstance()->start([store = cache().store, address, body = reply.body] {
        try {
            store(address, body);
        } catch (const std::exception&) {
            // An image that cannot be kept is fetched again next time.
        }
        const QMutexLocker lock(&beingStored().mutex);
        beingStored().bodies.remove(address);
    });
    co_return reply.body;
}
