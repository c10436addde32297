#pragma once

#include <QtGlobal>

#include <qcoro/qcorotask.h>

class QWidget;

// The sign-out confirmations of the top bars' "Log out" controls. "Yes" runs the full sign-out
// (SignOut) and then leaves the user on a sign-in screen with nothing to go back to; "No", Escape
// or a click outside the dialog changes nothing.
class SignOutEntry {
public:
    // The compact bar: bilingual texts, then the compact sign-in screen.
    static void showCompact(QWidget* context);
    // The desktop page header, sized from the window's height and width: then the e-mail step.
    static void showDesktop(QWidget* context, qreal height, qreal width);
    // The reading-list screen's bar: the same clean-up, then the sign-in chooser.
    static void showReadingListBar(QWidget* context, qreal height, qreal width);

    enum class Kind { Compact, DesktopHeader, ReadingListBar };
    // Opens the dialog on the root navigator around context; true when the user signed out.
    static QCoro::Task<bool> showExitPopup(QWidget* context, qreal height, qreal width, Kind kind);
};
