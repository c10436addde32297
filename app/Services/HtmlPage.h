#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

struct GumboInternalOutput;
struct GumboInternalNode;

// A parsed HTML page with the few queries the institutional sign-in needs.
class HtmlPage {
public:
    // Sign-in pages are a few kilobytes; a larger one is refused before it is parsed, since the
    // parser's time grows with the square of the nesting depth.
    static constexpr qsizetype maxPageBytes = 256 * 1024;

    // Throws a BackendError for a page above maxPageBytes.
    explicit HtmlPage(const QByteArray& utf8);
    ~HtmlPage();
    HtmlPage(const HtmlPage&) = delete;
    HtmlPage& operator=(const HtmlPage&) = delete;

    // "#langselector option[selected]": nothing when there is no selector or no selected option;
    // an option without "value" gives an empty optional inside (the caller decides).
    struct Option {
        bool found = false;
        std::optional<QString> value;
    };
    Option selectedLanguageOption() const;
    // The "value" of the first input whose "name" is the given one, or "".
    QString inputValue(const QString& name) const;
    // The "action" of the first form, or "".
    QString formAction() const;

private:
    GumboInternalOutput* m_output;
};
