/*
 * Declares the Qt Pdf implementation of PdfEngineDocument: every override forwards to the single
 * QPdfDocument it owns, so the object's state is just that document's loaded state.
 */
#pragma once

#include "Modules/PdfEngine.h"

#include <QPdfDocument>

// A PDF document over Qt Pdf.
class QtPdfEngineDocument : public PdfEngineDocument {
public:
    bool load(QIODevice* device) override;
    QString errorDescription() const override;
    int pageCount() const override;
    QSizeF pagePointSize(int page) const override;
    QImage render(int page, QSize size) override;
    Selection selection(int page, QPointF from, QPointF to) override;
    QList<QPolygonF> selectionAtIndex(int page, int start, int length) override;
    QString pageText(int page) override;
    QList<PdfOutlineEntry> outline() override;

private:
    QPdfDocument m_document;
};
