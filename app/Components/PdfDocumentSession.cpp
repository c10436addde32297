/*
 * Keeps the state of one opened PDF for the view and hands all PDF work to a PdfDocumentWorker
 * thread, which answers through the deliver methods and through signals queued onto this object's
 * thread. open() stops any earlier worker and helper processes and resets every flag before it
 * starts a new worker. Page texts come either from the worker or from PdfTextProcesses running on
 * a thread of their own. m_textGeneration is bumped whenever helper processes start or stop, so
 * answers from ones already replaced are ignored. deliverTexts accepts only the batch that
 * continues the texts already held, which keeps pageTexts() in page order.
 */
#include "PdfDocumentSession.h"

#include "PdfDocumentWorker.h"
#include "PdfTextProcesses.h"

#include <QThread>
#include <QTimer>

namespace {
// The helper processes wait this long at most for the first page image, which they would slow.
constexpr int kTextsAfterImageMs = 300;
} // namespace

// The first page image to arrive lets deferred text extraction start at once, instead of waiting
// out the timer set in extractAllText.
PdfDocumentSession::PdfDocumentSession(QObject* parent) : QObject(parent) {
    connect(this, &PdfDocumentSession::pageRendered, this, [this] {
        m_imageShown = true;
        if (m_textsAfterImage)
            startTexts();
    });
}

// Text processes are stopped first; stopping the worker waits for its current job to finish.
PdfDocumentSession::~PdfDocumentSession() {
    stopTextProcesses();
    if (m_worker)
        m_worker->stop();
}

// m_bytes takes its copy of the shared pointer before the parameter is moved into the worker.
// Stopping the text processes also bumps the generation, so a timer or answer left over from the
// previous document is dropped.
void PdfDocumentSession::open(DocumentBytes::Shared bytes) {
    stopTextProcesses();
    if (m_worker)
        m_worker->stop();
    m_bytes = bytes;
    m_pageSizes.clear();
    m_outline.clear();
    m_texts.clear();
    m_extractionStarted = false;
    m_rendersAsked = false;
    m_imageShown = false;
    m_textsAfterImage = false;
    m_outlineKnown = false;
    m_state = State::Loading;
    m_worker = std::make_unique<PdfDocumentWorker>(std::move(bytes), this);
    m_worker->start();
}

QSizeF PdfDocumentSession::pageSize(int page) const {
    return page >= 0 && page < m_pageSizes.size() ? m_pageSizes.at(page) : QSizeF();
}

// Before loading has finished, or when countFor gives zero, the worker reads every text itself
// from page 0. Otherwise helper processes are used. If page images were asked for and none has
// arrived yet, the processes wait for the first image or for 300 ms, whichever comes first.
// startTexts clears m_textsAfterImage, so only one of the two starts them, and a generation change
// from open or stopTextProcesses voids the timer.
void PdfDocumentSession::extractAllText() {
    if (m_extractionStarted || !m_worker)
        return;
    m_extractionStarted = true;
    const int processes =
        m_state == State::Ready && m_bytes ? PdfTextProcesses::countFor(pageCount(), m_bytes->size()) : 0;
    if (processes == 0) {
        m_worker->startExtraction(0);
        return;
    }
    if (m_rendersAsked && !m_imageShown) {
        // Page images come first, as they do before texts read here.
        m_textsAfterImage = true;
        const int generation = m_textGeneration;
        QTimer::singleShot(kTextsAfterImageMs, this, [this, generation] {
            if (generation == m_textGeneration && m_textsAfterImage)
                startTexts();
        });
        return;
    }
    startTextProcesses(processes);
}

// The process count is computed again at start time; zero hands extraction to the worker from page
// 0.
void PdfDocumentSession::startTexts() {
    m_textsAfterImage = false;
    if (!m_worker || !m_bytes)
        return;
    const int processes = PdfTextProcesses::countFor(pageCount(), m_bytes->size());
    if (processes > 0)
        startTextProcesses(processes);
    else
        m_worker->startExtraction(0);
}

