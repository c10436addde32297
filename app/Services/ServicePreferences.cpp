/*
 * Keeps the service preferences in one function-local QSettings shared by every call; the
 * coroutine members finish without suspending, so awaiting them completes at once. A key never
 * written reads as nullopt, while a stored empty string reads back as an empty value.
 */
#include "ServicePreferences.h"

#include "BackendError.h"

#include <QSettings>

// Until the application's preference layer is in place, the values live in the per-user settings.
namespace {
// Created on the first call and then shared by every member of ServicePreferences.
QSettings& settings() {
    static QSettings store;
    return store;
}
} // namespace

QCoro::Task<std::optional<QString>> ServicePreferences::read(QString key) {
    const QVariant value = settings().value(key);
    if (!value.isValid())
        co_return std::nullopt;
    co_return value.toString();
}

QCoro::Task<> ServicePreferences::write(QString key, QString value) {
    settings().setValue(key, value);
    co_return;
}

QCoro::Task<> ServicePreferences::remove(QString key) {
    settings().remove(key);
    co_return;
}

// Turns an absent key into a thrown BackendError of kind Preference, so the caller's request fails
// instead of running without the value.
QCoro::Task<QString> ServicePreferences::require(QString key) {
    const std::optional<QString> value = co_await read(key);
    if (!value)
        throw BackendError(BackendError::Kind::Preference, QStringLiteral("no stored value for ") + key);
    co_return *value;
}

std::optional<QStringList> ServicePreferences::readList(const QString& key) {
    const QVariant value = settings().value(key);
    if (!value.isValid())
        return std::nullopt;
    // A value stored as a single string by write converts here to a one-element list.
    return value.toStringList();
}

void ServicePreferences::writeList(const QString& key, const QStringList& values) {
    settings().setValue(key, values);
}
