#include "ReaderRoute.h"

#include "Components/PdfReaderPage.h"
#include "Components/ShowToast.h"
#include "Shared/Navigator.h"
#include "Shared/RouteNames.h"

#include <QPointer>

QWidget* ReaderRoute::makeReader(Navigator& root, const ReaderOpening::Request& request) {
    return root.buildScreen(request.isDesktopPDF ? RouteNames::pdfViewerDesktopScreen
                                                 : RouteNames::pdfViewerScreen,
                            QVariant::fromValue(request));
}

ReaderOpening ReaderRoute::from(QWidget* context) {
    QPointer<Navigator> root = context ? Navigator::of(context, true) : nullptr;
    ReaderOpening steps;
    steps.showToast = [](const QString& text) { ShowToast::showToast(text); };
    steps.openReader = [root](const ReaderOpening::Request& request) {
        if (!root)
            return;
        QWidget* reader = makeReader(*root, request);
        root->push(reader, {reader->objectName(), {}});
    };
    steps.showLoadFailure = [root](const QString& error, const QString& description) {
        if (root)
            PdfReaderPage::showErrorDialog(root, error, description);
    };
    return steps;
}
