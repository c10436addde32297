#include "AppRoutes.h"

#include "Desktop/Accounts/B2BLoginScreenDesktop.h"
#include "Desktop/Accounts/EditProfileScreenDesktop.h"
#include "Desktop/Accounts/LoginScreenDesktop.h"
#include "Desktop/Accounts/OnBoardScreenDesktop.h"
#include "Desktop/Accounts/ResetPasswordOneDesktop.h"
#include "Desktop/Accounts/ResetPasswordThreeScreenDesktop.h"
#include "Desktop/Accounts/ResetPasswordTwoDesktop.h"
#include "Desktop/Accounts/SignupScreenDesktop.h"
#include "Desktop/Accounts/WrongEmailDesktop.h"
#include "Desktop/Home/HomeScreenDesktop.h"
#include "Desktop/Info/TermsOfUseDesktop.h"
#include "Desktop/Reader/VerticalReadingModeComponentsDesktop.h"
#include "Desktop/Shell/LoadingScreenDesktop.h"
#include "Desktop/Shell/SplashScreenDesktop.h"
#include "Desktop/Shell/VerticalNavigationBarScreenDesktop.h"
#include "Navigator.h"
#include "Screens/Accounts/EditProfileScreen.h"
#include "Screens/Accounts/GeneralLoginScreen.h"
#include "Screens/Accounts/ResetPasswordOne.h"
#include "Screens/Accounts/ResetPasswordThree.h"
#include "Screens/Accounts/ResetPasswordTwo.h"
#include "Screens/Accounts/SignInScreen.h"
#include "Screens/Accounts/SignUpScreen.h"
#include "Screens/Collections/BookshelfScreen.h"
#include "Screens/Collections/FavouriteScreen.h"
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
    return {
        {QStringLiteral("SplashScreen"), make<SplashScreen>()},
        {QStringLiteral("OnboardScreen"), make<OnboardingScreen>()},
        {QStringLiteral("SignInScreen"), make<SignInScreen>()},
        {QStringLiteral("SignUpScreen"), make<SignUpScreen>()},
        {QStringLiteral("ResetPasswordScreenOne"), make<ResetPasswordOne>()},
        {QStringLiteral("ResetPasswordScreenTwo"), make<ResetPasswordTwo>()},
        {QStringLiteral("ResetPasswordScreenThree"), make<ResetPasswordThree>()},
        {QStringLiteral("BottomNavigationBarScreen"), make<BottomNavigationBarScreen>()},
        {QStringLiteral("BookshelfScreen"), make<BookshelfScreen>()},
        {QStringLiteral("FavouriteScreen"), make<FavouriteScreen>()},
        {QStringLiteral("EditProfileScreen"), make<EditProfileScreen>()},
        {QStringLiteral("TermsOfUseScreen"), make<TermsOfUseScreen>()},
        {QStringLiteral("AboutScreen"), make<AboutScreen>()},
        {QStringLiteral("ReadingModeScreen"), make<ReadingModeScreen>()},
        {QStringLiteral("VerticalReadingModeIcon"), make<VerticalReadingModeIcon>()},
        {QStringLiteral("VerticalReadingModeScreen"), make<VerticalReadingModeScreen>()},
        {QStringLiteral("GeneralLoginScreen"), make<GeneralLoginScreen>()},
        {QStringLiteral("splashScreenDesktop"), make<SplashScreenDesktop>()},
        {QStringLiteral("loginScreenDesktop"), make<LoginScreenDesktop>()},
        {QStringLiteral("signupScreenDesktop"), make<SignupScreenDesktop>()},
        {QStringLiteral("homeScreenDesktop"), make<HomeScreenDesktop>()},
        {QStringLiteral("verticalNavigationBarScreenDesktop"), make<VerticalNavigationBarScreenDesktop>()},
        {QStringLiteral("termsOfUseScreenDesktop"), make<TermsOfUseDesktop>()},
        {QStringLiteral("WrongEmailDesktop"), make<WrongEmailDesktop>()},
        {QStringLiteral("editProfileDesktop"), make<EditProfileScreenDesktop>()},
        {QStringLiteral("onBoardScreenDesktop"), make<OnBoardScreenDesktop>()},
        {QStringLiteral("b2cLoginScreenDesktop"), make<B2BLoginScreenDesktop>()},
        {QStringLiteral("resetOnePasswordScreenDesktop"), make<ResetPasswordOneDesktop>()},
        {QStringLiteral("resetTwoPasswordScreenDesktop"),
         [](const RouteSettings& settings) -> QWidget* {
             // The reset flow hands the address along; opened by its name alone, there is none.
             if (settings.arguments.typeId() == QMetaType::QString)
                 return new ResetPasswordTwoDesktop(settings.arguments.toString());
             return new ResetPasswordTwoDesktop();
         }},
        {QStringLiteral("resetThreePasswordScreenDesktop"),
         [](const RouteSettings&) -> QWidget* {
             return new ResetPasswordThreeScreenDesktop(QString(), QString());
         }},
        {QStringLiteral("verticalReadingModeDesktop"), make<VerticalReadingModeComponentsDesktop>()},
        {QStringLiteral("loadingScreenDesktop"), make<LoadingScreenDesktop>()},
    };
}
