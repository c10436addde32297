#pragma once

#include <QTextBrowser>

#include <functional>

// Markdown shown as formatted, selectable text: headings of levels 1 to 3 at 30, 24 and 20 (2 and 3
// in the accent colour), paragraphs and lists at 18 with a line height of 1.4, block quotes in grey
// italics, code in a monospaced font on a faint grey, links underlined in violet. A link opens in
// the browser only when it is an http or https address; any other is refused with a message.
//
// The text comes from a server or from the offline store, so it is treated as hostile: HTML in it
// is shown as written, pictures show their alternative text and nothing is ever loaded (no file,
// no address), a text beyond maxChars is cut with a note, and it is parsed on a worker thread and
// shaped so that its layout, which the view does again at each change of width, stays short on
// the UI thread: the text, its lines, its table cells and its runs of formatting are bounded
// (see MarkdownShaping).
class MarkdownView : public QTextBrowser {
    Q_OBJECT
public:
    using UrlOpener = std::function<bool(const QUrl&)>;

    // The longest text shown.
    static constexpr qsizetype maxChars = 128 * 1024;
    // Tables keep at most this many cells in all; a table past it is shown as lines of text.
    static constexpr int maxTableCells = 400;
    // The text keeps at most about this many runs of formatting (a link, a word in bold…); a
    // block past it is shown in one format.
    static constexpr int maxFormatRuns = 2000;

    explicit MarkdownView(QWidget* parent = nullptr);
    ~MarkdownView() override;

    // Shows the text once it is prepared (ready() then); until then the view is empty.
    void setMarkdownText(const QString& markdown);
    // The part of a text that the view shows: all of it up to maxChars characters; a longer one
    // up to its last line end within them.
    static QString shownPart(const QString& markdown);
    bool isPreparing() const { return m_preparing; }
    // Opens a link as a click does.
    void activateLink(const QUrl& url);
    // Another way to open addresses (tests); an empty one puts the desktop's back.
    static void setUrlOpener(UrlOpener opener);
    // Whether a link is one the view opens.
    static bool isOpenable(const QUrl& url);

Q_SIGNALS:
    void message(const QString& text);
    void ready();

protected:
    void changeEvent(QEvent* event) override;

private:
    void showPrepared(QTextDocument* document, int generation);
    // The note under a cut text, in the current localisation.
    void pickCutNote();

    QTextDocument* m_document = nullptr; // the prepared document shown, owned here
    int m_generation = 0;
    bool m_preparing = false;
    bool m_cutPending = false; // the text on its way was cut
    bool m_cut = false;        // the text shown was cut: its last block is the note
};
