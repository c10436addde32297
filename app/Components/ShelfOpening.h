#pragma once

#include "Model/Stored/BookInfo.h"

#include <QString>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

class QWidget;

// How the collection screens open a book in the reader: one road for every card (the home
// state's opening road, which decides between the stored bytes and the backend). The road is
// reached through a hook, so that these screens do not depend on how the reader is built.
class ShelfOpening {
public:
    // The card's fields, as the opening road stores and shows them.
    struct Book {
        QString title;
        QString author;
        QString thumbnail;
        QString description;
        QString size;
        QString totalPages;
        QString bookId; // the catalogue item's id
        QString subject;
        QString publicationType;
        QString sampleLink;
        QString link;
        bool desktopReader = true; // the compact layout opens its own reader
    };
    using Hook =
        std::function<QCoro::Task<>(QWidget* context, Book book, std::shared_ptr<const BookInfo> stored)>;

    // Opens the book from the screen that asks (its stored copy when given); completes once the
    // reader is open or the road ended with a message.
    static QCoro::Task<> open(QWidget* context, Book book, std::shared_ptr<const BookInfo> stored = {});
    static void setHook(Hook hook);
};
