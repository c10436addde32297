#include "CustomSharedPreference.h"

#include "HostBridge.h"
#include "Logging.h"
#include "PrivateFiles.h"
#include "SecretStore.h"
#include "SessionKeyPair.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace {
// A folder name may not carry a path separator, whatever the version block says.
QString folderName(QString name) {
    name.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("_");
    return name;
}

bool isSecret(const QString& key) {
    return key == CustomSharedPreference::credentialKey;
}

// A write of either part of the key pair or of the user id ends what the session kept, before the
// write (reads in flight keep nothing) and once it is done (reads meanwhile saw the old value).
struct SessionChange {
    explicit SessionChange(const QString& key)
        : touches(key == CustomSharedPreference::identityKey ||
                  key == CustomSharedPreference::credentialKey || key == CustomSharedPreference::userIdKey) {
        if (touches)
            SessionKeyPair::clear();
    }
    ~SessionChange() {
        if (touches)
            SessionKeyPair::clear();
    }
    SessionChange(const SessionChange&) = delete;
    SessionChange& operator=(const SessionChange&) = delete;
    bool touches;
};

// The store is fetched afresh for every operation; QSettings shares its cache per file.
QSettings openStore() {
    return QSettings(CustomSharedPreference::filePath(), QSettings::IniFormat);
}

bool commit(QSettings& settings) {
    // Written through a replacement file that keeps the permissions of the one it replaces.
    PrivateFiles::prepareFile(settings.fileName());
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        qCDebug(lcShell) << "Preference store could not be written:" << settings.status();
        return false;
    }
    return true;
}
} // namespace

QString CustomSharedPreference::filePath() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(base).filePath(folderName(HostBridge::companyName()) + QLatin1Char('/') +
                               folderName(HostBridge::productName()) + QStringLiteral("/preferences.ini"));
}

QCoro::Task<std::optional<QString>> CustomSharedPreference::getSPValue(QString key) {
    if (isSecret(key))
        co_return co_await SecretStore::shared()->read(key);
    QSettings settings = openStore();
    const QVariant value = settings.value(key);
    if (!value.isValid())
        co_return std::nullopt;
    QString text = value.toString();
    if (text.isNull())
        text = QLatin1String(""); // stored empty: an empty text, not nothing
    co_return text;
}

QCoro::Task<bool> CustomSharedPreference::setSPValue(QString key, QString value) {
    const SessionChange change(key);
    if (isSecret(key))
        co_return co_await SecretStore::shared()->write(key, value);
    QSettings settings = openStore();
    settings.setValue(key, value);
    co_return commit(settings);
}

QCoro::Task<> CustomSharedPreference::removeKey(QString key) {
    const SessionChange change(key);
    if (isSecret(key)) {
        // Not awaited: the keychain's confirmation is not waited for.
        [](QString k) -> QCoro::Task<> {
            const SessionChange removal(k);
            co_await SecretStore::shared()->remove(k);
        }(key);
        co_return;
    }
    QSettings settings = openStore();
    settings.remove(key);
    commit(settings);
}

QCoro::Task<bool> CustomSharedPreference::removeKeyNow(QString key) {
    const SessionChange change(key);
    if (isSecret(key)) {
        co_await SecretStore::shared()->remove(key);
        co_return !(co_await SecretStore::shared()->read(key)).has_value();
    }
    QSettings settings = openStore();
    settings.remove(key);
    co_return commit(settings);
}

QCoro::Task<std::optional<bool>> CustomSharedPreference::getTheme() {
    QSettings settings = openStore();
    const QVariant value = settings.value(themeKey);
    if (!value.isValid())
        co_return std::nullopt;
    co_return value.toBool();
}

QCoro::Task<bool> CustomSharedPreference::setDarkTheme(bool value) {
    QSettings settings = openStore();
    settings.setValue(themeKey, value);
    co_return commit(settings);
}

QCoro::Task<std::optional<QStringList>> CustomSharedPreference::getStringList(QString key) {
    QSettings settings = openStore();
    // Kept as an INI array ("key/size", "key/1/value" ...), so an empty list is not absent.
    if (!settings.contains(key + QStringLiteral("/size")))
        co_return std::nullopt;
    QStringList list;
    const int size = settings.beginReadArray(key);
    for (int i = 0; i < size; ++i) {
        settings.setArrayIndex(i);
        list.append(settings.value(QStringLiteral("value")).toString());
    }
    settings.endArray();
    co_return list;
}

QCoro::Task<bool> CustomSharedPreference::setStringList(QString key, QStringList values) {
    QSettings settings = openStore();
    settings.remove(key);
    settings.beginWriteArray(key, int(values.size()));
    for (int i = 0; i < values.size(); ++i) {
        settings.setArrayIndex(i);
        settings.setValue(QStringLiteral("value"), values.at(i));
    }
    settings.endArray();
    co_return commit(settings);
}
