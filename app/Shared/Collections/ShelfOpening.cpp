/*
 * Opens a book from the collection screens. For a stored book it first reads the document bytes
 * while the home loader flag is held, then hands the book and those bytes to the reader route. If
 * the read fails, it logs the reason, shows a toast when the context widget still exists, and
 * opens nothing. If the widget was destroyed during the read, the route is never started.
 */
#include "ShelfOpening.h"

#include "Components/ShowToast.h"
#include "Model/Stored/DocumentBytes.h"
#include "Providers/HomeProvider.h"
#include "Providers/LoaderGuard.h"
#include "Providers/Providers.h"
#include "Shared/Reader/ReaderRoute.h"
#include "Utils/Logging.h"

#include <QPointer>
#include <QWidget>

#include <optional>

QCoro::Task<> ShelfOpening::open(QWidget* context, BookOpening book, bool desktopReader,
                                 std::shared_ptr<const BookInfo> stored) {
    // Without providers for the context there is no home state to flag, so the call ends at once.
    Providers* providers = Providers::of(context);
    if (!providers)
        co_return;
    DocumentBytes::Shared bytes;
    if (stored) {
        // The guarded pointer becomes null if the widget is destroyed across the co_await, which
        // the checks after the read depend on.
        QPointer<QWidget> screen(context);
        // The failure is only recorded here and handled after the block, so the loader guard has
        // already released the flag when the toast shows.
        std::optional<QString> failure;
        {
            // A book is opening: the loader flag keeps a second tap from opening another.
            LoaderGuard<HomeProvider> opening(providers->get<HomeProvider>());
            try {
                vorn::Pending<DocumentBytes::Shared> reading = DocumentBytes::read(stored);
                bytes = co_await reading;
            } catch (const std::exception& error) {
                failure = QString::fromUtf8(error.what());
            }
        }
        if (failure) {
            // The box was cleared or damaged since the list was read: nothing to open.
            qCDebug(lcCollections).noquote() << QStringLiteral("stored document not read: ") + *failure;
            if (screen)
                ShowToast::showToast(QStringLiteral("The stored book cannot be opened"));
            co_return;
        }
        if (!screen)
            co_return;
    }
    // Without a stored book the bytes stay default-constructed and are passed on that way.
    book.offlineFilePath = std::move(bytes);
    QCoro::Task<bool> road = ReaderRoute::open(context, std::move(book), desktopReader);
    co_await std::move(road);
}
