/*
 * Builds the view controller for a project with its library and assets paths made absolute against
 * the executable's folder, then starts it; a failed start writes one line to standard error and
 * returns null.
 */
#include "QtEngineLibrary.h"

#include "engine/QtEngineViewController.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

namespace host {

namespace {
QString resolved(const std::u16string& path) {
    // An absolute path comes back unchanged from absoluteFilePath.
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QString::fromStdU16String(path));
}
} // namespace

std::unique_ptr<EngineViewController> QtEngineLibrary::CreateViewController(int width, int height,
                                                                            const EngineProject& project) {
    auto controller = std::make_unique<QtEngineViewController>(
        resolved(project.applicationLibraryPath), resolved(project.assetsPath), project.entryPointName,
        project.entryArguments, firstFrameObserver_);
    if (!controller->start(width, height)) {
        std::fputs("Failed to create view controller.\n", stderr);
        return nullptr;
    }
    return controller;
}

} // namespace host
