#pragma once

#include <QTextBrowser>

#include <functional>

// Markdown shown as formatted, selectable text: headings of levels 1 to 3 at 30, 24 and 20 (2 and 3
// in the accent colour), paragraphs and lists at 18 with a line height of 1.4, block quotes in grey
// italics, code in a monospaced font on a faint grey, links underlined in violet. A link opens in
// the browser only when it is an http or https address; any other is refused with a message.
class MarkdownView : public QTextBrowser {
    Q_OBJECT
public:
    using UrlOpener = std::function<bool(const QUrl&)>;

    explicit MarkdownView(QWidget* parent = nullptr);

    void setMarkdownText(const QString& markdown);
    // Opens a link as a click does.
    void activateLink(const QUrl& url);
    // Another way to open addresses (tests); an empty one puts the desktop's back.
    static void setUrlOpener(UrlOpener opener);
    // Whether a link is one the view opens.
    static bool isOpenable(const QUrl& url);

Q_SIGNALS:
    void message(const QString& text);

private:
    void style(bool dark);
};
