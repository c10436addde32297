/*
 * Chooses a screen builder for a route name in the root navigator's fallback and always returns
 * one. The two reader routes are matched only when their argument is an OpeningOutcome, and
 * check-email only when its argument is a string. Three desktop names get fixed builders.
 * Everything else, including a reader or check-email name without its argument, falls through to
 * the desktop home screen.
 */
#include "RouteGenerator.h"

#include "Desktop/Accounts/ProfileScreenDesktop.h"
#include "Desktop/Book/BookPageScreenDesktop.h"
#include "Desktop/Collections/FavouriteScreenDesktop.h"
#include "Desktop/Home/HomeScreenDesktop.h"
#include "Desktop/Reader/PDFViewerDesktopScreen.h"
#include "Screens/Accounts/CheckEmailScreen.h"
#include "Screens/Reader/PdfViewerScreen.h"
#include "Shared/Navigator.h"
#include "Shared/Reader/ReaderRoute.h"
#include "Shared/RouteNames.h"

namespace {
// A reader page for the opening outcome its route carries.
template <class Reader> RouteBuilder readerForRequest() {
    // The builder reads the argument again when it is called, so it uses the settings passed at
    // that time rather than those that chose it.
    return [](const RouteSettings& asked) -> QWidget* {
        const auto outcome = asked.arguments.value<OpeningOutcome>();
        return new Reader(outcome.url, outcome.bytes);
    };
}
} // namespace

RouteBuilder RouteGenerator::generateRoute(const RouteSettings& settings) {
    // The readers and the compact check-email screen come only with what they show.
    if (settings.arguments.metaType() == QMetaType::fromType<OpeningOutcome>()) {
        if (settings.name == RouteNames::pdfViewerDesktopScreen)
            return readerForRequest<PDFViewerDesktopScreen>();
        if (settings.name == RouteNames::pdfViewerScreen)
            return readerForRequest<PdfViewerScreen>();
    }
    if (settings.name == RouteNames::checkEmailScreen && settings.arguments.typeId() == QMetaType::QString)
        return [](const RouteSettings& asked) -> QWidget* {
            return new CheckEmailScreen(asked.arguments.toString());
        };
    if (settings.name == RouteNames::bookPageScreenDesktop)
        return [](const RouteSettings&) -> QWidget* { return new BookPageScreenDesktop(BookPageFields{}); };
    if (settings.name == RouteNames::favouriteScreenDesktop)
        return [](const RouteSettings&) -> QWidget* { return new FavouriteScreenDesktop(); };
    if (settings.name == RouteNames::profileScreenDesktop)
        return [](const RouteSettings&) -> QWidget* { return new ProfileScreenDesktop(); };
    // Unknown names never fail: they open the desktop home screen.
    return [](const RouteSettings&) -> QWidget* { return new HomeScreenDesktop(); };
}
