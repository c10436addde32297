#include "NetworkImageLoader.h"

#include "Services/BackendFrame.h"
#include "Services/ResponseCache.h"

#include <QCoreApplication>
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

// Stores run in a pool of their own: the shared pool's queue lock is held by the busy decoding
// workers, and the UI thread would wait on it to hand over each cover it has fetched. One thread
// keeps the writes in order and the hand-over uncontended.
QThreadPool& storePool() {
    static QThreadPool pool;
    static const bool configured = [] {
        pool.setMaxThreadCount(1);
        pool.setExpiryTimeout(-1);
        // What is being stored is written before the application goes, as the shared pool's is.
        if (auto* app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, &pool, [] { pool.waitForDone(); });
        return true;
    }();
    Q_UNUSED(configured);
    return pool;
}

NetworkImageLoader::Cache& cache() {
    static NetworkImageLoader::Cache c = defaultCache();
    return c;
}
} // namespace

int NetworkImageLoader::requestCount() {
    return counter();
}

void NetworkImageLoader::waitForStores() {
    storePool().waitForDone();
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
    // Kept off the UI thread: the file's write and sync hold up no frame.
    {
        const QMutexLocker lock(&beingStored().mutex);
        beingStored().bodies.insert(address, reply.body);
    }
    storePool().start([store = cache().store, address, body = reply.body] {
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
