#include "CompactBookPage.h"

#include "Desktop/Collections/CollectionPages.h"
#include "Routes/Navigator.h"

QWidget* CompactBookPage::push(QWidget* context, const CompactBookPage& page) {
    Navigator* root = context ? Navigator::of(context, true) : nullptr;
    if (!root)
        return nullptr;
    CollectionPages::BookPage shown;
    shown.title = page.title;
    shown.author = page.author;
    shown.thumbnail = page.cover;
    shown.totalPages = page.pages;
    shown.bookId = page.bookId;
    shown.size = page.size;
    shown.description = page.description;
    shown.subject = page.subject;
    shown.publicationType = page.publicationType;
    shown.link = page.link.value_or(QString());
    QWidget* screen = CollectionPages::bookPage(shown);
    root->push(screen);
    return screen;
}
