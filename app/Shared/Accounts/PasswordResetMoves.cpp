#include "PasswordResetMoves.h"

#include "Components/ShowToast.h"
#include "Shared/Navigator.h"
#include "Shared/RouteNames.h"
#include "l10n/AppTexts.h"

#include <QWidget>

namespace {
// True when the step was answered; a refusal shows the generic text, a failure nothing.
bool accepted(QWidget* screen, const Outcome<BackendReply>& outcome) {
    if (!outcome)
        return false;
    if (outcome->status == 200)
        return true;
    ShowToast::showToast(AppTexts::somethingWentWrong.text(screen));
    return false;
}
} // namespace

void PasswordResetMoves::afterEmailStep(QWidget* screen, const Outcome<BackendReply>& outcome,
                                        const QString& email, Layout layout) {
    if (!accepted(screen, outcome))
        return;
    // A screen that was closed or left meanwhile is not moved from.
    Navigator* navigator = screen ? Navigator::ofTopRoute(screen) : nullptr;
    if (!navigator)
        return;
    if (layout == Layout::Desktop) {
        navigator->pushNamed(RouteNames::resetTwoPasswordScreenDesktop, email);
        return;
    }
    // The compact screen is not in the route table: the fallback builds it for the address, and
    // its route still says what it shows.
    navigator->push(navigator->buildScreen(RouteNames::checkEmailScreen, email),
                    {RouteNames::checkEmailScreen, email});
}

void PasswordResetMoves::afterCodeStep(QWidget* screen, const Outcome<BackendReply>& outcome, Layout layout) {
    if (!accepted(screen, outcome))
        return;
    if (Navigator* navigator = screen ? Navigator::ofTopRoute(screen) : nullptr) {
        if (layout == Layout::Desktop)
            navigator->pushReplacementNamed(RouteNames::loginScreenDesktop);
        else
            navigator->pushNamed(RouteNames::signInScreen);
    }
    ShowToast::showToast(QStringLiteral("Password changed successfully! Kindly Login Again"));
}
