/*
 * Maps route names to screen builders for the root navigator and supplies the page makers used by
 * the collection screens. Most routes use make, whose builder ignores the route settings and
 * constructs the screen with no arguments; the two desktop reset-password steps have their own
 * builders. The two book-page makers copy a collection BookPage into the desktop or compact page's
 * fields. On the way, they turn empty optional texts into absent values.
 */
#include "AppRoutes.h"

#include "Desktop/Accounts/B2BLoginScreenDesktop.h"
#include "Desktop/Accounts/EditProfileScreenDesktop.h"
#include "Desktop/Accounts/LoginScreenDesktop.h"
#include "Desktop/Accounts/OnBoardScreenDesktop.h"
#include "Desktop/Accounts/ResetPasswordOneDesktop.h"
#include "Desktop/Accounts/ResetPasswordThreeScreenDesktop.h"
#include "Desktop/Accounts/ResetPasswordTwoDesktop.h"
#include "Desktop/Accounts/SignupScreenDesktop.h"
#include "Desktop/Book/BookPageScreenDesktop.h"
#include "Desktop/Home/HomeScreenDesktop.h"
#include "Desktop/Home/SearchScreenDesktop.h"
#include "Desktop/Info/TermsOfUseDesktop.h"
#include "Desktop/Reader/VerticalReadingModeComponentsDesktop.h"
#include "Desktop/Shell/LoadingScreenDesktop.h"
#include "Desktop/Shell/SplashScreenDesktop.h"
#include "Desktop/Shell/VerticalNavigationBarScreenDesktop.h"
#include "Desktop/Summary/SummaryScreenDesktop.h"
#include "Screens/Accounts/EditProfileScreen.h"
#include "Screens/Accounts/GeneralLoginScreen.h"
#include "Screens/Accounts/ResetPasswordOne.h"
#include "Screens/Accounts/ResetPasswordThree.h"
#include "Screens/Accounts/ResetPasswordTwo.h"
#include "Screens/Accounts/SignInScreen.h"
#include "Screens/Accounts/SignUpScreen.h"
#include "Screens/Book/BookPageComponents.h"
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
#include "Shared/Accounts/WrongEmailDesktop.h"
#include "Shared/Navigator.h"
#include "Shared/RouteNames.h"

