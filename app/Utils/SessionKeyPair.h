#pragma once

#include "KeyPair.h"

#include <QCoroTask>
#include <QString>

#include <optional>

// The signed-in session's key pair and user id, read from the preferences once when the session
// starts and kept until it changes: signing in sets them, signing out clears them, and any write
// of one of them to the preferences drops them so that the next read goes to the store again. The
// holders read them here and hand them to the services; the services never read the preferences.
class SessionKeyPair {
public:
    // Each part as stored; nothing for a part never written.
    struct Stored {
        std::optional<QString> identity;
        std::optional<QString> credential;

        // Missing parts are empty.
        KeyPair pair() const {
            return KeyPair{.identity = identity.value_or(QString()),
                           .credential = credential.value_or(QString())};
        }
        // The preference key of the first part never written; empty when both are there.
        QString missingKey() const;
    };

    // The identity alone (the credential sits in the keychain, which it does not touch).
    // A failed read of the store throws and is not kept.
    static QCoro::Task<std::optional<QString>> identity();
    // Both parts.
    static QCoro::Task<Stored> stored();
    // Both parts, a missing one empty.
    static QCoro::Task<KeyPair> pair();
    // The signed-in user's id as stored; nothing when never written.
    static QCoro::Task<std::optional<QString>> userId();

    // The pair and user id just signed in with (and stored).
    static void set(const KeyPair& pair, const QString& userId);
    // Forgets the kept pair and user id; the next read goes to the store.
    static void clear();

    // Moves on whenever the session changes (a sign-in, a sign-out, a write of a part): an answer
    // to a request that started under an earlier value belongs to a session that has ended.
    static quint64 session();
};
