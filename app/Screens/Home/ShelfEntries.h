#pragma once

#include "CompactBookPage.h"
#include "SearchSuggestionsBooks.h"

#include <cstddef>

// What the compact shelves (recommendations, top picks) put on a card and hand to the book page,
// read through the holder's item getters.
namespace ShelfEntries {

template <class Shelf> CompactBookPage page(const Shelf& shelf, std::size_t index) {
    CompactBookPage page;
    page.title = shelf.getBookTitle(index);
    page.author = shelf.getAuthorName(index);
    page.cover = shelf.getBooksThumbNail(index);
    page.pages = shelf.getTotalPages(index);
    page.size = shelf.getBookSize(index);
    page.description = shelf.getBookDescription(index);
    page.link = shelf.getLink(index);
    page.bookId = shelf.getBookId(index);
    page.subject = shelf.getBookSubject(index);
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

} // namespace ShelfEntries
