#pragma once

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

// Loads the bytes of a network image through the application's shared file cache, keyed by the
// image's address: a fresh cached copy is used without a request; otherwise the image is fetched
// and stored. Only https addresses (and plain http on loopback, for tests) are fetched.
class NetworkImageLoader {
public:
    // Throws std::runtime_error when the image cannot be fetched.
    static QCoro::Task<QByteArray> load(QString address);

    // The number of network requests made so far (diagnostics and tests).
    static int requestCount();

    // The cache behind the loader: read a fresh entry, store an entry. Replaceable so that the
    // images share whatever cache the backend requests use.
    struct Cache {
        std::function<std::optional<QByteArray>(const QString& key)> lookupFresh;
        std::function<void(const QString& key, const QByteArray& bytes)> store;
    };
    static void setCache(Cache cache);

    // Waits until the images fetched so far are stored (before the application ends, and tests).
    static void waitForStores();
};
