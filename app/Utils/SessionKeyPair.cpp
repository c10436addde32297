#include "SessionKeyPair.h"

#include "CustomSharedPreference.h"

namespace {
struct KeptPair {
    std::optional<std::optional<QString>> identity; // outer: read or not; inner: as stored
    std::optional<std::optional<QString>> credential;
    std::optional<std::optional<QString>> userId;
    quint64 generation = 0; // a read that a change overtook keeps nothing
    quint64 session = 0;    // moved by a sign-in and a sign-out only
};

KeptPair& keptPair() {
    static KeptPair state;
    return state;
}

// The part as the session current when the read ends has it: a read that a change overtook
// (a sign-out or a sign-in meanwhile) keeps nothing and reads again, so that a request never goes
// out with the keys of a session that has ended while it counts as one of the next.
QCoro::Task<std::optional<QString>> readPart(QString key,
                                             std::optional<std::optional<QString>> KeptPair::*slot) {
    for (;;) {
        if ((keptPair().*slot).has_value()) {
            // A copy: co_return moves from any non-const lvalue it is given, the kept value included.
            std::optional<QString> copy = *(keptPair().*slot);
            co_return copy;
        }
        const quint64 generation = keptPair().generation;
        CustomSharedPreference preference;
        std::optional<QString> value = co_await preference.getSPValue(key);
        if (keptPair().generation == generation) {
            keptPair().*slot = value;
            co_return value;
        }
    }
}
} // namespace

QString SessionKeyPair::Stored::missingKey() const {
    if (!identity)
        return CustomSharedPreference::identityKey;
    if (!credential)
        return CustomSharedPreference::credentialKey;
    return {};
}

QCoro::Task<std::optional<QString>> SessionKeyPair::identity() {
    co_return co_await readPart(CustomSharedPreference::identityKey, &KeptPair::identity);
}

QCoro::Task<SessionKeyPair::Stored> SessionKeyPair::stored() {
    // Both parts of one session.
    for (;;) {
        const quint64 generation = keptPair().generation;
        Stored result;
        result.identity = co_await readPart(CustomSharedPreference::identityKey, &KeptPair::identity);
        result.credential = co_await readPart(CustomSharedPreference::credentialKey, &KeptPair::credential);
        if (keptPair().generation == generation)
            co_return result;
    }
}

QCoro::Task<KeyPair> SessionKeyPair::pair() {
    const Stored kept = co_await stored();
    co_return kept.pair();
}

QCoro::Task<std::optional<QString>> SessionKeyPair::userId() {
    co_return co_await readPart(CustomSharedPreference::userIdKey, &KeptPair::userId);
}

void SessionKeyPair::set(const KeyPair& pair, const QString& userId) {
    KeptPair& state = keptPair();
    ++state.generation;
    ++state.session;
    state.identity = std::optional<QString>(pair.identity);
    state.credential = std::optional<QString>(pair.credential);
    state.userId = std::optional<QString>(userId);
}

quint64 SessionKeyPair::session() {
    return keptPair().session;
}

void SessionKeyPair::end() {
    KeptPair& state = keptPair();
    ++state.generation;
    ++state.session;
    // Known to be absent: a road that starts while the sign-out removes the stored parts must not
    // read them from the preferences and go out with the keys of the user who leaves.
    state.identity = std::optional<QString>();
    state.credential = std::optional<QString>();
    state.userId = std::optional<QString>();
}

void SessionKeyPair::clear() {
    KeptPair& state = keptPair();
    ++state.generation;
    state.identity.reset();
    state.credential.reset();
    state.userId.reset();
}
