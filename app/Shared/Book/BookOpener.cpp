#include "BookOpener.h"

#include "Providers/HomeProvider.h"
#include "Providers/Providers.h"
#include "Shared/Reader/ReaderRoute.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace {
// The home state's road to the desktop reader; whether it opened the reader is what the screen's
// steps were asked to do.
QCoro::Task<bool> readerRoad(QWidget* context, BookOpening book, bool isDesktopPDF) {
    Providers* providers = context ? Providers::of(context) : nullptr;
    if (!providers)
        co_return false;
    QPointer<HomeProvider> home = providers->get<HomeProvider>();
    auto opened = std::make_shared<bool>(false);
    ReaderOpening steps = ReaderRoute::from(context);
    steps.openReader = [opened, open = steps.openReader](const ReaderOpening::Request& request) {
        *opened = true;
        if (open)
            open(request);
    };
    auto road = home->routToPdf(std::move(book), std::move(steps), isDesktopPDF);
    co_await std::move(road);
    co_return *opened;
}

BookOpener::ReaderRoad& road() {
    static BookOpener::ReaderRoad current;
    return current;
}
} // namespace

QCoro::Task<bool> BookOpener::open(QWidget* context, BookOpening book, bool isDesktopPDF) {
    const ReaderRoad chosen = road() ? road() : ReaderRoad(readerRoad);
    auto opening = chosen(context, std::move(book), isDesktopPDF);
    co_return co_await std::move(opening);
}

void BookOpener::setRoad(Road newRoad) {
    if (!newRoad) {
        road() = {};
        return;
    }
    road() = [inner = std::move(newRoad)](QWidget* context, BookOpening book, bool) {
        return inner(context, std::move(book));
    };
}

void BookOpener::setReaderRoad(ReaderRoad newRoad) {
    road() = std::move(newRoad);
}
