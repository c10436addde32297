#pragma once

#include <QPointF>
#include <QString>

// One entry of a document's bookmarks (its outline), in document order with its depth. Part of
// the pdf module's interface: a change raises kPdfInterfaceVersion.
struct PdfOutlineEntry {
    QString title;
    int level = 0; // 0 for a top entry
    int page = 0;  // 0-based
    QPointF location;
};
