#pragma once

class QWidget;

// The reload rule of the tab roots: a tab root that becomes fully visible while the connection
// is up and the recommendations were never loaded sends the user through the start again. On the
// desktop it waits 3 s and replaces the top route of the root navigator (the main shell) with a
// new splash screen; in the compact layout it replaces it with the loading screen at once.
class TabRootReload {
public:
    enum class Layout { Desktop, Compact };

    static void install(QWidget* tabRoot, Layout layout = Layout::Desktop);

    static constexpr int desktopWaitMs = 3000;
    // Tests shorten the wait; 0 restores it.
    static void setWaitForTesting(int ms);
};
