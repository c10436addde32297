#include "AppRoutes.h"

#include "Desktop/Home/HomeScreenDesktop.h"
#include "Desktop/Info/TermsOfUseDesktop.h"
#include "Desktop/Reader/VerticalReadingModeComponentsDesktop.h"
#include "Desktop/Shell/LoadingScreenDesktop.h"
#include "Desktop/Shell/SplashScreenDesktop.h"
#include "Desktop/Shell/VerticalNavigationBarScreenDesktop.h"
#include "Navigator.h"
#include "Screens/Info/AboutScreen.h"
#include "Screens/Info/OnboardingScreen.h"
#include "Screens/Info/TermsOfUseScreen.h"
#include "Screens/Reader/ReadingModeScreen.h"
#include "Screens/Reader/VerticalReadingModeIcon.h"
#include "Screens/Reader/VerticalReadingModeScreen.h"
#include "Screens/Shell/BottomNavigationBarScreen.h"
#include "Screens/Shell/SplashScreen.h"

namespace {
template <class Screen> RouteBuilder make() {
    return [](const RouteSettings&) -> QWidget* { return new Screen(); };
}
} // namespace

QList<QPair<QString, RouteBuilder>> AppRoutes::routes() {
    // Screens that are not part of this build yet open a page that names them.
    auto screen = [](const char* name) { return Navigator::placeholder(QString::fromLatin1(name)); };
    return {
        {QStringLiteral("SplashScreen"), make<SplashScreen>()},
        {QStringLiteral("OnboardScreen"), make<OnboardingScreen>()},
        {QStringLiteral("SignInScreen"), screen("SignInScreen")},
        {QStringLiteral("SignUpScreen"), screen("SignUpScreen")},
        {QStringLiteral("ResetPasswordScreenOne"), screen("ResetPasswordOne")},
        {QStringLiteral("ResetPasswordScreenTwo"), screen("ResetPasswordTwo")},
        {QStringLiteral("ResetPasswordScreenThree"), screen("ResetPasswordThree")},
        {QStringLiteral("BottomNavigationBarScreen"), make<BottomNavigationBarScreen>()},
        {QStringLiteral("BookshelfScreen"), screen("BookshelfScreen")},
        {QStringLiteral("FavouriteScreen"), screen("FavouriteScreen")},
        {QStringLiteral("EditProfileScreen"), screen("EditProfileScreen")},
        {QStringLiteral("TermsOfUseScreen"), make<TermsOfUseScreen>()},
        {QStringLiteral("AboutScreen"), make<AboutScreen>()},
        {QStringLiteral("ReadingModeScreen"), make<ReadingModeScreen>()},
        {QStringLiteral("VerticalReadingModeIcon"), make<VerticalReadingModeIcon>()},
        {QStringLiteral("VerticalReadingModeScreen"), make<VerticalReadingModeScreen>()},
        {QStringLiteral("GeneralLoginScreen"), screen("GeneralLoginScreen")},
        {QStringLiteral("splashScreenDesktop"), make<SplashScreenDesktop>()},
        {QStringLiteral("loginScreenDesktop"), screen("LoginScreenDesktop")},
        {QStringLiteral("signupScreenDesktop"), screen("SignupScreenDesktop")},
        {QStringLiteral("homeScreenDesktop"), make<HomeScreenDesktop>()},
        {QStringLiteral("verticalNavigationBarScreenDesktop"), make<VerticalNavigationBarScreenDesktop>()},
        {QStringLiteral("termsOfUseScreenDesktop"), make<TermsOfUseDesktop>()},
        {QStringLiteral("WrongEmailDesktop"), screen("WrongEmailDesktop")},
        {QStringLiteral("editProfileDesktop"), screen("EditProfileScreenDesktop")},
        {QStringLiteral("onBoardScreenDesktop"), screen("OnBoardScreenDesktop")},
        {QStringLiteral("b2cLoginScreenDesktop"), screen("B2BLoginScreenDesktop")},
        {QStringLiteral("resetOnePasswordScreenDesktop"), screen("ResetPasswordOneDesktop")},
        {QStringLiteral("resetTwoPasswordScreenDesktop"), screen("ResetPasswordTwoDesktop")},
        {QStringLiteral("resetThreePasswordScreenDesktop"), screen("ResetPasswordThreeScreenDesktop")},
        {QStringLiteral("verticalReadingModeDesktop"), make<VerticalReadingModeComponentsDesktop>()},
        {QStringLiteral("loadingScreenDesktop"), make<LoadingScreenDesktop>()},
    };
}
