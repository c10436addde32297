#pragma once

#include <QString>

#include <functional>

class QWidget;

// The pages that the collection screens open: the book page, the summary view and the
// recommendations page. Which layout's page each is, the top decides: it installs the makers
// before the first screen is shown.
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

    struct Makers {
        std::function<QWidget*(const BookPage&)> bookPage;
        std::function<QWidget*(const BookPage&)> compactBookPage;
        std::function<QWidget*(const QString&)> summaryPage;
        std::function<QWidget*()> recommendationsPage;
    };
    static void install(Makers makers);

    static QWidget* bookPage(const BookPage& page);
    // The compact book page of the compact collection screens, with an empty sample link; the
    // favourite control unless opened from an entry of the favourites.
    static QWidget* compactBookPage(const BookPage& page);
    // The summary view of a stored summary (Markdown).
    static QWidget* summaryPage(const QString& summary);
    static QWidget* recommendationsPage();
};
