#pragma once

#include <QPointer>

class Navigator;

// The one key of the root navigator: the frame sets it when it builds the root navigator.
class AppNavigationDesktop {
public:
    static Navigator* navigationKey();
    static void setNavigationKey(Navigator* navigator);

private:
    static QPointer<Navigator> s_navigator;
};
