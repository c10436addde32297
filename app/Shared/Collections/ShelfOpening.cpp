#include "ShelfOpening.h"

#include "Components/ShowToast.h"
#include "Model/Stored/DocumentBytes.h"
#include "Providers/Providers.h"
#include "Shared/Reader/ReaderRoute.h"
#include "Utils/Logging.h"

#include <QWidget>

QCoro::Task<> ShelfOpening::open(QWidget* context, BookOpening book, bool desktopReader,
                                 std::shared_ptr<const BookInfo> stored) {
    Providers* providers = Providers::of(context);
    if (!providers)
        co_return;
    DocumentBytes::Shared bytes;
    if (stored) {
        try {
            bytes = DocumentBytes::of(stored);
        } catch (const std::exception& error) {
            // The box was cleared or damaged since the list was read: nothing to open.
            qCDebug(lcCollections).noquote()
                << QStringLiteral("stored document not read: ") + QString::fromUtf8(error.what());
            ShowToast::showToast(QStringLiteral("The stored book cannot be opened"));
            co_return;
        }
    }
    book.offlineFilePath = std::move(bytes);
    QCoro::Task<bool> road = ReaderRoute::open(context, std::move(book), desktopReader);
    co_await std::move(road);
}
