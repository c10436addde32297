/*
 * Turns a book opening into navigation: open awaits HomeProvider's outcome, follow acts on it, and
 * makeReader builds the reader through the root navigator's resolver. The providers and the root
 * navigator are both held in QPointers across the await, so if either is destroyed meanwhile it
 * reads as null.
 */
#include "ReaderRoute.h"

#include "Components/ShowToast.h"
#include "Providers/HomeProvider.h"
#include "Providers/Providers.h"
#include "Shared/Navigator.h"
#include "Shared/RouteNames.h"

#include <QPointer>

QWidget* ReaderRoute::makeReader(Navigator& root, const OpeningOutcome& outcome, bool isDesktopPDF) {
    return root.buildScreen(isDesktopPDF ? RouteNames::pdfViewerDesktopScreen : RouteNames::pdfViewerScreen,
                            QVariant::fromValue(outcome));
}

bool ReaderRoute::follow(Navigator* root, const OpeningOutcome& outcome, bool isDesktopPDF) {
    switch (outcome.kind) {
    case OpeningOutcome::Kind::OpenReader: {
        if (!root)
            return false;
        QWidget* reader = makeReader(*root, outcome, isDesktopPDF);
        // The entry carries the reader's object name and no arguments, because buildScreen drops
        // the settings its resolver would carry.
        root->push(reader, {reader->objectName(), {}});
        return true;
    }
    case OpeningOutcome::Kind::Failure:
        ShowToast::showToast(outcome.text);
        return false;
    case OpeningOutcome::Kind::Nothing:
        break;
    }
    return false;
}

QCoro::Task<bool> ReaderRoute::open(QWidget* context, BookOpening book, bool isDesktopPDF) {
    QPointer<Providers> providers = context ? Providers::of(context) : nullptr;
    if (!providers)
        co_return false;
    // Looked up before the await; context itself is not touched after it.
    QPointer<Navigator> root = Navigator::of(context, true);
    QCoro::Task<OpeningOutcome> road = providers->get<HomeProvider>()->routToPdf(std::move(book));
    const OpeningOutcome outcome = co_await std::move(road);
    // A road that the window's end finished opens nothing on the window going away.
    if (!providers || providers->isEnding())
        co_return false;
    co_return follow(root, outcome, isDesktopPDF);
}
