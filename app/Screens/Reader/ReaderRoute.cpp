/*
 * Supplies the steps that open a reader: showing toasts, pushing the desktop or compact reader
 * chosen by request.isDesktopPDF, and a load-failure dialog.
 */
#include "ReaderRoute.h"

#include "Components/PdfReaderPage.h"
#include "Components/ShowToast.h"
#include "Desktop/Reader/PDFViewerDesktopScreen.h"
#include "Screens/Reader/PdfViewerScreen.h"
#include "Shared/Navigator.h"

#include <QPointer>

QWidget* ReaderRoute::makeReader(const ReaderOpening::Request& request) {
    if (request.isDesktopPDF)
        return new PDFViewerDesktopScreen(request.url, request.bytes);
    return new PdfViewerScreen(request.url, request.bytes);
}

ReaderOpening ReaderRoute::from(QWidget* context) {
    // The navigator is held as a QPointer, so opening a reader or reporting a failure after it is
    // gone, or with a null context, does nothing; toasts never need it.
    QPointer<Navigator> root = context ? Navigator::of(context, true) : nullptr;
    ReaderOpening steps;
    steps.showToast = [](const QString& text) { ShowToast::showToast(text); };
    steps.openReader = [root](const ReaderOpening::Request& request) {
        if (!root)
            return;
        QWidget* reader = makeReader(request);
        root->push(reader, {reader->objectName(), {}});
    };
    steps.showLoadFailure = [root](const QString& error, const QString& description) {
        if (root)
            PdfReaderPage::showErrorDialog(root, error, description);
    };
    return steps;
}
