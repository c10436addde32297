#pragma once

#include "MemorySecretStore.h"

#include <chrono>

namespace QKeychain {
class Job;
}

// Secrets in the desktop's credential store (Secret Service / KWallet, Windows Credential
// Manager, macOS Keychain) through QtKeychain, under the service named by the product. Where no
// keychain service answers (an error or no answer within the timeout), the secret is kept in
// memory for the rest of the run only: the user signs in again next time.
class KeychainSecretStore : public SecretStore {
public:
    explicit KeychainSecretStore(QString service = {},
                                 std::chrono::milliseconds timeout = std::chrono::milliseconds(3000));

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<bool> write(QString key, QString secret) override;
    QCoro::Task<> remove(QString key) override;

    // False once the keychain failed to answer; the memory fallback then serves the run.
    bool keychainAvailable() const { return m_available; }

private:
    enum class Outcome { Done, NotFound, Unavailable };
    QCoro::Task<Outcome> run(QKeychain::Job* job);
    void fallBack(const char* operation);

    QString m_service;
    std::chrono::milliseconds m_timeout;
    bool m_available = true;
    MemorySecretStore m_memory;
};
