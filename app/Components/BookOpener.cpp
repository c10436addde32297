#include "BookOpener.h"

#include "Utils/Logging.h"
#include "Utils/ShowToast.h"

#include <QWidget>

namespace {
// The reader's opening road is not part of this build yet.
QCoro::Task<bool> readerRoad(QWidget*, BookToOpen book) {
    qCDebug(lcHome).noquote() << "no reader to open" << book.bookId;
    ShowToast::showToast(QStringLiteral("The reader is not available in this build"));
    co_return false;
}

BookOpener::Road& road() {
    static BookOpener::Road current;
    return current;
}
} // namespace

QCoro::Task<bool> BookOpener::open(QWidget* context, BookToOpen book) {
    const Road chosen = road() ? road() : Road(readerRoad);
    co_return co_await chosen(context, std::move(book));
}

void BookOpener::setRoad(Road newRoad) {
    road() = std::move(newRoad);
}
