/*
 * Routes each book opening through one hook held in a function-local static. setHook replaces the
 * hook, and open awaits it when it is set; otherwise open only logs and shows a toast.
 */
#include "ShelfOpening.h"

#include "Utils/Logging.h"
#include "Utils/ShowToast.h"

namespace {
ShelfOpening::Hook& hook() {
    static ShelfOpening::Hook installed;
    return installed;
}
} // namespace

void ShelfOpening::setHook(Hook installed) {
    hook() = std::move(installed);
}

QCoro::Task<> ShelfOpening::open(QWidget* context, Book book, std::shared_ptr<const BookInfo> stored) {
    if (hook()) {
        co_await hook()(context, std::move(book), std::move(stored));
        co_return;
    }
    qCDebug(lcCollections) << "no reader in this build: the book stays closed";
    ShowToast::showToast(QStringLiteral("The reader is not available"));
}
