#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

class QWidget;

// The values of a book that a card or a book page hands to the reader's opening road, in the
// road's order; a book stored by the road keeps them.
struct BookToOpen {
    QString author;
    QString bookId;
    QString size;
    QString subject;
    QString title;       // already cleaned
    QString description; // as the caller has it
    QString publicationType;
    QString sampleLink;
    QString thumbnail;
    QString totalPages;
    QString fileLink;
};

// Where every read and download action of the catalogue's cards and pages opens a book: the home
// state's opening road, which looks the document up, stores it and pushes the desktop reader.
class BookOpener {
public:
    // True when the reader was opened. Never raises.
    using Road = std::function<QCoro::Task<bool>(QWidget* context, BookToOpen book)>;

    static QCoro::Task<bool> open(QWidget* context, BookToOpen book);
    // Another road in place of the reader's (tests); an empty one puts the reader's back.
    static void setRoad(Road road);
};
