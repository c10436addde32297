// The exported entry of the application library, called by the host's engine.
#include "AppMain.h"
#include "TdlAbi.h"

#include <QDebug>
#include <QWidget>

#include <exception>

extern "C" __attribute__((visibility("default"))) int tdl_app_main(int, const char* const*,
                                                                   void* engineView) {
    // The arguments are not used. A failure of the start must not cross into the host as an
    // exception: it ends the start with a non-zero result.
    try {
        AppMain::main(static_cast<QWidget*>(engineView));
        return 0;
    } catch (const std::exception& error) {
        qCritical("The application could not start: %s", error.what());
    }
    return 1;
}
