/*
 * Points a test process's HOME and XDG folders at one temporary folder and switches QStandardPaths
 * to test mode. The folder is created on first use and shared by prepare and home. prepare only
 * sets environment variables, so it has to run before the application object reads them.
 */
#include "TestEnvironment.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {
// A function-local static, made on the first call, so both functions get the same folder; its
// destructor removes the folder at exit.
QTemporaryDir* homeDir() {
    // Lives for the whole test process; removed at exit.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/tdl-test-home-XXXXXX"));
    return &dir;
}
} // namespace

namespace TestEnvironment {

void prepare() {
    const QString home = homeDir()->path();
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toUtf8());
    qputenv("XDG_DATA_HOME", (home + QStringLiteral("/.local/share")).toUtf8());
    qputenv("XDG_CACHE_HOME", (home + QStringLiteral("/.cache")).toUtf8());
    qputenv("XDG_DOCUMENTS_DIR", (home + QStringLiteral("/Documents")).toUtf8());
    // A platform chosen by the caller is kept; otherwise the tests run with no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QDir().mkpath(home + QStringLiteral("/Documents"));
    QStandardPaths::setTestModeEnabled(true);
}

QString home() {
    return homeDir()->path();
}

} // namespace TestEnvironment
