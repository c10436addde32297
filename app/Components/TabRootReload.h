#pragma once

#include <functional>

#include <QString>

class QWidget;

// The reload rule of the tab roots: a tab root that becomes fully visible while the connection
// is up and the recommendations were never loaded sends the user through the start again, by
// replacing the top route of the root navigator (the main shell). On the desktop it waits 3 s and
// goes back to a new splash screen, unless the root was hidden or covered during the wait or the
// conditions no longer hold when it ends; in the compact layout it opens the loading screen at once.
class TabRootReload {
public:
    // The desktop rule: back to the screen of the route "splashScreenDesktop". With a name, each
    // change of the root's visibility writes a debug line ("<name> visibility working", "<name>
    // visibility not working", and "net condition is not working" when no return is due).
    static void install(QWidget* tabRoot, const QString& name = QString());
    // The compact rule: on to the screen that loadingScreen builds.
    static void install(QWidget* tabRoot, std::function<QWidget*()> loadingScreen);

    // Whether a tab root shown now must send the user through the start again.
    static bool needsReload(QWidget* tabRoot);
    // The desktop rule's step: after the wait, the root's top route becomes a new splash screen.
    static void restartAfterWait(QWidget* tabRoot);

    static constexpr int desktopWaitMs = 3000;
    // Tests shorten the wait; 0 restores it.
    static void setWaitForTesting(int ms);
};
