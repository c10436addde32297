/*
 * Holds the process-wide store, made on first use: in memory under QStandardPaths test mode,
 * otherwise the keychain store.
 */
#include "SecretStore.h"

#include "KeychainSecretStore.h"
#include "MemorySecretStore.h"
#include "SessionKeyPair.h"

#include <QStandardPaths>

namespace {
std::shared_ptr<SecretStore>& sharedSlot() {
    static std::shared_ptr<SecretStore> store;
    return store;
}
} // namespace

std::shared_ptr<SecretStore> SecretStore::shared() {
    auto& store = sharedSlot();
    if (!store) {
        if (QStandardPaths::isTestModeEnabled())
            store = std::make_shared<MemorySecretStore>();
        else
            store = std::make_shared<KeychainSecretStore>();
    }
    return store;
}

void SecretStore::setShared(std::shared_ptr<SecretStore> store) {
    // Null makes the next shared() call create a default store afresh.
    sharedSlot() = std::move(store);
    SessionKeyPair::clear(); // the credential kept came from the store replaced
}
