/*
 * Runs the PDF engine for one document on its own thread. run() loads the document from the shared
 * bytes, reports the page sizes, and then loops on takeJob until stopped. The public methods are
 * called from the session's thread; each changes the job state under m_mutex and wakes the loop
 * through m_wake. Every answer goes back as a lambda queued onto the session's thread, which
 * either calls a deliver method or emits a session signal. Page texts are gathered into batches
 * between other jobs, so a render or selection asked for during extraction is taken before the
 * next page text.
 */
#include "PdfDocumentWorker.h"

#include "PdfDocumentSession.h"

#include "Modules/PdfEngine.h"
#include "Utils/ModuleLibrary.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QMutexLocker>

#include <algorithm>
#include <memory>

PdfDocumentWorker::PdfDocumentWorker(DocumentBytes::Shared bytes, PdfDocumentSession* session)
    : m_bytes(std::move(bytes)), m_session(session) {}

PdfDocumentWorker::~PdfDocumentWorker() {
    stop();
}

// m_stop is checked only between jobs, so wait() returns once the current library call ends and
// run() exits. A second call after the thread has ended returns at once, as in the destructor
// after the session's own stop().
void PdfDocumentWorker::stop() {
    {
        QMutexLocker lock(&m_mutex);
        m_stop = true;
    }
    m_wake.wakeAll();
    wait();
}

void PdfDocumentWorker::setRenders(std::vector<RenderJob> jobs) {
    {
        QMutexLocker lock(&m_mutex);
        // The list is replaced rather than appended to, so images no longer wanted are not drawn.
        m_renders = std::move(jobs);
    }
    m_wake.wakeAll();
}

void PdfDocumentWorker::requestSelection(const SelectionJob& job) {
    {
        QMutexLocker lock(&m_mutex);
        m_selection = job; // only the latest drag position matters
    }
    m_wake.wakeAll();
}

// A queued job is dropped when its generation differs or it is for the same page. For example,
// with (page 3, gen 5) and (page 4, gen 5) queued, a new (page 3, gen 5) leaves (page 4, gen 5)
// followed by the new job, while a new (page 9, gen 6) leaves only itself.
void PdfDocumentWorker::requestHits(HitJob job) {
    {
        QMutexLocker lock(&m_mutex);
        // A newer search makes the outlines of older ones useless.
        std::erase_if(m_hits, [&](const HitJob& queued) {
            return queued.generation != job.generation || queued.page == job.page;
        });
        m_hits.push_back(std::move(job));
    }
    m_wake.wakeAll();
}

void PdfDocumentWorker::hurryOutline() {
    {
        QMutexLocker lock(&m_mutex);
        m_outlineUrgent = true;
    }
    m_wake.wakeAll();
}

void PdfDocumentWorker::startExtraction(int from) {
    {
        QMutexLocker lock(&m_mutex);
        m_extract = true;
        // A negative start is raised to page 0. Setting the page also restarts extraction from
        // that page.
        m_nextTextPage = std::max(from, 0);
    }
    m_wake.wakeAll();
}

void PdfDocumentWorker::readOutlineWhenIdle() {
    {
        QMutexLocker lock(&m_mutex);
        m_outlineIdle = true;
    }
    m_wake.wakeAll();
}

// Blocks until a job is ready and hands it out through the matching out parameter; the order of
// the checks is the priority. Before loading, m_pageCount is -1, so neither text nor bookmark jobs
// can be handed out. m_outlineDone is set as the bookmarks are handed out, so they are read at
// most once per worker.
PdfDocumentWorker::Kind PdfDocumentWorker::takeJob(RenderJob& render, SelectionJob& selection, HitJob& hits,
                                                   int& textPage) {
    QMutexLocker lock(&m_mutex);
    for (;;) {
        if (m_stop)
            return Kind::None;
        if (m_selection) {
            selection = *m_selection;
            m_selection.reset();
            return Kind::Selection;
        }
        if (!m_renders.empty()) {
            render = m_renders.front();
            m_renders.erase(m_renders.begin());
            return Kind::Render;
        }
        const bool loaded = m_pageCount >= 0;
        if (loaded && m_outlineUrgent && !m_outlineDone) {
            m_outlineDone = true;
            return Kind::Outline;
        }
        if (!m_hits.empty()) {
            hits = std::move(m_hits.front());
            m_hits.pop_front();
            return Kind::Hits;
        }
        // The test is <= so that one extra step, with textPage equal to the page count, follows
        // the last page; run() uses that step to send the final batch.
        if (m_extract && m_nextTextPage <= m_pageCount) {
            textPage = m_nextTextPage++;
            return Kind::Text;
        }
        // Unasked, the bookmarks wait for the page texts: reading them cannot be interrupted.
        if (loaded && !m_outlineDone && (m_extract || m_outlineIdle)) {
            m_outlineDone = true;
            return Kind::Outline;
        }
        // The mutex is released while the thread sleeps; every public method wakes it after a
        // change.
        m_wake.wait(&m_mutex);
    }
}

