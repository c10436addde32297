#pragma once

#include "Providers/BookOpening.h"

#include <qcoro/qcorotask.h>

#include <functional>

class QWidget;

// Where every read and download action of the catalogue's cards and pages opens a book: the home
// state's opening road (HomeProvider::routToPdf), which looks the document up and stores it; the
// reader it answers is pushed on the root navigator (the desktop reader, or the compact one for
// compact screens).
class BookOpener {
public:
    // True when the reader was opened. Never raises.
    using Road = std::function<QCoro::Task<bool>(QWidget* context, BookOpening book)>;
    using ReaderRoad =
        std::function<QCoro::Task<bool>(QWidget* context, BookOpening book, bool isDesktopPDF)>;

    static QCoro::Task<bool> open(QWidget* context, BookOpening book, bool isDesktopPDF = true);
    // Another road in place of the reader's (tests); an empty one puts the reader's back.
    static void setRoad(Road road);
    // A road that is also told which reader was asked for.
    static void setReaderRoad(ReaderRoad road);
};
