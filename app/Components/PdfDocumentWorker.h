#pragma once

#include "Model/Stored/DocumentBytes.h"

#include <QImage>
#include <QList>
#include <QMutex>
#include <QPointF>
#include <QPolygonF>
#include <QSize>
#include <QThread>
#include <QWaitCondition>

#include <deque>
#include <optional>
#include <vector>

class PdfDocumentSession;

// The thread that does every PDF library call of one open document, on a document of its own
// over the shared bytes: loading, page images, page texts, hit and selection outlines. The window
// never waits for the library. Jobs are taken by priority: the selection being drawn, the page
// images on screen, the outlines of search hits, then the next page text; the bookmarks when asked
// for, or after the texts (reading them can take a second on a long book).
class PdfDocumentWorker : public QThread {
    Q_OBJECT
public:
    struct RenderJob {
        int page = 0;
        QSize size; // device pixels
    };
    struct SelectionJob {
        int page = 0;
        QPointF from; // page points
        QPointF to;
        quint64 id = 0;
    };
    struct HitJob {
        int page = 0;
        int generation = 0;
        QList<QPair<int, int>> ranges; // character start and length on the page
    };

    PdfDocumentWorker(DocumentBytes::Shared bytes, PdfDocumentSession* session);
    ~PdfDocumentWorker() override;

    // Replaces the wanted page images (first = most wanted).
    void setRenders(std::vector<RenderJob> jobs);
    void requestSelection(const SelectionJob& job);
    void requestHits(HitJob job);
    // Reads the page texts from page `from` on.
    void startExtraction(int from);
    // The bookmarks before the page texts.
    void hurryOutline();
    // The bookmarks once nothing else is asked for (the texts were read elsewhere).
    void readOutlineWhenIdle();
    // Asks the thread to end after its current job and waits for it.
    void stop();

protected:
    void run() override;

private:
    enum class Kind { None, Selection, Render, Outline, Hits, Text };
    Kind takeJob(RenderJob& render, SelectionJob& selection, HitJob& hits, int& textPage);

    DocumentBytes::Shared m_bytes;
    PdfDocumentSession* m_session;
    QMutex m_mutex;
    QWaitCondition m_wake;
    std::vector<RenderJob> m_renders;
    std::optional<SelectionJob> m_selection;
    std::deque<HitJob> m_hits;
    bool m_extract = false;
    bool m_outlineDone = false;
    bool m_outlineUrgent = false;
    bool m_outlineIdle = false;
    int m_nextTextPage = 0;
    int m_pageCount = -1; // known once loaded
    bool m_stop = false;
};
