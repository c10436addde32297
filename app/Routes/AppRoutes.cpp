#include "AppRoutes.h"

#include "Navigator.h"

QList<QPair<QString, RouteBuilder>> AppRoutes::routes() {
    // Screens that are not part of this build yet open a page that names them.
    auto screen = [](const char* name) { return Navigator::placeholder(QString::fromLatin1(name)); };
    return {
        {QStringLiteral("SplashScreen"), screen("SplashScreen")},
        {QStringLiteral("OnboardScreen"), screen("OnboardingScreen")},
        {QStringLiteral("SignInScreen"), screen("SignInScreen")},
        {QStringLiteral("SignUpScreen"), screen("SignUpScreen")},
        {QStringLiteral("ResetPasswordScreenOne"), screen("ResetPasswordOne")},
        {QStringLiteral("ResetPasswordScreenTwo"), screen("ResetPasswordTwo")},
        {QStringLiteral("ResetPasswordScreenThree"), screen("ResetPasswordThree")},
        {QStringLiteral("BottomNavigationBarScreen"), screen("BottomNavigationBarScreen")},
        {QStringLiteral("BookshelfScreen"), screen("BookshelfScreen")},
        {QStringLiteral("FavouriteScreen"), screen("FavouriteScreen")},
        {QStringLiteral("EditProfileScreen"), screen("EditProfileScreen")},
        {QStringLiteral("TermsOfUseScreen"), screen("TermsOfUseScreen")},
        {QStringLiteral("AboutScreen"), screen("AboutScreen")},
        {QStringLiteral("ReadingModeScreen"), screen("ReadingModeScreen")},
        {QStringLiteral("VerticalReadingModeIcon"), screen("VerticalReadingModeIcon")},
        {QStringLiteral("VerticalReadingModeScreen"), screen("VerticalReadingModeScreen")},
        {QStringLiteral("GeneralLoginScreen"), screen("GeneralLoginScreen")},
        {QStringLiteral("splashScreenDesktop"), screen("SplashScreenDesktop")},
        {QStringLiteral("loginScreenDesktop"), screen("LoginScreenDesktop")},
        {QStringLiteral("signupScreenDesktop"), screen("SignupScreenDesktop")},
        {QStringLiteral("homeScreenDesktop"), screen("HomeScreenDesktop")},
        {QStringLiteral("verticalNavigationBarScreenDesktop"), screen("VerticalNavigationBarScreenDesktop")},
        {QStringLiteral("termsOfUseScreenDesktop"), screen("TermsOfUseDesktop")},
        {QStringLiteral("WrongEmailDesktop"), screen("WrongEmailDesktop")},
        {QStringLiteral("editProfileDesktop"), screen("EditProfileScreenDesktop")},
        {QStringLiteral("onBoardScreenDesktop"), screen("OnBoardScreenDesktop")},
        {QStringLiteral("b2cLoginScreenDesktop"), screen("B2BLoginScreenDesktop")},
        {QStringLiteral("resetOnePasswordScreenDesktop"), screen("ResetPasswordOneDesktop")},
        {QStringLiteral("resetTwoPasswordScreenDesktop"), screen("ResetPasswordTwoDesktop")},
        {QStringLiteral("resetThreePasswordScreenDesktop"), screen("ResetPasswordThreeScreenDesktop")},
        {QStringLiteral("verticalReadingModeDesktop"), screen("VerticalReadingModeComponentsDesktop")},
        {QStringLiteral("loadingScreenDesktop"), screen("LoadingScreenDesktop")},
    };
}
