/*
 * Turns optional parts of a catalogue item into display texts: each helper gives a caller-chosen
 * default, or nothing, when the item pointer is null or the part is absent.
 */
#include "EntryFields.h"

#include "Model/FileSize.h"

QString EntryFields::text(const std::optional<std::string>& value, const QString& fallback) {
    // An empty string counts as missing, so the fallback shows instead of a blank.
    if (!value || value->empty())
        return fallback;
    return QString::fromStdString(*value);
}

QString EntryFields::size(const Model::FullResource* item, const QString& missingText,
                          const QString& zeroText) {
    // A null item and an item without media both end up as missingText.
    const std::optional<std::int64_t> bytes =
        item && item->oModuleAccessMedia ? item->oModuleAccessMedia->originalFilesize() : std::nullopt;
    if (!bytes)
        return missingText;
    // A size of exactly zero has its own text, kept apart from the missing case.
    if (*bytes == 0)
        return zeroText;
    return QString::fromStdString(Model::FileSize::megabytesText(bytes));
}

QString EntryFields::id(const Model::FullResource* item, const QString& fallback) {
    return item && item->oId ? QString::number(*item->oId) : fallback;
}

std::optional<QString> EntryFields::publicationType(const Model::FullResource* item) {
    if (!item)
        return std::nullopt;
    const std::optional<std::string> type = item->publicationType();
    if (!type)
        return std::nullopt;
    return QString::fromStdString(*type);
}

std::optional<std::string> EntryFields::documentLink(const Model::FullResource* item) {
    return item ? item->documentAddress() : std::nullopt;
}
