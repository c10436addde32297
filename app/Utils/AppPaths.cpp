#include "AppPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <dlfcn.h>

namespace {
QString& overrideDir() {
    static QString dir;
    return dir;
}

QString libraryDir() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&libraryDir), &info) && info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
    return {};
}
} // namespace

void AppPaths::setDataDirForTesting(const QString& dir) {
    overrideDir() = dir;
}

QString AppPaths::dataDir() {
    if (!overrideDir().isEmpty())
        return overrideDir();
    const QString dir = libraryDir();
    if (QFileInfo::exists(dir + QStringLiteral("/assets")))
        return dir;
#ifdef TDL_SOURCE_ASSETS_PARENT
    // Linked statically (tests, tools): the source tree's assets.
    return QStringLiteral(TDL_SOURCE_ASSETS_PARENT);
#else
    return dir;
#endif
}

QString AppPaths::assetsDir() {
    return dataDir() + QStringLiteral("/assets");
}

QString AppPaths::asset(const QString& assetPath) {
    QString relative = assetPath;
    if (relative.startsWith(QLatin1String("assets/")))
        relative = relative.mid(7);
    return QDir(assetsDir()).filePath(relative);
}

QString AppPaths::exportsDir() {
    const QString root = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    return root.isEmpty() ? QString() : root + QStringLiteral("/exports");
}
