#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>

// The one way the application reads and writes its per-user preferences. Holds nothing: create
// one wherever needed; every operation opens the shared store afresh. The preferences live in an
// INI file in "<config>/<company>/<product>/" (names from the host's version block, HostBridge); the key
// credential
// ("userCredential") never goes there but to SecretStore::shared() (the desktop keychain).
//
// Operations are awaitable on the UI thread: `auto v = co_await pref.getSPValue("userID");`.
// They start at once, so a caller that does not await still gets the write done.
class CustomSharedPreference {
public:
    static inline const QString themeKey = QStringLiteral("themeValue");
    static inline const QString identityKey = QStringLiteral("userIdentity");
    static inline const QString credentialKey = QStringLiteral("userCredential");
    static inline const QString userIdKey = QStringLiteral("userID");
    static inline const QString favoriteIdsKey = QStringLiteral("favorite_item_ids");

    // The text under the key, or nothing when the key was never written (an empty text
    // stored is returned as an empty, non-null QString).
    QCoro::Task<std::optional<QString>> getSPValue(QString key);
    // Stores the text; true once the store has taken it.
    QCoro::Task<bool> setSPValue(QString key, QString value);
    // Starts the removal of the key and completes without waiting for the store.
    QCoro::Task<> removeKey(QString key);
    // Removes the key and completes once the store (the keychain for the credential) has written
    // the removal; false when it could not.
    QCoro::Task<bool> removeKeyNow(QString key);

    // "themeValue": true = dark; nothing when absent.
    QCoro::Task<std::optional<bool>> getTheme();
    QCoro::Task<bool> setDarkTheme(bool value);

    // A list of texts (e.g. "favorite_item_ids"); nothing when absent.
    QCoro::Task<std::optional<QStringList>> getStringList(QString key);
    QCoro::Task<bool> setStringList(QString key, QStringList values);

    // The preference file (for diagnostics and tests).
    static QString filePath();
};
