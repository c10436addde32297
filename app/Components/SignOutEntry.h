#pragma once

#include <QtGlobal>

class QWidget;

// Where the top bars' sign-out controls lead: the sign-out confirmations, which the bars call
// directly. Until the confirmations are part of this build, each writes a debug line only.
class SignOutEntry {
public:
    // The compact confirmation (the compact bar's sign-out icon).
    static void showCompact(QWidget* context);
    // The desktop confirmation, sized from the window's height and width.
    static void showDesktop(QWidget* context, qreal height, qreal width);
};
