#pragma once

#include "PooledWork.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

struct GumboInternalOutput;
struct GumboInternalNode;

// A parsed HTML page with the few queries the institutional sign-in needs. The parser's time grows
// with the length of the page times its number of tags and attributes (the depth of the open
// elements, the formatting elements to reopen, the attributes of a tag to compare), so a page above
// a budget of that product is flattened first: only the elements and attributes the queries look
// at are kept, which the parser reads in time linear in their number.
class HtmlPage {
public:
    // Sign-in pages are a few kilobytes; a larger one is refused before it is parsed.
    static constexpr qsizetype maxPageBytes = 256 * 1024;

    // Throws a BackendError for a page above maxPageBytes.
    explicit HtmlPage(const QByteArray& utf8);
    ~HtmlPage();
    HtmlPage(const HtmlPage&) = delete;
    HtmlPage& operator=(const HtmlPage&) = delete;

    // Reads a page's body in the thread pool, so that no page holds up the window: the body must be
    // UTF-8 and within maxPageBytes (a BackendError otherwise); query runs on the parsed page there
    // and its result comes back to the caller's thread.
    template <class T>
    static QCoro::Task<T> readOffThread(QByteArray body, std::function<T(const HtmlPage&)> query) {
        return PooledWork::run<T>([body = std::move(body), query = std::move(query)] {
            const HtmlPage page(utf8Page(body));
            return query(page);
        });
    }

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

    // The page with only what the queries look at: the form, input, select and option elements,
    // the first element whose id is "langselector" (up to its end), and of their attributes id,
    // name, value, action and selected (the first of each); text, comments, the content of raw-text
    // elements and of templates, and every other tag and attribute are left out.
    static QByteArray flattened(const QByteArray& utf8);

private:
    // The body decoded as UTF-8 and written out again (a leading byte-order mark goes); throws a
    // BackendError when it is not UTF-8.
    static QByteArray utf8Page(const QByteArray& body);

    GumboInternalOutput* m_output;
};
