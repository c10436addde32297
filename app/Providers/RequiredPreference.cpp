/*
 * Reads stored session values that a request cannot do without, and turns an absent one into a
 * thrown BackendError of kind Preference. Callers therefore get either a value or an exception.
 * The message names the missing key, not any value.
 */
#include "RequiredPreference.h"

#include "Services/BackendError.h"
#include "Utils/CustomSharedPreference.h"
#include "Utils/SessionKeyPair.h"

namespace {
BackendError missingValue(const QString& key) {
    return BackendError(BackendError::Kind::Preference, QStringLiteral("no stored value for ") + key);
}
} // namespace

QCoro::Task<QString> RequiredPreference::userId() {
    const std::optional<QString> value = co_await SessionKeyPair::userId();
    if (!value)
        throw missingValue(CustomSharedPreference::userIdKey);
    co_return *value;
}

QCoro::Task<KeyPair> RequiredPreference::keyPair() {
    const SessionKeyPair::Stored stored = co_await SessionKeyPair::stored();
    // An empty key means every part of the pair was stored.
    const QString key = stored.missingKey();
    if (!key.isEmpty())
        throw missingValue(key);
    co_return stored.pair();
}
