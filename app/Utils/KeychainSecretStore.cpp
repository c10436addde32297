#include "KeychainSecretStore.h"

#include "AppIdentity.h"
#include "Logging.h"

#include <QCoroSignal>
#include <qt6keychain/keychain.h>

KeychainSecretStore::KeychainSecretStore(QString service, std::chrono::milliseconds timeout)
    : m_service(service.isEmpty() ? AppIdentity::productName() : std::move(service)), m_timeout(timeout) {}

QCoro::Task<KeychainSecretStore::Outcome> KeychainSecretStore::run(QKeychain::Job* job) {
    // Never write the secret to a plain file when the keychain is missing.
    job->setInsecureFallback(false);
    // The job is deleted here, once it has answered: the answer may come from another thread,
    // and a deletion queued before it would drop it.
    job->setAutoDelete(false);
    // Listen before starting, so that an answer given at once is not missed.
    auto answer = qCoro(job, &QKeychain::Job::finished, m_timeout);
    job->start();
    const auto finished = co_await answer;
    if (!finished) {
        // No answer in time: let the job end on its own and go.
        QObject::connect(job, &QKeychain::Job::finished, job, &QObject::deleteLater);
        co_return Outcome::Unavailable;
    }
    job->deleteLater();
    switch (job->error()) {
    case QKeychain::NoError:
        co_return Outcome::Done;
    case QKeychain::EntryNotFound:
        co_return Outcome::NotFound;
    default:
        co_return Outcome::Unavailable;
    }
}

void KeychainSecretStore::fallBack(const char* operation) {
    if (m_available)
        qCDebug(lcShell) << "No keychain service answered (" << operation
                         << "): the key credential is kept in memory for this run only";
    m_available = false;
}

QCoro::Task<std::optional<QString>> KeychainSecretStore::read(QString key) {
    if (m_available) {
        auto* job = new QKeychain::ReadPasswordJob(m_service);
        job->setKey(key);
        const Outcome outcome = co_await run(job);
        if (outcome == Outcome::Done)
            co_return job->textData();
        if (outcome == Outcome::NotFound)
            co_return m_memory.value(key);
        fallBack("read");
    }
    co_return m_memory.value(key);
}

QCoro::Task<bool> KeychainSecretStore::write(QString key, QString secret) {
    // The run's copy serves reads should the keychain stop answering later on.
    m_memory.insert(key, secret);
    if (m_available) {
        auto* job = new QKeychain::WritePasswordJob(m_service);
        job->setKey(key);
        job->setTextData(secret);
        if (co_await run(job) == Outcome::Done)
            co_return true;
        fallBack("write");
    }
    co_return true;
}

QCoro::Task<> KeychainSecretStore::remove(QString key) {
    m_memory.erase(key);
    if (m_available) {
        auto* job = new QKeychain::DeletePasswordJob(m_service);
        job->setKey(key);
        if (co_await run(job) == Outcome::Unavailable)
            fallBack("remove");
    }
}
