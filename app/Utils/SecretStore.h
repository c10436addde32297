#pragma once

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

// Where secrets (the key credential of the user's API key pair) are kept, apart from the plain
// preference file. Every operation completes on the UI thread.
class SecretStore {
public:
    virtual ~SecretStore() = default;

    // The secret stored under the key, or nothing when none is stored.
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    // Stores the secret; true once it is kept (in the store or, failing that, for the run).
    virtual QCoro::Task<bool> write(QString key, QString secret) = 0;
    virtual QCoro::Task<> remove(QString key) = 0;

    // The store of the run. By default the desktop credential store (falling back to memory);
    // in QStandardPaths test mode an in-memory store, so tests never reach a real keychain.
    static std::shared_ptr<SecretStore> shared();
    // Replaces the store of the run (tests, or a frame that wants another one); null restores
    // the default.
    static void setShared(std::shared_ptr<SecretStore> store);
};
