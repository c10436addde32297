#pragma once

#include "Model/Stored/DocumentBytes.h"
#include "Modules/PdfOutlineEntry.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QPolygonF>
#include <QSizeF>
#include <QStringList>

#include <memory>

class PdfDocumentWorker;
class PdfTextProcesses;
class QThread;

// One opened PDF document as the viewer sees it: its pages, bookmarks and texts, and page images
// made on request. Every library call runs on a worker thread; answers arrive as signals on the
// thread of this object.
class PdfDocumentSession : public QObject {
    Q_OBJECT
public:
    enum class State { Empty, Loading, Ready, Failed };
    struct RenderRequest {
        int page = 0;
        QSize size; // device pixels
    };

    explicit PdfDocumentSession(QObject* parent = nullptr);
    ~PdfDocumentSession() override;

    // Starts reading the document; loaded() or failed() follows.
    void open(DocumentBytes::Shared bytes);
    State state() const { return m_state; }
    int pageCount() const { return int(m_pageSizes.size()); }
    // In points; an empty size for a page outside the document.
    QSizeF pageSize(int page) const;
    // The bookmarks, read after the first pages are drawn; outlineReady() tells when they are known.
    const QList<PdfOutlineEntry>& outline() const { return m_outline; }
    bool outlineKnown() const { return m_outlineKnown; }
    // Reads the bookmarks before anything but page images.
    void requestOutline();

    // Reads the text of every page, in page order, once; textsExtracted() reports each batch. A
    // long book is read by helper processes side by side, or here when they cannot be used.
    void extractAllText();
    bool textExtractionStarted() const { return m_extractionStarted; }
    // The texts read so far: element i is the text of page i, pages in order from the first.
    const QStringList& pageTexts() const { return m_texts; }
    bool textsComplete() const { return m_state == State::Ready && m_texts.size() == pageCount(); }

    // Replaces the page images wanted now, most wanted first.
    void setWantedRenders(const QList<RenderRequest>& requests);
    // The text between two points of a page (in points); selectionReady() answers with the id.
    quint64 requestSelection(int page, QPointF from, QPointF to);
    // The outlines of character ranges of a page; hitBoundsReady() answers.
    void requestHitBounds(int page, int generation, const QList<QPair<int, int>>& ranges);

    QString errorText() const { return m_errorText; }
    QString errorDescription() const { return m_errorDescription; }

Q_SIGNALS:
    void loaded();
    void failed(const QString& error, const QString& description);
    void pageRendered(int page, const QImage& image);
    // Pages [first, first + count) have their text now.
    void textsExtracted(int first, int count);
    void textsFinished();
    void outlineReady();
    void selectionReady(quint64 id, int page, const QString& text, const QList<QPolygonF>& bounds);
    void hitBoundsReady(int page, int generation, const QList<QList<QPolygonF>>& bounds);

private:
    friend class PdfDocumentWorker;
    void deliverLoaded(QList<QSizeF> sizes);
    void deliverOutline(QList<PdfOutlineEntry> outline);
    void deliverFailure(const QString& error, const QString& description);
    void deliverTexts(int first, QStringList texts);
    void startTexts();
    void startTextProcesses(int count);
    void stopTextProcesses();

    std::unique_ptr<PdfDocumentWorker> m_worker;
    DocumentBytes::Shared m_bytes;
    QThread* m_textThread = nullptr;
    int m_textGeneration = 0; // tells answers of earlier helper processes from the current ones
    State m_state = State::Empty;
    QList<QSizeF> m_pageSizes;
    QList<PdfOutlineEntry> m_outline;
    QStringList m_texts;
    bool m_extractionStarted = false;
    bool m_rendersAsked = false;
    bool m_imageShown = false;
    bool m_textsAfterImage = false; // the helper processes start with the first page image
    bool m_outlineKnown = false;
    quint64 m_nextSelection = 0;
    QString m_errorText;
    QString m_errorDescription;
};
