#pragma once

#include "Services/BackendReply.h"
#include "Services/Outcome.h"

#include <QString>

class QWidget;

// What the password-reset screens do with the answer of each step: an accepted step moves the
// user on, a refused one shows the generic failure text and the screen stays; a failed request
// shows nothing. The screen passes itself (null once it is gone); the move happens on its
// navigator while its route is still the top one, and the toast shows either way.
class PasswordResetMoves {
public:
    enum class Layout { Desktop, Compact };

    // After the e-mail step: opens the screen that asks for the e-mailed code, with the address
    // (ResetPasswordTwoDesktop, or CheckEmailScreen in the compact layout).
    static void afterEmailStep(QWidget* screen, const Outcome<BackendReply>& outcome, const QString& email,
                               Layout layout);
    // After the code step: the desktop puts the login screen in the place of the screen, the
    // compact layout pushes its sign-in screen; both then toast the success.
    static void afterCodeStep(QWidget* screen, const Outcome<BackendReply>& outcome, Layout layout);
};