void PdfDocumentSession::startTextProcesses(int count) {
    // Each start gets a new generation. The lambdas below compare against it, so signals still
    // queued from an older PdfTextProcesses are ignored.
    const int generation = ++m_textGeneration;
    m_textThread = new QThread;
    auto* processes = new PdfTextProcesses(m_bytes, pageCount(), count);
    processes->moveToThread(m_textThread);
    // The processes object is deleted on its own thread once that thread's event loop ends in
    // stopTextProcesses.
    connect(m_textThread, &QThread::finished, processes, &QObject::deleteLater);
    connect(processes, &PdfTextProcesses::textsRead, this,
            [this, generation](int first, const QStringList& texts) {
                if (generation == m_textGeneration)
                    deliverTexts(first, texts);
            });
    connect(processes, &PdfTextProcesses::failed, this, [this, generation] {
        if (generation != m_textGeneration)
            return;
        // The rest is read here, from the first page not delivered.
        stopTextProcesses();
        // m_texts.size() is the first page not yet delivered, e.g. 120 when pages 0 to 119 have
        // arrived.
        if (m_worker)
            m_worker->startExtraction(int(m_texts.size()));
    });
    m_textThread->start();
    // Queued so that start() runs on the new thread rather than this one.
    QMetaObject::invokeMethod(processes, &PdfTextProcesses::start, Qt::QueuedConnection);
}

void PdfDocumentSession::stopTextProcesses() {
    // Bumped even when no thread runs, which also voids a pending timer from extractAllText.
    ++m_textGeneration;
    if (!m_textThread)
        return;
    m_textThread->quit();
    m_textThread->wait();
    delete m_textThread;
    m_textThread = nullptr;
}

void PdfDocumentSession::setWantedRenders(const QList<RenderRequest>& requests) {
    if (!m_worker)
        return;
    // Sticky: once any image has been asked for, extractAllText holds back helper processes until
    // an image has been shown.
    m_rendersAsked = m_rendersAsked || !requests.isEmpty();
    std::vector<PdfDocumentWorker::RenderJob> jobs;
    jobs.reserve(requests.size());
    for (const RenderRequest& request : requests)
        jobs.push_back({request.page, request.size});
    m_worker->setRenders(std::move(jobs));
}

quint64 PdfDocumentSession::requestSelection(int page, QPointF from, QPointF to) {
    // Ids rise with every request, even without a worker, so the view can always match
    // selectionReady to its latest drag.
    const quint64 id = ++m_nextSelection;
    if (m_worker)
        m_worker->requestSelection({page, from, to, id});
    return id;
}

void PdfDocumentSession::requestHitBounds(int page, int generation, const QList<QPair<int, int>>& ranges) {
    if (m_worker)
        m_worker->requestHits({page, generation, ranges});
}

void PdfDocumentSession::deliverLoaded(QList<QSizeF> sizes) {
    m_pageSizes = std::move(sizes);
    m_state = State::Ready;
    Q_EMIT loaded();
}

void PdfDocumentSession::requestOutline() {
    if (m_worker && !m_outlineKnown)
        m_worker->hurryOutline();
}

void PdfDocumentSession::deliverOutline(QList<PdfOutlineEntry> outline) {
    m_outline = std::move(outline);
    m_outlineKnown = true;
    Q_EMIT outlineReady();
}

void PdfDocumentSession::deliverFailure(const QString& error, const QString& description) {
    m_state = State::Failed;
    m_errorText = error;
    m_errorDescription = description;
    Q_EMIT failed(error, description);
}

void PdfDocumentSession::deliverTexts(int first, QStringList texts) {
    // A batch that does not continue the texts held is dropped. For example, with 64 pages held,
    // only a batch whose first page is 64 is taken. This keeps element i the text of page i when
    // answers from the worker and from helper processes overlap.
    if (first != m_texts.size())
        return;
    const int count = int(texts.size());
    m_texts += texts;
    Q_EMIT textsExtracted(first, count);
    // When helper processes read the texts, the worker may never have started extraction, so its
    // bookmark reading waits until readOutlineWhenIdle or requestOutline. A document without pages
    // ends here at once, on the worker's empty batch.
    if (m_texts.size() == pageCount()) {
        if (m_worker)
            m_worker->readOutlineWhenIdle(); // it waited for the texts
        Q_EMIT textsFinished();
    }
}
