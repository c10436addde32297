#pragma once

#include "Providers/BookOpening.h"

#include <qcoro/qcorotask.h>

#include <functional>

class QWidget;

// Where every read and download action of the catalogue's cards and pages opens a book: the home
// state's opening road (HomeProvider::routToPdf), which looks the document up, stores it and pushes
// the desktop reader on the root navigator.
class BookOpener {
public:
    // True when the reader was opened. Never raises.
    using Road = std::function<QCoro::Task<bool>(QWidget* context, BookOpening book)>;

    static QCoro::Task<bool> open(QWidget* context, BookOpening book);
    // Another road in place of the reader's (tests); an empty one puts the reader's back.
    static void setRoad(Road road);
};
