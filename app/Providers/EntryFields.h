#pragma once

#include "Model/FullResource.h"
#include "Model/ValueObject.h"

#include <optional>
#include <string>

#include <QString>

// How the collection holders turn a catalogue item's parts into the texts of a card: a missing
// part, or an empty text, gives the caller's default.
class EntryFields {
public:
    static QString text(const std::optional<std::string>& value, const QString& fallback);
    // The "original" file size in megabytes with one decimal; missingText when there is no size,
    // zeroText when it is 0.
    static QString size(const Model::FullResource* item, const QString& missingText, const QString& zeroText);
    // The item's "o:id" as decimal text, or the fallback.
    static QString id(const Model::FullResource* item, const QString& fallback);
    // The first publication type, or nothing (no item, no list, no value).
    static std::optional<QString> publicationType(const Model::FullResource* item);
    // "o-module-access:media" → "original" → "url".
    static std::optional<std::string> documentLink(const Model::FullResource* item);

    // The first value of one of an item's property lists as it stands (an empty text too), or the
    // fallback when there is no item, no list or no value.
    template <class Item, class Owner, class List>
    static QString first(const Item* item, List Owner::*property, const char* fallback) {
        const std::optional<std::string> value = item ? Model::firstValue(item->*property) : std::nullopt;
        return value ? QString::fromStdString(*value) : QString::fromUtf8(fallback);
    }
};
