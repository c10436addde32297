#pragma once

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

// The preference reads and writes of the services ("userIdentity", "userCredential", "userID" and
// the string list "favorite_item_ids").
class ServicePreferences {
public:
    static QCoro::Task<std::optional<QString>> read(QString key);
    static QCoro::Task<> write(QString key, QString value);
    static QCoro::Task<> remove(QString key);
    // A value that a request cannot do without: a missing one throws a BackendError naming the key.
    static QCoro::Task<QString> require(QString key);
    static std::optional<QStringList> readList(const QString& key);
    static void writeList(const QString& key, const QStringList& values);
};
