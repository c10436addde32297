#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class PdfDocumentSession;

// The outcome of one whole-word search in a document, filled page by page as the page texts
// become known. It notifies when its first hit is found, when the search has gone through the
// whole document and when the current hit moves; clearing it does not notify. hitsAdded() tells
// the view of every later batch of hits, so that they are drawn as they are found.
class PdfTextSearchResult : public QObject {
    Q_OBJECT
public:
    struct Hit {
        int page = 0;   // 0-based
        int start = 0;  // character position in the page's text
        int length = 0; // characters
    };

    explicit PdfTextSearchResult(QObject* parent = nullptr);

    bool hasResult() const { return !m_hits.isEmpty(); }
    bool isSearchCompleted() const { return m_completed; }
    // 1-based; 0 while there is no hit.
    int currentInstanceIndex() const { return m_hits.isEmpty() ? 0 : m_current + 1; }
    int totalInstanceCount() const { return int(m_hits.size()); }
    const QList<Hit>& hits() const { return m_hits; }
    std::optional<Hit> currentHit() const;
    // Positions in hits() of the hits on a page.
    QList<int> hitsOnPage(int page) const;
    QString term() const { return m_term; }
    // Tells this search's answers from those of other searches.
    int generation() const { return m_generation; }

    void nextInstance();
    void previousInstance();
    // Forgets the hits and stops searching, without notifying.
    void clear();

    // Searches the session's texts, asking for them when nobody has yet.
    void start(PdfDocumentSession* session, const QString& term);

Q_SIGNALS:
    void changed();
    void currentHitChanged();
    // Hits were found on pages [first, last] after the first hit.
    void hitsAdded(int first, int last);

private:
    void scan(int first, int count);
    void finish();

    QPointer<PdfDocumentSession> m_session;
    QString m_term;
    QList<Hit> m_hits;
    int m_current = 0;
    int m_scanned = 0; // pages searched so far
    bool m_completed = false;
    int m_generation;
    QList<QMetaObject::Connection> m_connections;
};
