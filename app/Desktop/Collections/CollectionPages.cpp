/*
 * Maps a BookPage record onto the fields of the full or compact book page, or builds the summary
 * or recommendations page. Each call allocates a new widget and returns it to the caller.
 */
#include "CollectionPages.h"

#include "Desktop/Book/BookPageScreenDesktop.h"
#include "Desktop/Home/SearchScreenDesktop.h"
#include "Desktop/Summary/SummaryScreenDesktop.h"
#include "Screens/Book/BookPageComponents.h"

#include <QWidget>

namespace {
// An empty string becomes nullopt, so an item id, type or link that was not given is absent rather
// than empty.
std::optional<QString> given(const QString& text) {
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}
} // namespace

QWidget* CollectionPages::bookPage(const BookPage& page) {
    BookPageFields fields;
    fields.bookTitle = page.title;
    fields.authorName = page.author;
    fields.thumbnail = page.thumbnail;
    fields.totalPages = page.totalPages;
    fields.bookId = page.bookId;
    fields.itemId = given(page.itemId);
    fields.bookSize = page.size;
    fields.descriptions = page.description;
    fields.bookSubjects = page.subject;
    fields.publicationType = given(page.publicationType);
    fields.link = given(page.link);
    fields.fromFavourites = page.isFromFavorites;
    auto* screen = new BookPageScreenDesktop(std::move(fields));
    // Stores both ids on the screen as dynamic properties, so they can be read back from the
    // widget by name.
    screen->setProperty("bookId", page.bookId);
    screen->setProperty("itemId", page.itemId);
    return screen;
}

QWidget* CollectionPages::compactBookPage(const BookPage& page) {
    BookPageComponents::Fields fields;
    fields.bookTitle = page.title;
    fields.authorName = page.author;
    fields.thumbnail = page.thumbnail;
    fields.totalPages = page.totalPages;
    fields.bookSize = page.size;
    fields.descriptions = page.description;
    fields.link = given(page.link);
    fields.bookId = page.bookId;
    fields.bookSubjects = page.subject;
    // The compact page takes the type as given, even when empty.
    fields.publicationType = page.publicationType;
    // The favourite control is shown, and tested, only when the page was not opened from the
    // favourites.
    fields.showFavourite = !page.isFromFavorites;
    fields.testFavourite = !page.isFromFavorites;
    return new BookPageComponents(std::move(fields));
}

QWidget* CollectionPages::summaryPage(const QString& summary) {
    return new SummaryScreenDesktop(summary);
}

QWidget* CollectionPages::recommendationsPage() {
    return new SearchScreenDesktop();
}
