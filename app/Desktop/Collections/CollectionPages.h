#pragma once

#include <QString>

class QWidget;

// The pages that the collection screens open, built in one place: the book page, the summary view
// and the recommendations page.
class CollectionPages {
public:
    struct BookPage {
        QString title;
        QString author;
        QString thumbnail;
        QString totalPages;
        QString bookId;
        QString itemId;
        QString size;
        QString description;
        QString subject;
        QString publicationType;
        QString link;
        bool isFromFavorites = false;
    };

    static QWidget* bookPage(const BookPage& page);
    // The compact book page of the compact collection screens, with an empty sample link; the
    // favourite control unless opened from an entry of the favourites.
    static QWidget* compactBookPage(const BookPage& page);
    // The summary view of a stored summary (Markdown).
    static QWidget* summaryPage(const QString& summary);
    static QWidget* recommendationsPage();
};
