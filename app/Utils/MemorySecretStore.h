#pragma once

#include "SecretStore.h"

#include <QHash>

// Keeps secrets in memory for the run only.
class MemorySecretStore : public SecretStore {
public:
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<bool> write(QString key, QString secret) override;
    QCoro::Task<> remove(QString key) override;

    // Synchronous forms, for the keychain store's fallback.
    std::optional<QString> value(const QString& key) const;
    void insert(const QString& key, const QString& secret) { m_secrets.insert(key, secret); }
    void erase(const QString& key) { m_secrets.remove(key); }

private:
    QHash<QString, QString> m_secrets;
};
