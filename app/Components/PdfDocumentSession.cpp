#include "PdfDocumentSession.h"

#include "PdfDocumentWorker.h"

PdfDocumentSession::PdfDocumentSession(QObject* parent) : QObject(parent) {}

PdfDocumentSession::~PdfDocumentSession() {
    if (m_worker)
        m_worker->stop();
}

void PdfDocumentSession::open(DocumentBytes::Shared bytes) {
    if (m_worker)
        m_worker->stop();
    m_pageSizes.clear();
    m_outline.clear();
    m_texts.clear();
    m_extractionStarted = false;
    m_outlineKnown = false;
    m_state = State::Loading;
    m_worker = std::make_unique<PdfDocumentWorker>(std::move(bytes), this);
    m_worker->start();
}

QSizeF PdfDocumentSession::pageSize(int page) const {
    return page >= 0 && page < m_pageSizes.size() ? m_pageSizes.at(page) : QSizeF();
}

void PdfDocumentSession::extractAllText() {
    if (m_extractionStarted || !m_worker)
        return;
    m_extractionStarted = true;
    m_worker->startExtraction();
}

void PdfDocumentSession::setWantedRenders(const QList<RenderRequest>& requests) {
    if (!m_worker)
        return;
    std::vector<PdfDocumentWorker::RenderJob> jobs;
    jobs.reserve(requests.size());
    for (const RenderRequest& request : requests)
        jobs.push_back({request.page, request.size});
    m_worker->setRenders(std::move(jobs));
}

quint64 PdfDocumentSession::requestSelection(int page, QPointF from, QPointF to) {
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
    if (first != m_texts.size())
        return;
    const int count = int(texts.size());
    m_texts += texts;
    Q_EMIT textsExtracted(first, count);
    if (m_texts.size() == pageCount())
        Q_EMIT textsFinished();
}
