#pragma once

#include "Providers/BookOpening.h"

#include <qcoro/qcorotask.h>

#include <functional>

class QWidget;

// Where every read and download action of the catalogue's cards and pages opens a book: the home
// state's opening road (HomeProvider::routToPdf), which looks the document up, stores it and pushes
// the reader on the root navigator (the desktop reader, or the compact one for the compact cards).
class BookOpener {
public:
    // True when the reader was opened. Never raises.
    using Road = std::function<QCoro::Task<bool>(QWidget* context, BookOpening book)>;

    static QCoro::Task<bool> open(QWidget* context, BookOpening book, bool desktopReader = true);
    // Another road in place of the reader's (tests); an empty one puts the reader's back.
    static void setRoad(Road road);
};
