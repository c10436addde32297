#pragma once

#include "KeyPair.h"

#include <QCoroTask>
#include <QString>

#include <optional>

// The signed-in session's key pair and user id, read from the preferences once when the session
// starts and kept until it changes: signing in sets them, signing out ends them, and any write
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

    // The pair and user id just signed in with (and stored); a new session begins.
    static void set(const KeyPair& pair, const QString& userId);
    // The sign-out's first move, before anything it awaits: the session ends for every road under
    // way, and until a part is written again (its removal, a sign-in) no read answers the pair or
    // the user id of the user who leaves.
    static void end();
    // Forgets the kept pair and user id; the next read goes to the store. The session goes on.
    static void clear();

    // Moves on when a session begins or ends (a sign-in, a sign-out): an answer to a request that
    // started under an earlier value belongs to a session that has ended. A write of a part in the
    // middle of a session does not move it.
    static quint64 session();
};
