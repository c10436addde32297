#pragma once

#include <QString>

class QWidget;

// Screens of the named-route table built by name, for the shell's own moves that replace a route
// with a new screen (the route then carries no name, as a route made for one screen does).
class ShellRoutes {
public:
    static QWidget* build(const QString& routeName);
    // Replaces the route that holds context, in its navigator, with the named screen, when that
    // route is still the navigator's top one.
    static void replaceWith(QWidget* context, const QString& routeName);
    static void replaceWith(QWidget* context, QWidget* screen);
};
