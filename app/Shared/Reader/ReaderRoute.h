#pragma once

#include "Model/Stored/DocumentBytes.h"
#include "Providers/BookOpening.h"
#include "Providers/OpeningOutcome.h"

#include <QMetaType>
#include <qcoro/qcorotask.h>

class Navigator;
class QWidget;

// The screen side of opening a book: HomeProvider::routToPdf answers how the opening ended and
// this acts on it. The reader is pushed on the root navigator, above the main shell and its tabs;
// a failure text goes to the toast overlay. A document that does not load is the reader's own
// failure: it closes itself and shows its dialog.
// The caller's layout picks the reader: the desktop one (isDesktopPDF) or the compact one.
//   co_await ReaderRoute::open(this, book, true);
class ReaderRoute {
public:
    // Opens the book through the home state; true when the reader was pushed. The navigator is
    // found when the opening starts, so the book still opens if the calling screen closes
    // meanwhile. Never raises.
    static QCoro::Task<bool> open(QWidget* context, BookOpening book, bool isDesktopPDF);
    // Acts on an outcome over that root navigator (none: only the toast); true when the reader
    // was pushed.
    static bool follow(Navigator* root, const OpeningOutcome& outcome, bool isDesktopPDF);
    // The reader page for an outcome that opens it, built by the root navigator from the reader's
    // route name with the outcome as its argument: PDFViewerDesktopScreen or PdfViewerScreen.
    static QWidget* makeReader(Navigator& root, const OpeningOutcome& outcome, bool isDesktopPDF);
};

Q_DECLARE_METATYPE(OpeningOutcome)