namespace {
// Each call of the returned builder creates a new widget with no parent, which the caller must
// parent or own.
template <class Screen> RouteBuilder make() {
    return [](const RouteSettings&) -> QWidget* { return new Screen(); };
}

// Empty text means absent: "" gives nullopt and "x" gives "x", so the page can tell a missing
// value from a present one.
std::optional<QString> givenPageText(const QString& text) {
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

QWidget* desktopBookPageOf(const CollectionPages::BookPage& page) {
    BookPageFields fields;
    fields.bookTitle = page.title;
    fields.authorName = page.author;
    fields.thumbnail = page.thumbnail;
    fields.totalPages = page.totalPages;
    fields.bookId = page.bookId;
    // On the desktop page the item id, publication type and link all go through givenPageText; the
    // compact page passes publicationType as it stands and has no item id.
    fields.itemId = givenPageText(page.itemId);
    fields.bookSize = page.size;
    fields.descriptions = page.description;
    fields.bookSubjects = page.subject;
    fields.publicationType = givenPageText(page.publicationType);
    fields.link = givenPageText(page.link);
    fields.fromFavourites = page.isFromFavorites;
    auto* screen = new BookPageScreenDesktop(std::move(fields));
    // The ids are also set as dynamic properties so they can be read back from the widget by name;
    // the item id is stored as given, even when empty.
    screen->setProperty("bookId", page.bookId);
    screen->setProperty("itemId", page.itemId);
    return screen;
}

QWidget* compactBookPageOf(const CollectionPages::BookPage& page) {
    BookPageComponents::Fields fields;
    fields.bookTitle = page.title;
    fields.authorName = page.author;
    fields.thumbnail = page.thumbnail;
    fields.totalPages = page.totalPages;
    fields.bookSize = page.size;
    fields.descriptions = page.description;
    fields.link = givenPageText(page.link);
    fields.bookId = page.bookId;
    fields.bookSubjects = page.subject;
    fields.publicationType = page.publicationType;
    // A page opened from favourites gets false for both flags, and any other page gets true for
    // both.
    fields.showFavourite = !page.isFromFavorites;
    fields.testFavourite = !page.isFromFavorites;
    return new BookPageComponents(std::move(fields));
}
} // namespace

// The list is built anew on each call; ShellRoutes::build scans it in this order and takes the
// first entry whose name matches.
QList<QPair<QString, RouteBuilder>> AppRoutes::routes() {
    return {
        {RouteNames::splashScreen, make<SplashScreen>()},
        {RouteNames::onboardScreen, make<OnboardingScreen>()},
        {RouteNames::signInScreen, make<SignInScreen>()},
        {RouteNames::signUpScreen, make<SignUpScreen>()},
        {RouteNames::resetPasswordScreenOne, make<ResetPasswordOne>()},
        {RouteNames::resetPasswordScreenTwo, make<ResetPasswordTwo>()},
        {RouteNames::resetPasswordScreenThree, make<ResetPasswordThree>()},
        {RouteNames::bottomNavigationBarScreen, make<BottomNavigationBarScreen>()},
        {RouteNames::bookshelfScreen, make<BookshelfScreen>()},
        {RouteNames::favouriteScreen, make<FavouriteScreen>()},
        {RouteNames::editProfileScreen, make<EditProfileScreen>()},
        {RouteNames::termsOfUseScreen, make<TermsOfUseScreen>()},
        {RouteNames::aboutScreen, make<AboutScreen>()},
        {RouteNames::readingModeScreen, make<ReadingModeScreen>()},
        {RouteNames::verticalReadingModeIcon, make<VerticalReadingModeIcon>()},
        {RouteNames::verticalReadingModeScreen, make<VerticalReadingModeScreen>()},
        {RouteNames::generalLoginScreen, make<GeneralLoginScreen>()},
        {RouteNames::splashScreenDesktop, make<SplashScreenDesktop>()},
        {RouteNames::loginScreenDesktop, make<LoginScreenDesktop>()},
        {RouteNames::signupScreenDesktop, make<SignupScreenDesktop>()},
        {RouteNames::homeScreenDesktop, make<HomeScreenDesktop>()},
        {RouteNames::verticalNavigationBarScreenDesktop, make<VerticalNavigationBarScreenDesktop>()},
        {RouteNames::termsOfUseScreenDesktop, make<TermsOfUseDesktop>()},
        {RouteNames::wrongEmailDesktop, make<WrongEmailDesktop>()},
        {RouteNames::editProfileDesktop, make<EditProfileScreenDesktop>()},
        {RouteNames::onBoardScreenDesktop, make<OnBoardScreenDesktop>()},
        {RouteNames::b2cLoginScreenDesktop, make<B2BLoginScreenDesktop>()},
        {RouteNames::resetOnePasswordScreenDesktop, make<ResetPasswordOneDesktop>()},
        {RouteNames::resetTwoPasswordScreenDesktop,
         [](const RouteSettings& settings) -> QWidget* {
             // The reset flow hands the address along; opened by its name alone, there is none.
             if (settings.arguments.typeId() == QMetaType::QString)
                 return new ResetPasswordTwoDesktop(settings.arguments.toString());
             // Any other argument type, including none at all, opens the screen without an
             // address.
             return new ResetPasswordTwoDesktop();
         }},
        {RouteNames::resetThreePasswordScreenDesktop,
         [](const RouteSettings&) -> QWidget* {
             // This step always starts with two empty strings, whatever arguments the route
             // carries.
             return new ResetPasswordThreeScreenDesktop(QString(), QString());
         }},
        {RouteNames::verticalReadingModeDesktop, make<VerticalReadingModeComponentsDesktop>()},
        {RouteNames::loadingScreenDesktop, make<LoadingScreenDesktop>()},
    };
}

// The book-page makers are plain function pointers and the other two are lambdas; each returns a
// fresh widget with no parent.
CollectionPages::Makers AppRoutes::collectionPages() {
    CollectionPages::Makers makers;
    makers.bookPage = &desktopBookPageOf;
    makers.compactBookPage = &compactBookPageOf;
    makers.summaryPage = [](const QString& summary) -> QWidget* { return new SummaryScreenDesktop(summary); };
    makers.recommendationsPage = []() -> QWidget* { return new SearchScreenDesktop(); };
    return makers;
}
