#pragma once

#include <QString>

class QWidget;

// Tells the user the outcome of an action that has no screen of its own: a short text over
// whatever is on screen, taken away by itself after 3 s. Returns at once; callers pass the
// text already in the language they chose. Without a widget application (command-line tools,
// tests without a GUI) the text only reaches the debug log. The text goes through the notice
// channel, so the toasts of the screens and of the state holders take one road.
class ShowToast {
public:
    static void showToast(const QString& message);
    // Places the toasts over the frame's top-level window (call once the window exists).
    static void install(QWidget* window);
};
