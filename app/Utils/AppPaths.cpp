/*
 * Resolves the data folder in order: the test override, then the loaded library's folder when it
 * holds an assets folder, then the source tree when a program defines the weak symbol, and
 * otherwise the library's folder anyway. The assets folder and each asset path are built on that
 * result.
 */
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
    // dladdr on this function's own address names the shared object that contains it, so the
    // folder is the library's, not the executable's.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&libraryDir), &info) && info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
    return {};
}
} // namespace

// The source tree's folder, defined by the programs of the build that link BuildTreeAssets.cpp;
// everywhere else, the application library included, there is none.
extern "C" __attribute__((weak)) const char* tdl_build_tree_assets_parent() {
    return nullptr;
}

void AppPaths::setDataDirForTesting(const QString& dir) {
    overrideDir() = dir;
}

QString AppPaths::dataDir() {
    if (!overrideDir().isEmpty())
        return overrideDir();
    const QString dir = libraryDir();
    if (QFileInfo::exists(dir + QStringLiteral("/assets")))
        return dir;
    if (const char* sourceTree = tdl_build_tree_assets_parent())
        return QString::fromUtf8(sourceTree);
    return dir;
}

QString AppPaths::assetsDir() {
    return dataDir() + QStringLiteral("/assets");
}

QString AppPaths::asset(const QString& assetPath) {
    QString relative = assetPath;
    // Example: "assets/images/article.png" loses its 7-character prefix and becomes
    // <assets>/images/article.png; a name without the prefix is taken as relative to the assets
    // folder already.
    if (relative.startsWith(QLatin1String("assets/")))
        relative = relative.mid(7);
    return QDir(assetsDir()).filePath(relative);
}

QString AppPaths::exportsDir() {
    const QString root = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    // Empty when Qt finds no writable location, rather than a bare "/exports".
    return root.isEmpty() ? QString() : root + QStringLiteral("/exports");
}
