#pragma once

#include <QLatin1String>

// The names of the routes, as the navigators know them. The root navigator's table maps most of them
// to a screen; the book, favourites and profile pages of the desktop come from its fallback, and so
// do the readers and the compact check-email screen when their argument comes along; "/" is the
// first route of every tab's own navigator.
namespace RouteNames {

// The compact layout.
inline constexpr QLatin1String splashScreen("SplashScreen");
inline constexpr QLatin1String onboardScreen("OnboardScreen");
inline constexpr QLatin1String signInScreen("SignInScreen");
inline constexpr QLatin1String signUpScreen("SignUpScreen");
inline constexpr QLatin1String resetPasswordScreenOne("ResetPasswordScreenOne");
inline constexpr QLatin1String resetPasswordScreenTwo("ResetPasswordScreenTwo");
inline constexpr QLatin1String resetPasswordScreenThree("ResetPasswordScreenThree");
inline constexpr QLatin1String bottomNavigationBarScreen("BottomNavigationBarScreen");
inline constexpr QLatin1String bookshelfScreen("BookshelfScreen");
inline constexpr QLatin1String favouriteScreen("FavouriteScreen");
inline constexpr QLatin1String editProfileScreen("EditProfileScreen");
inline constexpr QLatin1String termsOfUseScreen("TermsOfUseScreen");
inline constexpr QLatin1String aboutScreen("AboutScreen");
inline constexpr QLatin1String readingModeScreen("ReadingModeScreen");
inline constexpr QLatin1String verticalReadingModeIcon("VerticalReadingModeIcon");
inline constexpr QLatin1String verticalReadingModeScreen("VerticalReadingModeScreen");
inline constexpr QLatin1String generalLoginScreen("GeneralLoginScreen");
inline constexpr QLatin1String checkEmailScreen("CheckEmailScreen");
inline constexpr QLatin1String pdfViewerScreen("PdfViewerScreen");
inline constexpr QLatin1String analyticsScreen("AnalyticsScreen");

// The desktop layout.
inline constexpr QLatin1String splashScreenDesktop("splashScreenDesktop");
inline constexpr QLatin1String loginScreenDesktop("loginScreenDesktop");
inline constexpr QLatin1String signupScreenDesktop("signupScreenDesktop");
inline constexpr QLatin1String homeScreenDesktop("homeScreenDesktop");
inline constexpr QLatin1String verticalNavigationBarScreenDesktop("verticalNavigationBarScreenDesktop");
inline constexpr QLatin1String termsOfUseScreenDesktop("termsOfUseScreenDesktop");
inline constexpr QLatin1String editProfileDesktop("editProfileDesktop");
inline constexpr QLatin1String onBoardScreenDesktop("onBoardScreenDesktop");
inline constexpr QLatin1String b2cLoginScreenDesktop("b2cLoginScreenDesktop");
inline constexpr QLatin1String resetOnePasswordScreenDesktop("resetOnePasswordScreenDesktop");
inline constexpr QLatin1String resetTwoPasswordScreenDesktop("resetTwoPasswordScreenDesktop");
inline constexpr QLatin1String resetThreePasswordScreenDesktop("resetThreePasswordScreenDesktop");
inline constexpr QLatin1String verticalReadingModeDesktop("verticalReadingModeDesktop");
inline constexpr QLatin1String loadingScreenDesktop("loadingScreenDesktop");
inline constexpr QLatin1String bookPageScreenDesktop("bookPageScreenDesktop");
inline constexpr QLatin1String favouriteScreenDesktop("favouriteScreenDesktop");
inline constexpr QLatin1String profileScreenDesktop("profileScreenDesktop");
inline constexpr QLatin1String pdfViewerDesktopScreen("PDFViewerDesktopScreen");
inline constexpr QLatin1String wrongEmailDesktop("WrongEmailDesktop");
inline constexpr QLatin1String analyticScreensDesktop("AnalyticScreensDesktop");

inline constexpr QLatin1String tabRoot("/");

} // namespace RouteNames
