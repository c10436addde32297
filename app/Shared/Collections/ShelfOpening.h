#pragma once

#include "Model/Stored/BookInfo.h"
#include "Providers/BookOpening.h"

#include <memory>

#include <qcoro/qcorotask.h>

class QWidget;

// How the collection cards open a book: the home state's one opening road, with the screen side
// of the context (toasts, the reader over the whole window) and, for a stored book, its document
// read from the box file.
class ShelfOpening {
public:
    // Completes once the reader is open or the road ended with a message.
    static QCoro::Task<> open(QWidget* context, BookOpening book, bool desktopReader,
                              std::shared_ptr<const BookInfo> stored = {});
};
