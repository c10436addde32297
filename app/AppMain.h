#pragma once

class QWidget;
class MyApp;

// The entry of the application code: prepares the platform services in a fixed order, then
// starts the frame inside the engine's view. Nothing here is caught: a failure stops the start.
class AppMain {
public:
    static MyApp* main(QWidget* engineView);
    // The window-ready duties: minimum size, title, maximised.
    static void onWindowReady();
};
