/*
 * Keeps the root navigator in a static QPointer, so navigationKey answers null before it is set or
 * once that navigator is destroyed.
 */
#include "AppNavigationDesktop.h"

#include "Navigator.h"

QPointer<Navigator> AppNavigationDesktop::s_navigator;

Navigator* AppNavigationDesktop::navigationKey() {
    return s_navigator.data();
}

void AppNavigationDesktop::setNavigationKey(Navigator* navigator) {
    s_navigator = navigator;
}
