#include "ModuleLibrary.h"

#include "Modules/ModuleInterface.h"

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

// Every module asked for so far, by name. Workers load modules too: only under the lock.
struct LoadedModules {
    QMutex mutex;
    QHash<QString, QLibrary*> libraries;
};

LoadedModules& loadedModules() {
    static LoadedModules modules;
    return modules;
}

QString moduleFile(const QString& name) {
    return ModuleLibrary::directory() + QStringLiteral("/tdl_") + name + QStringLiteral(".so");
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

void* ModuleLibrary::entry(const char* name, const char* symbol, int interfaceVersion) {
    LoadedModules& modules = loadedModules();
    QMutexLocker lock(&modules.mutex);
    const QString key = QString::fromLatin1(name);
    QLibrary*& library = modules.libraries[key];
    if (!library)
        library = new QLibrary(moduleFile(key));
    if (!library->isLoaded()) {
        if (!library->load()) {
            qWarning().noquote() << "The module" << key << "could not be loaded:" << library->errorString();
            return nullptr;
        }
    }
    // A module of another build may lay out its objects otherwise: none of its code is called.
    const auto version = reinterpret_cast<ModuleInterfaceVersion>(library->resolve(kModuleInterfaceVersion));
    if (!version || version() != interfaceVersion) {
        qWarning().noquote() << "The module" << key
                             << "could not be loaded: it was built with another version of its interface";
        return nullptr;
    }
    void* found = reinterpret_cast<void*>(library->resolve(symbol));
    if (!found)
        qWarning().noquote() << "The module" << key << "has no entry" << symbol;
    return found;
}

void ModuleLibrary::setFileForTesting(const char* name, const QString& file) {
    LoadedModules& modules = loadedModules();
    QMutexLocker lock(&modules.mutex);
    const QString key = QString::fromLatin1(name);
    // Deleting the QLibrary leaves its library loaded: objects made by it may still be alive.
    delete modules.libraries.take(key);
    modules.libraries.insert(key, new QLibrary(file.isEmpty() ? moduleFile(key) : file));
}
