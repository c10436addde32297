#pragma once

#include "CompactBookPage.h"
#include "Providers/BookPageFields.h"
#include "Shared/Home/SearchSuggestionsBooks.h"
#include "Shared/Home/SearchViewBookDesktop.h"

#include <cstddef>

// What the compact shelves (recommendations, top picks) put on a card and hand to the book page,
// read through the holder's item getters.
namespace ShelfEntries {

// The book page's values; no sample (the home's top picks add theirs).
template <class Shelf> BookPageComponents::Fields page(const Shelf& shelf, std::size_t index) {
    BookPageComponents::Fields page;
    page.bookTitle = shelf.getBookTitle(index);
    page.authorName = shelf.getAuthorName(index);
    page.thumbnail = shelf.getBooksThumbNail(index);
    page.totalPages = shelf.getTotalPages(index);
    page.bookSize = shelf.getBookSize(index);
    page.descriptions = shelf.getBookDescription(index);
    page.link = shelf.getLink(index);
    page.bookId = shelf.getBookId(index);
    page.bookSubjects = shelf.getBookSubject(index);
    page.publicationType = shelf.publicationType(index);
    return page;
}

// The list-layout card of the "View all" lists: no type and no sample go to the reader.
template <class Shelf>
SearchSuggestionsBooks::Fields card(const Shelf& shelf, std::size_t index, bool favourite) {
    SearchSuggestionsBooks::Fields card;
    card.title = shelf.getBookTitle(index);
    card.author = shelf.getAuthorName(index);
    card.coverUrl = shelf.getBooksThumbNail(index);
    card.sizeMb = shelf.getBookSize(index);
    card.description = shelf.getBookDescription(index);
    card.fileUrl = shelf.getLink(index);
    card.itemId = shelf.getBookId(index);
    card.pageCount = shelf.getTotalPages(index);
    card.subject = shelf.getBookSubject(index);
    card.isFavourite = favourite;
    card.showDownload = true;
    return card;
}

// The list-layout card of a catalogue search result, from the values the result grids read.
inline SearchSuggestionsBooks::Fields resultCard(const SearchViewBookDesktop::Fields& result) {
    SearchSuggestionsBooks::Fields card;
    card.title = result.bookTitle;
    card.author = result.authorName;
    card.coverUrl = result.thumbnail;
    card.sizeMb = result.bookSize;
    card.description = result.descriptions;
    card.fileUrl = result.link;
    card.itemType = result.publicationType;
    card.isFavourite = result.isFavourite;
    card.showDownload = true;
    card.itemId = result.bookId;
    card.pageCount = result.totalPages;
    card.subject = result.bookSubjects;
    return card;
}

// The book page of a catalogue search result.
inline BookPageComponents::Fields resultPage(const BookPageFields& result) {
    BookPageComponents::Fields page;
    page.bookTitle = result.bookTitle;
    page.authorName = result.authorName;
    page.thumbnail = result.thumbnail;
    page.totalPages = result.totalPages;
    page.bookSize = result.bookSize;
    page.descriptions = result.descriptions;
    page.link = result.link;
    page.bookId = result.bookId;
    page.bookSubjects = result.bookSubjects;
    page.publicationType = result.publicationType.value_or(QString());
    return page;
}

} // namespace ShelfEntries