void PdfDocumentWorker::run() {
    // The bytes are shared, never copied: the buffer reads them in place.
    QByteArray view = m_bytes ? QByteArray::fromRawData(reinterpret_cast<const char*>(m_bytes->data()),
                                                        qsizetype(m_bytes->size()))
                              : QByteArray();
    QBuffer buffer(&view);
    buffer.open(QIODevice::ReadOnly);
    // With m_session as its context, invokeMethod runs the lambda on the session's thread.
    const auto fail = [this](const QString& description) {
        QMetaObject::invokeMethod(
            m_session,
            [session = m_session, description] {
                session->deliverFailure(QStringLiteral("Unable to open the document"), description);
            },
            Qt::QueuedConnection);
    };
    // On any failure run() returns and the thread ends without ever taking a job.
    if (!m_bytes || m_bytes->empty() || !DocumentBytes::isPdf(m_bytes)) {
        fail(QStringLiteral("The file is not a PDF document."));
        return;
    }
    // The PDF library is loaded with the first document, here on the worker.
    const auto create = ModuleLibrary::entryAs<CreatePdfEngineDocument>(kPdfModule, kCreatePdfEngineDocument,
                                                                        kPdfInterfaceVersion);
    const std::unique_ptr<PdfEngineDocument> opened(create ? create() : nullptr);
    if (!opened) {
        fail(QStringLiteral("The PDF reader could not be loaded."));
        return;
    }
    PdfEngineDocument& document = *opened;
    if (!document.load(&buffer)) {
        fail(document.errorDescription());
        return;
    }
    const int pages = document.pageCount();
    QList<QSizeF> sizes;
    sizes.reserve(pages);
    for (int page = 0; page < pages; ++page)
        sizes.append(document.pagePointSize(page));
    {
        // Set under the mutex like every job field; from here on takeJob can hand out text and
        // bookmark jobs.
        QMutexLocker lock(&m_mutex);
        m_pageCount = pages;
    }
    QMetaObject::invokeMethod(
        m_session,
        [session = m_session, sizes = std::move(sizes)]() mutable {
            session->deliverLoaded(std::move(sizes));
        },
        Qt::QueuedConnection);

    // Page texts go out in batches, so that search can start on the first pages of a long book.
    QStringList batch;
    int batchStart = 0;
    QElapsedTimer sinceBatch;
    sinceBatch.start();
    // Sends the batch together with its first page and starts a fresh one. Assigning a new list
    // after the move leaves batch in a known empty state.
    auto flush = [&] {
        QMetaObject::invokeMethod(
            m_session,
            [session = m_session, first = batchStart, texts = std::move(batch)]() mutable {
                session->deliverTexts(first, std::move(texts));
            },
            Qt::QueuedConnection);
        batch = QStringList();
        sinceBatch.restart();
    };

    RenderJob render;
    SelectionJob selection;
    HitJob hits;
    int textPage = 0;
    for (;;) {
        switch (takeJob(render, selection, hits, textPage)) {
        case Kind::None:
            return;
        case Kind::Selection: {
            PdfEngineDocument::Selection found =
                document.selection(selection.page, selection.from, selection.to);
            QMetaObject::invokeMethod(
                m_session,
                [session = m_session, id = selection.id, page = selection.page, text = std::move(found.text),
                 bounds = std::move(found.bounds)] {
                    Q_EMIT session->selectionReady(id, page, text, bounds);
                },
                Qt::QueuedConnection);
            break;
        }
        case Kind::Render: {
            // A request for a page outside the document, or with no pixels, is skipped without an
            // answer.
            if (render.page < 0 || render.page >= pages || render.size.isEmpty())
                break;
            QImage image = document.render(render.page, render.size);
            QMetaObject::invokeMethod(
                m_session,
                [session = m_session, page = render.page, image = std::move(image)] {
                    Q_EMIT session->pageRendered(page, image);
                },
                Qt::QueuedConnection);
            break;
        }
        case Kind::Outline: {
            QList<PdfOutlineEntry> outline = document.outline();
            QMetaObject::invokeMethod(
                m_session,
                [session = m_session, outline = std::move(outline)]() mutable {
                    session->deliverOutline(std::move(outline));
                },
                Qt::QueuedConnection);
            break;
        }
        case Kind::Hits: {
            QList<QList<QPolygonF>> bounds;
            bounds.reserve(hits.ranges.size());
            // There is one outline list per range, in the order of the ranges, so element i
            // belongs to the i-th range the view sent.
            for (const auto& [start, length] : hits.ranges)
                bounds.append(document.selectionAtIndex(hits.page, start, length));
            QMetaObject::invokeMethod(
                m_session,
                [session = m_session, page = hits.page, generation = hits.generation,
                 bounds = std::move(bounds)] { Q_EMIT session->hitBoundsReady(page, generation, bounds); },
                Qt::QueuedConnection);
            break;
        }
        case Kind::Text:
            // The first page of a new batch records where the batch starts. The batch and its
            // timer survive across other jobs.
            if (batch.isEmpty())
                batchStart = textPage;
            if (textPage < pages)
                batch.append(document.pageText(textPage));
            // The last step also reports a document without pages, as an empty batch.
            if ((textPage == pages && (!batch.isEmpty() || pages == 0)) ||
                (!batch.isEmpty() && (batch.size() >= 64 || sinceBatch.elapsed() > 100)))
                flush();
            break;
        }
    }
}
