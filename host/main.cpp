// The host program on Linux: the engine is a QApplication, the platform is Qt.
#include "HostEntry.h"
#include "engine/QtEngineLibrary.h"
#include "platform/LinuxPlatform.h"

#include <QApplication>
#include <QThreadPool>
#include <QTimer>

#include <string>
#include <vector>

int main(int argc, char** argv) {
    // The command line as the process received it, before Qt takes its own options out.
    const std::vector<std::string> commandLine(argv, argv + argc);
    // No font is read before the first frame, which draws no text: reading the font configuration
    // in the background meanwhile made that frame 3-5 ms later on two cores, even at idle priority,
    // and brought the splash's texts forward by only 1-2 ms.
    QApplication application(argc, argv);
    host::LinuxPlatform platform(commandLine);
    host::QtEngineLibrary engineLibrary;

#ifdef TDL_DEVELOPER_BUILD
    // For automated runs: closes the main window the given milliseconds after its first frame, as
    // the user would. A release build has no such hook.
    bool autoCloseSet = false;
    const int autoCloseMs = qEnvironmentVariableIntValue("TDL_HOST_AUTOCLOSE_MS", &autoCloseSet);
    if (autoCloseSet && autoCloseMs >= 0)
        engineLibrary.setFirstFrameObserver([&platform, autoCloseMs] {
            QTimer::singleShot(autoCloseMs, &platform, [&platform] { platform.CloseTopLevelWindows(); });
        });
#endif

    const int exitCode = host::RunHost(platform, engineLibrary);
    // Background work (pictures being read, the session bus's connection) ends before the
    // application object goes, also when the start failed at once.
    QThreadPool::globalInstance()->waitForDone();
    return exitCode;
}
