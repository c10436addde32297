/*
 * Answers secret requests from the desktop keychain by running QtKeychain jobs on the store's own
 * thread. Each result comes back to the awaiting coroutine through a shared promise, which the
 * caller watches up to the timeout. read, write and remove all go through run. A failed answer, or
 * none in time, makes fallBack switch the store to its memory map for good; write and remove keep
 * that map in step beforehand. The thread stops on destruction or at application quit, whichever
 * comes first.
 */
#include "KeychainSecretStore.h"

#include "HostBridge.h"
#include "Logging.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QFutureWatcher>
#include <QPromise>
#include <QScopeGuard>
#include <QThread>

#include <qt6keychain/keychain.h>

namespace {
using KeychainAnswer = KeychainSecretStore::Answer;
using KeychainOperation = KeychainSecretStore::Operation;
using KeychainOutcome = KeychainSecretStore::Outcome;

// Starts one job on the calling thread, never writing the secret to a plain file; `finished` is
// called there once.
void startKeychainJob(KeychainOperation operation, const QString& service, const QString& key,
                      const QString& secret, std::function<void(KeychainAnswer)> finished) {
    QKeychain::Job* job = nullptr;
    switch (operation) {
    case KeychainOperation::Read:
        job = new QKeychain::ReadPasswordJob(service);
        break;
    case KeychainOperation::Write: {
        auto* write = new QKeychain::WritePasswordJob(service);
        write->setTextData(secret);
        job = write;
        break;
    }
    case KeychainOperation::Remove:
        job = new QKeychain::DeletePasswordJob(service);
        break;
    }
    job->setKey(key);
    // Never write the secret to a plain file when the keychain is missing.
    job->setInsecureFallback(false);
    job->setAutoDelete(true);
    // Auto-delete frees the job after finished is emitted; with the job as the connection's
    // context, the lambda goes with it.
    QObject::connect(
        job, &QKeychain::Job::finished, job, [finished = std::move(finished)](QKeychain::Job* done) {
            switch (done->error()) {
            case QKeychain::NoError: {
                // Only a read job carries text, so write and delete successes answer with an empty
                // string.
                const auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(done);
                finished(KeychainAnswer{KeychainOutcome::Done, read ? read->textData() : QString()});
                break;
            }
            case QKeychain::EntryNotFound:
                finished(KeychainAnswer{KeychainOutcome::NotFound, QString()});
                break;
            default:
                finished(KeychainAnswer{KeychainOutcome::Unavailable, QString()});
                break;
            }
        });
    job->start();
}
} // namespace

void KeychainSecretStore::startJob(Operation operation, const QString& service, const QString& key,
                                   const QString& secret, std::function<void(Answer)> finished) {
    startKeychainJob(operation, service, key, secret, std::move(finished));
}

KeychainSecretStore::KeychainSecretStore(QString service, std::chrono::milliseconds timeout)
    : m_service(service.isEmpty() ? HostBridge::productName() : std::move(service)), m_timeout(timeout) {
    m_thread = new QThread();
    m_thread->setObjectName(QStringLiteral("keychain"));
    m_worker = new QObject();
    m_worker->moveToThread(m_thread);
    // The worker is deleted on its own thread once that thread's event loop ends.
    QObject::connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread->start();
    // The thread must end before the application does.
    if (auto* app = QCoreApplication::instance())
        m_quitConnection = QObject::connect(app, &QCoreApplication::aboutToQuit, [this] { stopThread(); });
}

KeychainSecretStore::~KeychainSecretStore() {
    stopThread();
}

void KeychainSecretStore::stopThread() {
    // The quit lambda captures this, so it is disconnected first. The destructor and aboutToQuit
    // may both arrive here, and the null check turns the second call into a no-op.
    QObject::disconnect(m_quitConnection);
    if (!m_thread)
        return;
    m_thread->quit();
    if (m_thread->wait(std::chrono::milliseconds(500))) {
        delete m_thread;
    } else {
        // Still held by a keychain call that does not answer: destroying a running thread would
        // abort the process, so it is left to end with the process.
        qCDebug(lcShell) << "Keychain thread still busy at exit";
    }
    // Both pointers are cleared even when the thread is left running, so later run calls answer at
    // once instead of posting to it.
    m_thread = nullptr;
    m_worker = nullptr;
}

QCoro::Task<KeychainSecretStore::Answer> KeychainSecretStore::run(Operation operation, QString key,
                                                                  QString secret) {
    // The default Answer is Unavailable, which sends callers to the memory fallback.
    if (!m_worker)
        co_return Answer{};
    // Shared with the queued lambda and the job's callback, so it stays valid if the answer
    // arrives after this coroutine has given up.
    auto promise = std::make_shared<QPromise<Answer>>();
    QFuture<Answer> future = promise->future();
    // Deleted later: its own signal resumes this coroutine, which must not destroy it meanwhile.
    auto* watcher = new QFutureWatcher<Answer>();
    const auto dropWatcher = qScopeGuard([watcher] { watcher->deleteLater(); });
    watcher->setFuture(future);
    promise->start();
    const QString service = m_service;
    QMetaObject::invokeMethod(
        m_worker,
        [promise, operation, service, key, secret] {
            startJob(operation, service, key, secret, [promise](const Answer& answer) {
                promise->addResult(answer);
                promise->finish();
            });
        },
        Qt::QueuedConnection);

    // The answer may already be in, and a wait on finished would then never resume.
    if (!future.isFinished()) {
        // With the timeout (3000 ms by default) passed and no signal, the result is empty. The
        // future is checked once more in case it finished just as the wait ended.
        const auto finished = co_await qCoro(watcher, &QFutureWatcherBase::finished, m_timeout);
        if (!finished && !future.isFinished())
            co_return Answer{}; // no answer in time
    }
    if (future.resultCount() == 0)
        co_return Answer{};
    co_return future.result();
}

void KeychainSecretStore::fallBack(const char* operation) {
    // Logs only on the first fall back, while m_available is still true.
    if (m_available)
        qCDebug(lcShell) << "No keychain service answered (" << operation
                         << "): the key credential is kept in memory for this run only";
    m_available = false;
}

QCoro::Task<std::optional<QString>> KeychainSecretStore::read(QString key) {
    if (m_available) {
        const Answer answer = co_await run(Operation::Read, key);
        if (answer.outcome == Outcome::Done)
            co_return answer.text;
        // NotFound keeps using the keychain and answers from memory, which holds anything this run
        // wrote.
        if (answer.outcome == Outcome::NotFound)
            co_return m_memory.value(key);
        fallBack("read");
    }
    co_return m_memory.value(key);
}

QCoro::Task<bool> KeychainSecretStore::write(QString key, QString secret) {
    // The run's copy serves reads should the keychain stop answering later on.
    m_memory.insert(key, secret);
    if (m_available) {
        const Answer answer = co_await run(Operation::Write, key, secret);
        if (answer.outcome == Outcome::Done)
            co_return true;
        fallBack("write");
    }
    // Success even after falling back, since the secret is held in memory for this run.
    co_return true;
}

QCoro::Task<> KeychainSecretStore::remove(QString key) {
    m_memory.erase(key);
    if (m_available) {
        const Answer answer = co_await run(Operation::Remove, key);
        // NotFound counts as removed; only Unavailable switches to memory.
        if (answer.outcome == Outcome::Unavailable)
            fallBack("remove");
    }
}
