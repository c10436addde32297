#pragma once

#include "Providers/ReaderOpening.h"

#include <QMetaType>

class Navigator;
class QWidget;

// The screen side of opening a book: what HomeProvider::routToPdf asks of the screen that calls
// it. Toasts go to the toast overlay; the reader is pushed on the root navigator, above the main
// shell and its tabs; the load-failure message is the reader's own dialog. The navigator is found
// when the opening starts, so the book still opens if the calling screen closes meanwhile.
//   co_await home->routToPdf(book, ReaderRoute::from(this), true);
class ReaderRoute {
public:
    static ReaderOpening from(QWidget* context);
    // The reader page for a request, built by the root navigator from the reader's route name
    // with the request as its argument: PDFViewerDesktopScreen or PdfViewerScreen.
    static QWidget* makeReader(Navigator& root, const ReaderOpening::Request& request);
};

Q_DECLARE_METATYPE(ReaderOpening::Request)
