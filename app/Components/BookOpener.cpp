#include "BookOpener.h"

#include "Providers/HomeProvider.h"
#include "Providers/Providers.h"
#include "ReaderRoute.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace {
// The home state's road to the reader; whether it opened the reader is what the screen's steps were
// asked to do.
QCoro::Task<bool> readerRoad(QWidget* context, BookOpening book, bool desktopReader) {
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
    auto road = home->routToPdf(std::move(book), std::move(steps), desktopReader);
    co_await std::move(road);
    co_return *opened;
}

BookOpener::Road& road() {
    static BookOpener::Road current;
    return current;
}
} // namespace

QCoro::Task<bool> BookOpener::open(QWidget* context, BookOpening book, bool desktopReader) {
    const Road chosen = road(); // kept: the road's captures live as long as its coroutine
    if (chosen) {
        auto replaced = chosen(context, std::move(book));
        co_return co_await std::move(replaced);
    }
    auto opening = readerRoad(context, std::move(book), desktopReader);
    co_return co_await std::move(opening);
}

void BookOpener::setRoad(Road newRoad) {
    road() = std::move(newRoad);
}
