/*
 * Runs one whole-word search over a session's page texts as they become known. start() clears the
 * old search and, on the next turn of the event loop, subscribes to textsExtracted, asks for all
 * texts and scans those already there. scan() appends hits in ascending page order and uses
 * m_scanned so that no page is searched twice; finish() disconnects and marks the search complete.
 * A generation number, renewed by construction and by clear(), lets a queued start step see that
 * it no longer belongs to the current search.
 */
#include "PdfTextSearchResult.h"

#include "PdfDocumentSession.h"
#include "Utils/WholeWordSearch.h"

#include <algorithm>

namespace {
// Shared by all results, so each construction or clear() takes a generation that the others have
// not used.
int g_generation = 0;
}

PdfTextSearchResult::PdfTextSearchResult(QObject* parent) : QObject(parent), m_generation(++g_generation) {}

std::optional<PdfTextSearchResult::Hit> PdfTextSearchResult::currentHit() const {
    if (m_hits.isEmpty())
        return std::nullopt;
    return m_hits.at(m_current);
}

QList<int> PdfTextSearchResult::hitsOnPage(int page) const {
    // Hits are sorted by page because scan() only ever moves forward through pages. With hits on
    // pages 0, 2, 2 and 5, a page of 2 finds position 1 and collects {1, 2}.
    auto first = std::lower_bound(m_hits.begin(), m_hits.end(), page,
                                  [](const Hit& hit, int p) { return hit.page < p; });
    QList<int> positions;
    for (auto it = first; it != m_hits.end() && it->page == page; ++it)
        positions.append(int(it - m_hits.begin()));
    return positions;
}

void PdfTextSearchResult::nextInstance() {
    if (m_hits.isEmpty())
        return;
    // Wraps around: with 3 hits, moving on from position 2 gives 0.
    m_current = (m_current + 1) % int(m_hits.size());
    Q_EMIT changed();
    Q_EMIT currentHitChanged();
}

void PdfTextSearchResult::previousInstance() {
    if (m_hits.isEmpty())
        return;
    // Size is added before subtracting because % of a negative int stays negative in C++: from
    // position 0 of 3 hits, (0 + 3 - 1) % 3 = 2.
    m_current = (m_current + int(m_hits.size()) - 1) % int(m_hits.size());
    Q_EMIT changed();
    Q_EMIT currentHitChanged();
}

void PdfTextSearchResult::clear() {
    // Disconnecting stops batches from an earlier session from reaching scan(), and the new
    // generation makes any queued start step return at once.
    for (const auto& connection : m_connections)
        disconnect(connection);
    m_connections.clear();
    m_session.clear();
    m_hits.clear();
    m_current = 0;
    m_scanned = 0;
    m_completed = false;
    m_generation = ++g_generation;
}

void PdfTextSearchResult::start(PdfDocumentSession* session, const QString& term) {
    clear();
    m_session = session;
    m_term = term;
    const int generation = m_generation;
    // The caller listens once this returns: the first answer comes on the next turn of the loop.
    QMetaObject::invokeMethod(
        this,
        [this, generation] {
            if (generation != m_generation)
                return;
            // With no session, a session that is not ready or an empty term, the search completes
            // at once with no hits.
            if (!m_session || m_session->state() != PdfDocumentSession::State::Ready || m_term.isEmpty()) {
                finish();
                return;
            }
            // Connected before the texts are requested, so no batch announced after the request is
            // missed; the scan of texts already known may overlap a batch, and m_scanned keeps
            // that from doubling hits.
            m_connections << connect(m_session, &PdfDocumentSession::textsExtracted, this,
                                     [this](int first, int count) { scan(first, count); });
            m_session->extractAllText();
            scan(0, int(m_session->pageTexts().size()));
        },
        Qt::QueuedConnection);
}

void PdfTextSearchResult::scan(int first, int count) {
    if (!m_session || m_completed)
        return;
    const QStringList& texts = m_session->pageTexts();
    const bool hadResult = hasResult();
    const qsizetype before = m_hits.size();
    // Starts at m_scanned and stops at the texts known so far: with m_scanned 4 and a batch of
    // first 2, count 5, pages 4 to 6 are searched.
    for (int page = qMax(first, m_scanned); page < first + count && page < texts.size(); ++page) {
        for (int start : WholeWordSearch::find(texts.at(page), m_term))
            m_hits.append({page, start, int(m_term.size())});
        m_scanned = page + 1;
    }
    // The first hit makes a current hit appear, so both signals go out; later batches only report
    // the pages from their first to their last new hit.
    if (!hadResult && hasResult()) {
        Q_EMIT changed();
        Q_EMIT currentHitChanged();
    } else if (m_hits.size() > before) {
        Q_EMIT hitsAdded(m_hits.at(before).page, m_hits.constLast().page);
    }
    // Completion is judged against the document's page count, not against how many texts are
    // known.
    if (m_scanned >= m_session->pageCount())
        finish();
}

void PdfTextSearchResult::finish() {
    for (const auto& connection : m_connections)
        disconnect(connection);
    m_connections.clear();
    m_completed = true;
    Q_EMIT changed();
}
