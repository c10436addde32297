/*
 * Runs one QtKeychain job per call to read, write or delete a secret under a service and key, and
 * reports through the caller's callback. The job deletes itself once done, and its finished signal
 * maps QtKeychain's error codes to three outcomes, with text only for a successful read.
 */
#include "QtKeychainBackend.h"

#include <qt6keychain/keychain.h>

void QtKeychainBackend::start(Operation operation, const QString& service, const QString& key,
                              const QString& secret, Finished finished) {
    QKeychain::Job* job = nullptr;
    switch (operation) {
    case Operation::Read:
        job = new QKeychain::ReadPasswordJob(service);
        break;
    case Operation::Write: {
        auto* write = new QKeychain::WritePasswordJob(service);
        write->setTextData(secret);
        job = write;
        break;
    }
    case Operation::Remove:
        job = new QKeychain::DeletePasswordJob(service);
        break;
    }
    job->setKey(key);
    // Never write the secret to a plain file when the keychain is missing.
    job->setInsecureFallback(false);
    job->setAutoDelete(true);
    // The job is also the connection's context, so the lambda and the callback it holds go with
    // the job.
    QObject::connect(job, &QKeychain::Job::finished, job,
                     [finished = std::move(finished)](QKeychain::Job* done) {
                         switch (done->error()) {
                         case QKeychain::NoError: {
                             // Only a read job yields text; for a write or a delete the cast gives
                             // null and an empty string is passed.
                             const auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(done);
                             finished(Outcome::Done, read ? read->textData() : QString());
                             break;
                         }
                         case QKeychain::EntryNotFound:
                             finished(Outcome::NotFound, QString());
                             break;
                         // Every other error code counts as Unavailable.
                         default:
                             finished(Outcome::Unavailable, QString());
                             break;
                         }
                     });
    job->start();
}

extern "C" __attribute__((visibility("default"))) KeychainBackend* tdl_keychain_backend() {
    // One stateless backend made on first call and shared by every caller for the rest of the
    // process.
    static QtKeychainBackend backend;
    return &backend;
}

TDL_MODULE_INTERFACE_VERSION(kKeychainInterfaceVersion)
