#include "TabRootReload.h"

#include "Desktop/Shell/SplashScreenDesktop.h"
#include "FullVisibilityWatcher.h"
#include "Providers/ConnectivityProvider.h"
#include "Providers/Providers.h"
#include "Routes/Navigator.h"
#include "Screens/Shell/LoadingScreen.h"
#include "Services/LoadingServices.h"
#include "Utils/Logging.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {
int& waitOverride() {
    static int ms = 0;
    return ms;
}

bool needsReload(QWidget* root) {
    Providers* providers = Providers::of(root);
    if (!providers)
        return false;
    // Read without listening.
    if (!providers->get<ConnectivityProvider>()->isOnline())
        return false;
    const auto& loaded = LoadingServices::current().recommendationsLoaded;
    return !(loaded && loaded(root));
}

void replaceRootTop(QWidget* root, QWidget* screen) {
    Navigator* navigator = Navigator::of(root, true);
    if (!navigator) {
        delete screen;
        return;
    }
    qCDebug(lcShell) << "tab root visible online without recommendations: starting again";
    navigator->pushReplacement(screen, {});
}
} // namespace

void TabRootReload::setWaitForTesting(int ms) {
    waitOverride() = ms;
}

void TabRootReload::install(QWidget* tabRoot, Layout layout) {
    auto* watcher = new FullVisibilityWatcher(tabRoot);
    QObject::connect(watcher, &FullVisibilityWatcher::becameFullyVisible, tabRoot, [tabRoot, layout] {
        if (!needsReload(tabRoot))
            return;
        if (layout == Layout::Compact) {
            replaceRootTop(tabRoot, new LoadingScreen());
            return;
        }
        QPointer<QWidget> root(tabRoot);
        QTimer::singleShot(waitOverride() > 0 ? waitOverride() : desktopWaitMs, tabRoot, [root] {
            if (root)
                replaceRootTop(root, new SplashScreenDesktop());
        });
    });
}
