#pragma once

#include "ModuleInterface.h"
#include "PdfOutlineEntry.h"

#include <QIODevice>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QSize>
#include <QSizeF>
#include <QString>

// One PDF document as the PDF module reads it. Not thread-safe: it is created, used and deleted
// on one thread. Pages are 0-based; positions are in page points.
class PdfEngineDocument {
public:
    struct Selection {
        QString text;
        QList<QPolygonF> bounds;
    };

    virtual ~PdfEngineDocument() = default;

    // Reads the document from `device`, which must stay open while the document lives. False
    // when it cannot be opened; errorDescription() then says why, in the reader's words.
    virtual bool load(QIODevice* device) = 0;
    virtual QString errorDescription() const = 0;

    virtual int pageCount() const = 0;
    virtual QSizeF pagePointSize(int page) const = 0;
    // The page drawn at `size` device pixels.
    virtual QImage render(int page, QSize size) = 0;
    // The text between two points of a page, and its outline.
    virtual Selection selection(int page, QPointF from, QPointF to) = 0;
    // The outline of `length` characters from character `start` of a page.
    virtual QList<QPolygonF> selectionAtIndex(int page, int start, int length) = 0;
    virtual QString pageText(int page) = 0;
    // The bookmarks, in document order with their depth.
    virtual QList<PdfOutlineEntry> outline() = 0;
};

// The PDF module's entry: a new, empty document, owned by the caller.
using CreatePdfEngineDocument = PdfEngineDocument* (*)();
inline constexpr const char* kPdfModule = "pdf";
inline constexpr int kPdfInterfaceVersion = 1;
inline constexpr const char* kCreatePdfEngineDocument = "tdl_create_pdf_document";
