#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

struct GumboInternalOutput;
struct GumboInternalNode;

// A parsed HTML page with the few queries the institutional sign-in needs.
class HtmlPage {
public:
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
