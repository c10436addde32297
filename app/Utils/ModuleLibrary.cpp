#include "ModuleLibrary.h"

#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QMutex>
#include <QMutexLocker>
#include <QtDebug>

#include <dlfcn.h>

namespace {
QString containingFile() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&containingFile), &info) && info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath();
    return {};
}

struct LoadedModules {
    QMutex mutex;
    QHash<QString, QLibrary*> libraries;
    QHash<QString, QString> filesForTests;
};

LoadedModules& loadedModules() {
    static LoadedModules modules;
    return modules;
}
} // namespace

QString ModuleLibrary::directory() {
    const QFileInfo file(containingFile());
    const QString beside = file.absolutePath() + QStringLiteral("/modules");
#ifdef TDL_BUILD_MODULES_DIR
    // Only a program of the build looks in the build's folder; the application library never does.
    if (file.fileName() != QLatin1String("app.so") && !QFileInfo::exists(beside))
        return QStringLiteral(TDL_BUILD_MODULES_DIR);
#endif
    return beside;
}

void ModuleLibrary::setFileForTests(const char* name, const QString& file) {
    LoadedModules& modules = loadedModules();
    QMutexLocker lock(&modules.mutex);
    const QString key = QString::fromLatin1(name);
    if (file.isEmpty())
        modules.filesForTests.remove(key);
    else
        modules.filesForTests.insert(key, file);
    // Deleting a QLibrary does not unload it: the next request only loads from the new file.
    delete modules.libraries.take(key);
}

void* ModuleLibrary::entry(const char* name, const char* symbol) {
    LoadedModules& modules = loadedModules();
    QMutexLocker lock(&modules.mutex);
    const QString key = QString::fromLatin1(name);
    QLibrary*& library = modules.libraries[key];
    if (!library)
        library = new QLibrary(modules.filesForTests.value(key, directory() + QStringLiteral("/tdl_") + key +
                                                                    QStringLiteral(".so")));
    if (!library->isLoaded()) {
        if (!library->load()) {
            qWarning().noquote() << "The module" << key << "could not be loaded:" << library->errorString();
            return nullptr;
        }
    }
    void* found = reinterpret_cast<void*>(library->resolve(symbol));
    if (!found)
        qWarning().noquote() << "The module" << key << "has no entry" << symbol;
    return found;
}
