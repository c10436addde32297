// A stand-in for the application library: fills the engine's view, and once the window is
// ready does what the application's start-up does through the window-frame table. With
// TDL_STUB_REPORT set it then prints what it sees of the window and closes it as the user would.
#include "TdlAbiLookup.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Copied out of argv in tdl_app_main, so report can still print the arguments when it runs later
// from a timer.
std::vector<std::string> arguments;

// Prints one key=value line per fact, which tst_HostBundle looks for line by line. It ends by
// closing the window, as a user would.
void report(QWidget* view) {
    QWidget* window = view->window();
    int visibleWindows = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        visibleWindows += widget->isVisible() ? 1 : 0;
    std::printf("windows=%d\n", visibleWindows);
    std::printf("title=%s\n", qPrintable(window->windowTitle()));
    std::printf("minimum=%dx%d\n", window->minimumWidth(), window->minimumHeight());
    std::printf("maximized=%d\n", window->isMaximized() ? 1 : 0);
    std::printf("icon=%d\n", window->windowIcon().isNull() ? 0 : 1);
    // 1 only when the view covers the whole client rectangle of its top-level window.
    std::printf("fills=%d\n", view->geometry() == window->rect() ? 1 : 0);
    std::printf("argc=%d\n", int(arguments.size()));
    for (size_t i = 0; i < arguments.size(); ++i)
        std::printf("arg%d=%s\n", int(i), arguments[i].c_str());
    // Printed only when the host exports a version block; without one, these lines are missing.
    if (const TdlVersionInfo* version = tdlFindVersionInfo()) {
        std::printf("version=%s\n", version->productVersion);
        std::printf("numeric=%d.%d.%d.%d\n", version->fileVersion[0], version->fileVersion[1],
                    version->fileVersion[2], version->fileVersion[3]);
        std::printf("company=%s\n", version->companyName);
        std::printf("product=%s\n", version->productName);
        std::printf("original=%s\n", version->originalFilename);
    }
    std::fflush(stdout);
    window->close();
}

// The host calls this once its window is ready, passing back the view that was given to
// onWindowReady.
void windowReady(void* context) {
    auto* view = static_cast<QWidget*>(context);
    const TdlWindowFrameApi* api = tdlFindWindowFrameApi();
    api->setMinimumSize(1058, 668);
    api->setTitle(u"Tamsel Digital Library");
    api->maximize();
    if (qEnvironmentVariableIsSet("TDL_STUB_REPORT"))
        QTimer::singleShot(300, view, [view] { report(view); });
}

} // namespace

// Exported with default visibility so the host can find it as a dynamic symbol; tst_HostBundle
// looks this symbol up in the built library.
extern "C" __attribute__((visibility("default"))) int tdl_app_main(int argc, const char* const* argv,
                                                                   void* engineView) {
    auto* view = static_cast<QWidget*>(engineView);
    arguments.assign(argv, argv + argc);
    auto* layout = new QVBoxLayout(view);
    layout->addWidget(new QLabel(QStringLiteral("Stub application"), view));
    // Without a window-frame table, the view is still filled, but the window is neither adjusted
    // nor reported on.
    if (const TdlWindowFrameApi* api = tdlFindWindowFrameApi())
        api->onWindowReady(&windowReady, view);
    // With TDL_STUB_FAIL set, the entry returns 1, and the bundle test then expects the host to
    // exit with 1.
    return qEnvironmentVariableIsSet("TDL_STUB_FAIL") ? 1 : 0;
}
