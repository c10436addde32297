/*
 * Sends each book opening through one replaceable road kept in a function-local static, falling
 * back to ReaderRoute::open when none is set. setRoad wraps a two-argument road so that it ignores
 * isDesktopPDF. An empty road in either setter restores the default.
 */
#include "BookOpener.h"

#include "Shared/Reader/ReaderRoute.h"

#include <QWidget>

namespace {
BookOpener::ReaderRoad& road() {
    static BookOpener::ReaderRoad current;
    return current;
}
} // namespace

QCoro::Task<bool> BookOpener::open(QWidget* context, BookOpening book, bool isDesktopPDF) {
    const ReaderRoad chosen = road() ? road() : ReaderRoad(ReaderRoute::open);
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
