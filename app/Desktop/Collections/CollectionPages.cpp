#include "CollectionPages.h"

#include "Routes/Navigator.h"

#include <QWidget>

QWidget* CollectionPages::bookPage(const BookPage& page) {
    QWidget* screen = Navigator::placeholder(QStringLiteral("BookPageScreenDesktop"))({});
    screen->setProperty("bookId", page.bookId);
    screen->setProperty("itemId", page.itemId);
    return screen;
}

QWidget* CollectionPages::summaryPage(const QString& summary) {
    QWidget* screen = Navigator::placeholder(QStringLiteral("SummaryScreenDesktop"))({});
    screen->setProperty("summary", summary);
    return screen;
}

QWidget* CollectionPages::recommendationsPage() {
    return Navigator::placeholder(QStringLiteral("SearchScreenDesktop"))({});
}
