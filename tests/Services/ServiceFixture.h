#pragma once

#include "AwaitTask.h"
#include "BackendDouble.h"
#include "LogCapture.h"
#include "Providers/FavoriteItemProvider.h"
#include "Providers/Providers.h"
#include "Providers/SearchItemProvider.h"
#include "Providers/TopPicksProvider.h"
#include "Services/BackendFrame.h"
#include "Services/ResponseCache.h"
#include "TestData.h"
#include "Utils/CustomSharedPreference.h"
#include "Utils/KeyPair.h"
#include "Utils/MemorySecretStore.h"
#include "Utils/SecretStore.h"

#include <QTemporaryDir>

#include <memory>

// What the service tests share: the backend double as the API root, the demo account's key pair
// in the preferences (the credential in an in-memory secret store), the frame's holders, and a
// response cache in a temporary folder with a clock the test moves (the holders use it).
struct ServiceFixture {
    // The cache and its clock outlive the fixture: a request that one test started may finish in
    // the next one, and it writes its answer to the cache it started with (the application's
    // cache lives as long as the process).
    struct CacheState {
        QTemporaryDir dir;
        QDateTime now = QDateTime::fromMSecsSinceEpoch(1765000000000, Qt::UTC);
        ResponseCache cache{dir.path(), [this] { return now; }};
    };
    CacheState* cacheState = new CacheState; // never freed, on purpose

    BackendDouble backend;
    QTemporaryDir& cacheDir = cacheState->dir;
    QDateTime& now = cacheState->now;
    ResponseCache& cache = cacheState->cache;
    Providers providers;

    bool start() {
        if (!backend.start())
            return false;
        BackendFrame::setApiRoot(backend.apiRoot());
        SecretStore::setShared(std::make_shared<MemorySecretStore>());
        providers.get<FavoriteItemProvider>()->responseCache = &cache;
        providers.get<SearchItemProvider>()->responseCache = &cache;
        providers.get<TopPicksProvider>()->responseCache = &cache;
        signIn(BackendDouble::demoAccount());
        return true;
    }

    void signIn(const BackendDouble::User& user) {
        CustomSharedPreference preference;
        awaitTask(preference.setSPValue(QStringLiteral("userIdentity"), user.identity));
        awaitTask(preference.setSPValue(QStringLiteral("userCredential"), user.credential));
        awaitTask(preference.setSPValue(QStringLiteral("userID"), QString::number(user.id)));
    }

    void forget(const QString& key) {
        CustomSharedPreference preference;
        awaitTask(preference.removeKey(key));
        QCoreApplication::processEvents();
    }

    bool cacheHolds(const QString& key) const { return QFile::exists(cache.pathFor(key)); }

    QString identity() const { return BackendDouble::demoAccount().identity; }
    QString credential() const { return BackendDouble::demoAccount().credential; }
    KeyPair keys() const { return KeyPair{.identity = identity(), .credential = credential()}; }
    QString userId() const { return QString::number(BackendDouble::demoAccount().id); }
    // A request body kept under tests/data/services/, as the compact text that requests send.
    static QByteArray requestBody(const QString& name) {
        return QByteArray::fromStdString(TestData::json(QStringLiteral("services/") + name).dump());
    }

    // The query every keyed request starts with.
    QString keyPair() const {
        return QStringLiteral("key_identity=") + identity() + QStringLiteral("&key_credential=") +
               credential();
    }
};
