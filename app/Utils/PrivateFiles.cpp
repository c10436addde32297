/*
 * Creates folders and files that only their owner may read or write, making each missing parent
 * first; folders that already exist keep their permissions.
 */
#include "PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
constexpr QFileDevice::Permissions kUserOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kUserOnlyFolder = kUserOnly | QFileDevice::ExeOwner;
} // namespace

bool PrivateFiles::makeFolder(const QString& path) {
    const QString absolute = QDir::cleanPath(QDir(path).absolutePath());
    if (QFileInfo(absolute).isDir())
        return true;
    const QString parent = QFileInfo(absolute).path();
    // At the root the parent equals the path, which ends the climb with false.
    if (parent == absolute || !makeFolder(parent))
        return false;
    // A failed mkdir still succeeds if the folder now exists, such as when another process made it
    // meanwhile.
    return QDir().mkdir(absolute, kUserOnlyFolder) || QFileInfo(absolute).isDir();
}

bool PrivateFiles::prepareFile(const QString& path) {
    if (!makeFolder(QFileInfo(path).path()))
        return false;
    QFile file(path);
    if (file.exists())
        return file.setPermissions(kUserOnly);
    // NewOnly fails if the file appeared meanwhile; it then counts as present.
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kUserOnly) || file.exists();
}

bool PrivateFiles::emptyFolder(const QString& path) {
    const QFileInfo folder(path);
    if (!folder.exists())
        return true;
    if (folder.isSymLink() || !folder.isDir())
        return false;
    bool emptied = true;
    const QFileInfoList entries =
        QDir(path).entryInfoList(QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries)
        emptied = QFile::remove(entry.absoluteFilePath()) && emptied;
    return emptied;
}
