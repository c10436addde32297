#pragma once

#include "Model/GetFavoriteItemModel.h"
#include "Model/Stored/SummaryInfo.h"

#include <QString>

#include <memory>
#include <optional>

// What the opener of a book page hands it: the item's values as the list knew them, each opener
// with its own defaults.
struct BookPageFields {
    QString bookTitle; // may hold HTML
    QString authorName;
    QString thumbnail; // or the placeholder asset
    QString totalPages;
    // The catalogue item's id; from the favourites tab, the favourite record's id.
    QString bookId;
    // The catalogue item's id when the page comes from the favourites tab.
    std::optional<QString> itemId;
    QString bookSize;     // in MB, as shown
    QString descriptions; // may hold HTML
    QString bookSubjects;
    std::optional<QString> publicationType;
    std::optional<QString> link; // the document's address
    bool fromFavourites = false;

    // The id every action of the page uses: itemId when it is given and not empty, else bookId.
    QString effectiveItemId() const;
    // Whether the effective id is a whole number; the page's actions are off otherwise.
    bool hasItemNumber() const;
    // The favourite record the page builds (raw title and description, not cleaned).
    Model::GetFavoriteItemModel favouriteRecord() const;
    // The stored summary of the item with the text received.
    std::shared_ptr<SummaryInfo> summaryRecord(const QString& summary) const;
};
