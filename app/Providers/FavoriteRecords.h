#pragma once

#include "Model/GetFavoriteItemModel.h"

#include <QString>

#include <optional>

// The favourite records that the catalogue card, the book card and the book page build from the
// values they show, for the favourites lists until these are reloaded from the backend.
class FavoriteRecords {
public:
    // The catalogue card's record: value objects holding only "@value".
    struct CardValues {
        QString bookId;
        QString bookTitle;
        QString authorName;
        QString descriptions;
        QString publicationType;
        QString link;
    };
    static Model::GetFavoriteItemModel forCatalogueCard(const CardValues& card);

    // The full record of the book page and the book card: literal value objects with their
    // property ids and labels; an absent value takes its default.
    struct PageValues {
        QString bookId;
        QString bookTitle;
        QString authorName;
        QString thumbnail;
        std::optional<QString> totalPages;      // "2"
        std::optional<QString> descriptions;    // "No description"
        std::optional<QString> bookSubjects;    // "Unknown"
        std::optional<QString> publicationType; // "Book"
        std::optional<QString> bookSize;        // "0.1"
        std::optional<QString> link;            // ""
    };
    static Model::GetFavoriteItemModel forBookPage(const PageValues& page);
    // A record as its JSON writing gives it, for the debug line of the page or card that built it.
    static QString debugText(const Model::GetFavoriteItemModel& record);

    // The whole number of bytes of a size in MB: "0.1" (or a text that is not a number) gives
    // 104857, "2.5" gives 2621440.
    static std::int64_t bytesOfMegabytes(const std::optional<QString>& size);
    // The id of an item as the records and requests need it: the decimal text of a positive
    // whole number, or nothing.
    static std::optional<qint64> itemNumber(const QString& bookId);
};
