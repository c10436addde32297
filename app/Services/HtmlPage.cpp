#include "HtmlPage.h"

#include "BackendError.h"

#include <QStringDecoder>

#include <gumbo.h>

#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace {
// Parse errors are not recorded: the parser keeps a copy of the open elements per error, which
// for a page of unclosed elements grows with the square of its size.
GumboOptions parseOptions() {
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 0;
    return options;
}
const GumboOptions kOptions = parseOptions();

// Up to this product of the page's length and its number of tags and attributes the page is
// parsed as it stands (a few tens of milliseconds at most); beyond it, flattened first. A usual
// sign-in page (20 KB with 500 tags and attributes: 10 million) stays well under it.
constexpr qint64 kTreeParseBudget = 32'000'000;

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isHtmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

bool oneOf(const std::string& name, std::initializer_list<const char*> names) {
    for (const char* candidate : names)
        if (name == candidate)
            return true;
    return false;
}

// The tags and attributes the queries look at.
bool keptElement(const std::string& name) {
    return oneOf(name, {"form", "input", "select", "option"});
}
const char* const kKeptAttributes[] = {"id", "name", "value", "action", "selected"};

// One start or end tag as a tokenizer reads it.
struct ScannedTag {
    std::string name;   // lower case
    qsizetype end = -1; // the position after its '>'; -1 when the page ends inside the tag
    int attributes = 0; // all of them, as written
    QByteArray kept;    // the kept attributes as written, the first of each name, each after a space
    bool langSelector = false;
};

// Reads the tag whose name begins at i. Only a value after "=" may be quoted.
ScannedTag scanTag(const QByteArray& in, qsizetype i) {
    const qsizetype n = in.size();
    ScannedTag scanned;
    // A name ends at a space, '/', '>' or (after its first character) '='; lower case.
    const auto readName = [&] {
        std::string name;
        while (i < n && !isHtmlSpace(in[i]) && in[i] != '/' && in[i] != '>' &&
               (name.empty() || in[i] != '=')) {
            const char c = in[i++];
            name += c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
        }
        return name;
    };
    const auto skipSpaces = [&] {
        while (i < n && isHtmlSpace(in[i]))
            ++i;
    };
    scanned.name = readName();
    unsigned seen = 0; // the kept attributes met so far, one bit each
    for (;;) {
        while (i < n && (isHtmlSpace(in[i]) || in[i] == '/'))
            ++i;
        if (i >= n)
            return scanned;
        if (in[i] == '>') {
            scanned.end = i + 1;
            return scanned;
        }
        const qsizetype from = i;
        const std::string name = readName();
        skipSpaces();
        qsizetype valueFrom = -1;
        qsizetype valueTo = -1;
        if (i < n && in[i] == '=') {
            ++i;
            skipSpaces();
            if (i < n && (in[i] == '"' || in[i] == '\'')) {
                const qsizetype close = in.indexOf(in[i], i + 1);
                if (close < 0)
                    return scanned;
                valueFrom = i + 1;
                valueTo = close;
                i = close + 1;
            } else {
                valueFrom = i;
                while (i < n && !isHtmlSpace(in[i]) && in[i] != '>')
                    ++i;
                valueTo = i;
            }
        }
        ++scanned.attributes;
        for (unsigned k = 0; k < std::size(kKeptAttributes); ++k) {
            if (name != kKeptAttributes[k] || (seen & (1u << k)))
                continue;
            seen |= 1u << k;
            scanned.kept += ' ';
            scanned.kept.append(in.constData() + from, i - from);
            if (k == 0 && valueFrom >= 0 &&
                QByteArrayView(in.constData() + valueFrom, valueTo - valueFrom) == "langselector")
                scanned.langSelector = true;
        }
    }
}

// The position of the end tag that closes a raw-text element, or -1.
qsizetype rawTextEnd(const QByteArray& in, qsizetype from, const std::string& name) {
    const qsizetype n = in.size();
    for (qsizetype at = in.indexOf("</", from); at >= 0; at = in.indexOf("</", at + 2)) {
        const qsizetype after = at + 2 + name.size();
        if (after <= n &&
            QByteArrayView(in.constData() + at + 2, name.size()).compare(name, Qt::CaseInsensitive) == 0 &&
            (after == n || isHtmlSpace(in[after]) || in[after] == '/' || in[after] == '>'))
            return at;
    }
    return -1;
}

