#pragma once

#include "MemorySecretStore.h"

#include <QMetaObject>

#include <chrono>
#include <functional>

class QThread;

// Secrets in the desktop's credential store (Secret Service / KWallet, Windows Credential
// Manager, macOS Keychain) through QtKeychain, under the service named by the product. The
// keychain is spoken to from a thread of its own, since a session bus that does not answer can
// hold its calls for many seconds; the UI thread only waits for the answer up to the timeout.
// Where no keychain service answers (an error or no answer in time), secrets are kept in memory
// for the rest of the run only: the user signs in again next time.
class KeychainSecretStore : public SecretStore {
public:
    explicit KeychainSecretStore(QString service = {},
                                 std::chrono::milliseconds timeout = std::chrono::milliseconds(3000));
    ~KeychainSecretStore() override;
    KeychainSecretStore(const KeychainSecretStore&) = delete;
    KeychainSecretStore& operator=(const KeychainSecretStore&) = delete;

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<bool> write(QString key, QString secret) override;
    QCoro::Task<> remove(QString key) override;

    // False once the keychain failed to answer; the memory fallback then serves the run.
    bool keychainAvailable() const { return m_available; }

    enum class Operation { Read, Write, Remove };
    enum class Outcome { Done, NotFound, Unavailable };
    struct Answer {
        Outcome outcome = Outcome::Unavailable;
        QString text;
    };
    // Starts one keychain job on the calling thread, never writing the secret to a plain file;
    // finished is called there exactly once, with Unavailable when no keychain service answers.
    static void startJob(Operation operation, const QString& service, const QString& key,
                         const QString& secret, std::function<void(Answer)> finished);

private:
    QCoro::Task<Answer> run(Operation operation, QString key, QString secret = {});
    void fallBack(const char* operation);
    void stopThread();

    QString m_service;
    std::chrono::milliseconds m_timeout;
    bool m_available = true;
    MemorySecretStore m_memory;
    QThread* m_thread = nullptr;
    QObject* m_worker = nullptr; // lives in m_thread; the jobs' context there
    QMetaObject::Connection m_quitConnection;
};
