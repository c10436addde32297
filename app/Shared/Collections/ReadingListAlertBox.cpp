/*
 * The compact create dialog: the base dialog with a two-column GridLook, whose makeCard override
 * shows each bookshelf entry as a ShowBooksWidget with title, creator and thumbnail.
 */
#include "ReadingListAlertBox.h"

#include "Components/ShowBooksWidget.h"
#include "Model/FullResource.h"
#include "Providers/DownloadItemProvider.h"
#include "Providers/Providers.h"

namespace {
// An absent or empty value gives the fallback, so a missing title or creator reads "Unknown".
QString firstOr(const std::optional<std::string>& value, const char* fallback) {
    return value && !value->empty() ? QString::fromStdString(*value) : QString::fromLatin1(fallback);
}
} // namespace

ReadingListAlertBox::ReadingListAlertBox(QWidget* parent)
    : ReadingListDesktopAlertBox(GridLook{2, 16, 16, 0.5}, parent) {
    setObjectName(QStringLiteral("ReadingListAlertBox"));
    // The base GridLook constructor does not rebuild, so this one does, once the object is a
    // ReadingListAlertBox and makeCard reaches the override.
    rebuild();
}

QWidget* ReadingListAlertBox::makeCard(int index, QWidget* cell) {
    DownloadItemProvider* shelf = Providers::of(this)->get<DownloadItemProvider>();
    const auto& entry = shelf->downloadItems.at(static_cast<std::size_t>(index));
    // An entry without a resource gives null here, and both text fields then fall back to
    // "Unknown".
    const Model::FullResource* item = entry.oResource ? &*entry.oResource : nullptr;
    return new ShowBooksWidget(
        firstOr(item ? Model::firstValue(item->dctermsTitle) : std::nullopt, "Unknown"),
        firstOr(item ? Model::firstValue(item->dctermsCreator) : std::nullopt, "Unknown"),
        shelf->getBooksThumbNail(index), false, true, cell);
}