// The position after the comment or declaration that begins at lt, or -1 when the page ends in it.
// Each comment is read once, up to its own end: a page of many comments is read in linear time.
qsizetype commentEnd(const QByteArray& in, qsizetype lt) {
    const qsizetype n = in.size();
    if (QByteArrayView(in).sliced(lt).startsWith("<!--")) {
        // "-->" or "--!>" ends it; "<!-->" and "<!--->" end at once.
        const qsizetype text = lt + 4;
        if (text < n && in[text] == '>')
            return text + 1;
        if (text + 1 < n && in[text] == '-' && in[text + 1] == '>')
            return text + 2;
        for (qsizetype dashes = in.indexOf("--", text); dashes >= 0; dashes = in.indexOf("--", dashes + 1)) {
            if (dashes + 2 < n && in[dashes + 2] == '>')
                return dashes + 3;
            if (dashes + 3 < n && in[dashes + 2] == '!' && in[dashes + 3] == '>')
                return dashes + 4;
        }
        return -1;
    }
    // A declaration, a processing instruction or an end tag without a name reads as a comment up
    // to the next '>'.
    const qsizetype close = in.indexOf('>', lt + 2);
    return close < 0 ? -1 : close + 1;
}

// Walks the page as a tokenizer would and counts its tags and attributes; with `out`, writes the
// page flattened there (see HtmlPage::flattened), without it stops once the count passes `enough`.
qint64 walk(const QByteArray& in, QByteArray* out, qint64 enough = std::numeric_limits<qint64>::max()) {
    const qsizetype n = in.size();
    QByteArray discarded;
    QByteArray& written = out ? *out : discarded;
    qint64 units = 0;
    int templates = 0; // the depth of templates around the position: their content is skipped
    bool selectorSeen = false;
    std::string container; // the element whose id is "langselector", while it is open
    int containerDepth = 0;
    qsizetype pos = 0;
    while (pos < n) {
        const qsizetype lt = in.indexOf('<', pos);
        if (lt < 0 || lt + 1 >= n)
            break;
        const char next = in[lt + 1];
        const bool endTag = next == '/' && lt + 2 < n && isAsciiLetter(in[lt + 2]);
        if (!isAsciiLetter(next) && !endTag) {
            if (next == '!' || next == '?' || next == '/') {
                pos = commentEnd(in, lt);
                if (pos < 0)
                    break;
            } else {
                pos = lt + 1; // a '<' of the text
            }
            continue;
        }
        const ScannedTag token = scanTag(in, lt + (endTag ? 2 : 1));
        if (token.end < 0)
            break; // the page ends inside the token, which a parser drops with the rest
        pos = token.end;
        units += 1 + token.attributes;
        if (!out && units > enough)
            break;
        if (token.name == "template") {
            templates = qMax(0, templates + (endTag ? -1 : 1));
            continue;
        }
        if (endTag) {
            if (templates > 0)
                continue;
            if (keptElement(token.name)) {
                written += "</" + QByteArray::fromStdString(token.name) + '>';
            } else if (containerDepth > 0 && token.name == container && --containerDepth == 0) {
                written += "</" + QByteArray::fromStdString(token.name) + '>';
            }
            continue;
        }
        if (token.name == "plaintext")
            break; // the rest of the page is text
        if (oneOf(token.name,
                  {"script", "style", "xmp", "iframe", "noembed", "noframes", "title", "textarea"})) {
            // A text area ends a select around it, as a new select would.
            if (token.name == "textarea" && templates == 0)
                written += "<textarea></textarea>";
            const qsizetype close = rawTextEnd(in, pos, token.name);
            if (close < 0)
                break;
            const ScannedTag closing = scanTag(in, close + 2);
            if (closing.end < 0)
                break;
            pos = closing.end;
            units += 1;
            continue;
        }
        if (templates > 0)
            continue;
        const bool selector = token.langSelector && !selectorSeen;
        if (keptElement(token.name) || selector || token.name == "keygen") {
            written += '<' + QByteArray::fromStdString(token.name) + token.kept + '>';
        } else if (containerDepth > 0 && token.name == container) {
            ++containerDepth;
        }
        if (selector) {
            selectorSeen = true;
            const bool isVoid =
                oneOf(token.name, {"area", "base", "br", "col", "embed", "hr", "img", "input", "keygen",
                                   "link", "meta", "param", "source", "track", "wbr"});
            if (!keptElement(token.name) && !isVoid) {
                container = token.name;
                containerDepth = 1;
            }
        }
    }
    return units;
}

