// The host program on Linux: the engine is a QApplication, the platform is Qt.
#include "HostEntry.h"
#include "engine/QtEngineLibrary.h"
#include "platform/LinuxPlatform.h"

#include <QApplication>
#include <QFontDatabase>
#include <QThreadPool>
#include <QTimer>

#include <fontconfig/fontconfig.h>

#include <future>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // Reading the system's font configuration takes several milliseconds, and the first text drawn
    // needs it. It starts before anything else, in the background, and is mostly done once the
    // application object exists; Qt's font database then only lists the fonts.
    const std::shared_future<void> fontConfiguration =
        std::async(std::launch::async, [] { FcInit(); }).share();
    // The command line as the process received it, before Qt takes its own options out.
    const std::vector<std::string> commandLine(argv, argv + argc);
    QApplication application(argc, argv);
    // The font list is made in the background too, while the window is created and the application
    // library loads: the first text drawn waits only for what is left of it.
    QThreadPool::globalInstance()->start([fontConfiguration] {
        fontConfiguration.wait();
        QFontDatabase::families();
    });
    host::LinuxPlatform platform(commandLine);
    host::QtEngineLibrary engineLibrary;

    // For automated runs: closes the main window the given milliseconds after its first frame, as
    // the user would.
    bool autoCloseSet = false;
    const int autoCloseMs = qEnvironmentVariableIntValue("TDL_HOST_AUTOCLOSE_MS", &autoCloseSet);
    if (autoCloseSet && autoCloseMs >= 0)
        engineLibrary.setFirstFrameObserver([&platform, autoCloseMs] {
            QTimer::singleShot(autoCloseMs, &platform, [&platform] { platform.CloseTopLevelWindows(); });
        });

    const int exitCode = host::RunHost(platform, engineLibrary);
    // Background work (the font configuration, pictures being read) ends before the font database
    // goes with the application object, also when the start failed at once.
    QThreadPool::globalInstance()->waitForDone();
    return exitCode;
}
