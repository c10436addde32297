/*
 * Sends a tab root back through the start when it becomes fully visible while online and without
 * recommendations. Each rule hangs a FullVisibilityWatcher on the root and calls needsReload when
 * the root becomes fully visible. The desktop rule starts a single-shot wait at that moment and
 * stops the wait when the root stops being fully visible. When the wait ends it checks visibility
 * and needsReload again before replacing the root navigator's top route with a splash screen. The
 * compact rule replaces the route at once with the screen its builder makes.
 */
#include "TabRootReload.h"

#include "FullVisibilityWatcher.h"
#include "Providers/ConnectivityProvider.h"
#include "Providers/LoadingSteps.h"
#include "Providers/Providers.h"
#include "Shared/Navigator.h"
#include "Shared/RouteNames.h"
#include "Utils/Logging.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {
// Shared by the desktop wait and restartAfterWait. Only a positive value replaces desktopWaitMs; 0
// or a negative value keeps the 3000 ms default.
int& waitOverride() {
    static int ms = 0;
    return ms;
}

} // namespace

// No Providers above the root, or no connection, means no reload.
bool TabRootReload::needsReload(QWidget* root) {
    Providers* providers = Providers::of(root);
    if (!providers)
        return false;
    // Read without listening.
    if (!providers->get<ConnectivityProvider>()->isOnline())
        return false;
    const auto& loaded = LoadingSteps::current().recommendationsLoaded;
    // An unset recommendationsLoaded check counts as "never loaded", so a reload is due.
    return !(loaded && loaded(*providers));
}

namespace {

// Replaces the root navigator's top route with a new route to the screen that next builds.
void replaceRootTop(QWidget* tabRoot, const std::function<QWidget*(Navigator& root)>& next) {
    Navigator* navigator = Navigator::of(tabRoot, true);
    // Without a navigator the rule does nothing.
    if (!navigator)
        return;
    qCDebug(lcShell) << "tab root visible online without recommendations: starting again";
    navigator->pushReplacement(next(*navigator), {});
}

void backToSplash(QWidget* tabRoot) {
    replaceRootTop(
        tabRoot, [](Navigator& navigator) { return navigator.buildScreen(RouteNames::splashScreenDesktop); });
}

FullVisibilityWatcher* watch(QWidget* tabRoot, std::function<void()> reload) {
    auto* watcher = new FullVisibilityWatcher(tabRoot);
    // The watcher and the connection both have the root as parent or context, so they end with it.
    // Conditions are checked at the moment of visibility, not when the rule is installed.
    QObject::connect(watcher, &FullVisibilityWatcher::becameFullyVisible, tabRoot,
                     [tabRoot, reload = std::move(reload)] {
                         if (TabRootReload::needsReload(tabRoot))
                             reload();
                     });
    return watcher;
}
} // namespace

void TabRootReload::setWaitForTesting(int ms) {
    waitOverride() = ms;
}

void TabRootReload::restartAfterWait(QWidget* tabRoot) {
    // The timer takes the root as context, and the pointer is checked again before the root is
    // used.
    QPointer<QWidget> root(tabRoot);
    QTimer::singleShot(waitOverride() > 0 ? waitOverride() : desktopWaitMs, tabRoot, [root] {
        if (root)
            backToSplash(root);
    });
}

void TabRootReload::install(QWidget* tabRoot, const QString& name) {
    // The wait belongs to the tab root: it goes with it, stops when the root is hidden or
    // covered, and the conditions are checked again when it ends.
    auto* wait = new QTimer(tabRoot);
    wait->setObjectName(QStringLiteral("tabRootReloadWait"));
    wait->setSingleShot(true);
    // The wait may outlast a change of visibility or connection, so both conditions are checked
    // again here.
    QObject::connect(wait, &QTimer::timeout, tabRoot, [tabRoot] {
        if (FullVisibilityWatcher::isFullyVisible(tabRoot) && needsReload(tabRoot))
            backToSplash(tabRoot);
    });
    if (!name.isEmpty()) {
        // Before the rule's own connection, so that the lines come in the order of its steps.
        auto* lines = new FullVisibilityWatcher(tabRoot);
        QObject::connect(lines, &FullVisibilityWatcher::becameFullyVisible, tabRoot, [tabRoot, name] {
            qCDebug(lcShell).noquote() << name + QStringLiteral(" visibility working");
            if (!needsReload(tabRoot))
                qCDebug(lcShell).noquote() << "net condition is not working";
        });
        QObject::connect(lines, &FullVisibilityWatcher::stoppedBeingFullyVisible, tabRoot, [name] {
            qCDebug(lcShell).noquote() << name + QStringLiteral(" visibility not working");
        });
    }
    FullVisibilityWatcher* watcher =
        watch(tabRoot, [wait] { wait->start(waitOverride() > 0 ? waitOverride() : desktopWaitMs); });
    QObject::connect(watcher, &FullVisibilityWatcher::stoppedBeingFullyVisible, wait, &QTimer::stop);
}

void TabRootReload::install(QWidget* tabRoot, std::function<QWidget*()> loadingScreen) {
    watch(tabRoot, [tabRoot, loadingScreen = std::move(loadingScreen)] {
        // The inner lambda holds loadingScreen by reference. That is sound because replaceRootTop
        // calls it before returning.
        replaceRootTop(tabRoot, [&loadingScreen](Navigator&) { return loadingScreen(); });
    });
}
