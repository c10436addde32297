/*
 * The coroutine forms finish at once, calling the synchronous forms on one hash.
 */
#include "MemorySecretStore.h"

std::optional<QString> MemorySecretStore::value(const QString& key) const {
    const auto it = m_secrets.constFind(key);
    // An absent key is nullopt, unlike a stored empty secret.
    if (it == m_secrets.constEnd())
        return std::nullopt;
    return *it;
}

QCoro::Task<std::optional<QString>> MemorySecretStore::read(QString key) {
    co_return value(key);
}

QCoro::Task<bool> MemorySecretStore::write(QString key, QString secret) {
    insert(key, secret);
    co_return true;
}

QCoro::Task<> MemorySecretStore::remove(QString key) {
    erase(key);
    co_return;
}