// Depth-first, document order: the first element below node that passes the test. The walk keeps
// its own stack: a hostile page nests as deep as it is long.
const GumboNode* findFirst(const GumboNode* node, const std::function<bool(const GumboNode*)>& test) {
    if (!node || node->type != GUMBO_NODE_ELEMENT)
        return nullptr;
    std::vector<const GumboNode*> pending;
    const auto pushChildren = [&pending](const GumboNode* parent) {
        const GumboVector& children = parent->v.element.children;
        for (unsigned i = children.length; i > 0; --i) {
            const auto* child = static_cast<const GumboNode*>(children.data[i - 1]);
            if (child->type == GUMBO_NODE_ELEMENT)
                pending.push_back(child);
        }
    };
    pushChildren(node);
    while (!pending.empty()) {
        const GumboNode* current = pending.back();
        pending.pop_back();
        if (test(current))
            return current;
        pushChildren(current);
    }
    return nullptr;
}

const GumboAttribute* attribute(const GumboNode* node, const char* name) {
    return gumbo_get_attribute(&node->v.element.attributes, name);
}

QString text(const GumboAttribute* attr) {
    return attr ? QString::fromUtf8(attr->value) : QString();
}
} // namespace

HtmlPage::HtmlPage(const QByteArray& utf8) : m_output(nullptr) {
    if (utf8.size() > maxPageBytes)
        throw BackendError(BackendError::Kind::TooLarge, QStringLiteral("the page is too large to read"));
    // Counted first, and flattened only when the page is read flattened.
    const qint64 enough = kTreeParseBudget / qMax<qint64>(1, utf8.size());
    if (walk(utf8, nullptr, enough) > enough) {
        const QByteArray flat = flattened(utf8);
        m_output = gumbo_parse_with_options(&kOptions, flat.constData(), size_t(flat.size()));
    } else {
        m_output = gumbo_parse_with_options(&kOptions, utf8.constData(), size_t(utf8.size()));
    }
}

HtmlPage::~HtmlPage() {
    gumbo_destroy_output(&kOptions, m_output);
}

QByteArray HtmlPage::flattened(const QByteArray& utf8) {
    QByteArray out;
    walk(utf8, &out);
    return out;
}

QByteArray HtmlPage::utf8Page(const QByteArray& body) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString page = decoder.decode(body);
    if (decoder.hasError())
        throw BackendError(BackendError::Kind::Answer, QStringLiteral("the page is not UTF-8"));
    return page.toUtf8();
}

HtmlPage::Option HtmlPage::selectedLanguageOption() const {
    const GumboNode* selector = findFirst(m_output->root, [](const GumboNode* n) {
        const GumboAttribute* id = attribute(n, "id");
        return id && QByteArray(id->value) == "langselector";
    });
    if (!selector)
        return {};
    const GumboNode* option = findFirst(selector, [](const GumboNode* n) {
        return n->v.element.tag == GUMBO_TAG_OPTION && attribute(n, "selected");
    });
    if (!option)
        return {};
    const GumboAttribute* value = attribute(option, "value");
    return Option{true, value ? std::optional<QString>(text(value)) : std::nullopt};
}

QString HtmlPage::inputValue(const QString& name) const {
    const QByteArray wanted = name.toUtf8();
    const GumboNode* input = findFirst(m_output->root, [&wanted](const GumboNode* n) {
        const GumboAttribute* attr = attribute(n, "name");
        return n->v.element.tag == GUMBO_TAG_INPUT && attr && QByteArray(attr->value) == wanted;
    });
    return input ? text(attribute(input, "value")) : QString();
}

QString HtmlPage::formAction() const {
    const GumboNode* form =
        findFirst(m_output->root, [](const GumboNode* n) { return n->v.element.tag == GUMBO_TAG_FORM; });
    return form ? text(attribute(form, "action")) : QString();
}
