#pragma once

#include <QtGlobal>

#include <functional>

class QWidget;

// Where the top bars' sign-out controls lead: the sign-out confirmation of the accounts screens,
// which installs itself here. Until one is installed, a control only writes a debug line.
class SignOutEntry {
public:
    // The compact confirmation (the compact bar's sign-out icon).
    using CompactPopup = std::function<void(QWidget* context)>;
    // The desktop confirmation, sized from the window's height and width.
    using DesktopPopup = std::function<void(QWidget* context, qreal height, qreal width)>;

    static void setCompactPopup(CompactPopup popup);
    static void setDesktopPopup(DesktopPopup popup);
    static void showCompact(QWidget* context);
    static void showDesktop(QWidget* context, qreal height, qreal width);
};
