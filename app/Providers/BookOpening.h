#pragma once

#include <QString>

// The fields of a book as the card or the book page that opens it shows them; a book stored by
// the opening keeps them as they are given.
struct BookOpening {
    QString author;
    QString bookId; // catalogue id: the key of the already-stored test
    QString size;   // in MB, as shown
    QString subject;
    QString title;       // already cleaned by the caller
    QString description; // already cleaned by the caller
    QString publicationType;
    QString sampleLink;
    QString thumbnail;
    QString totalPages;
    QString fileLink; // the document on the backend
};
