#include "TextUtils.h"

#include <QRegularExpression>

#include <gumbo.h>

#include <vector>

namespace {
// Elements whose text stands apart from what surrounds it; a line break separates them.
bool separatesText(GumboTag tag) {
    switch (tag) {
    case GUMBO_TAG_ADDRESS:
    case GUMBO_TAG_ARTICLE:
    case GUMBO_TAG_ASIDE:
    case GUMBO_TAG_BLOCKQUOTE:
    case GUMBO_TAG_BR:
    case GUMBO_TAG_CAPTION:
    case GUMBO_TAG_DD:
    case GUMBO_TAG_DETAILS:
    case GUMBO_TAG_DIV:
    case GUMBO_TAG_DL:
    case GUMBO_TAG_DT:
    case GUMBO_TAG_FIELDSET:
    case GUMBO_TAG_FIGCAPTION:
    case GUMBO_TAG_FIGURE:
    case GUMBO_TAG_FOOTER:
    case GUMBO_TAG_FORM:
    case GUMBO_TAG_H1:
    case GUMBO_TAG_H2:
    case GUMBO_TAG_H3:
    case GUMBO_TAG_H4:
    case GUMBO_TAG_H5:
    case GUMBO_TAG_H6:
    case GUMBO_TAG_HEADER:
    case GUMBO_TAG_HGROUP:
    case GUMBO_TAG_HR:
    case GUMBO_TAG_LI:
    case GUMBO_TAG_MAIN:
    case GUMBO_TAG_NAV:
    case GUMBO_TAG_OL:
    case GUMBO_TAG_P:
    case GUMBO_TAG_PRE:
    case GUMBO_TAG_SECTION:
    case GUMBO_TAG_SUMMARY:
    case GUMBO_TAG_TABLE:
    case GUMBO_TAG_TBODY:
    case GUMBO_TAG_TD:
    case GUMBO_TAG_TFOOT:
    case GUMBO_TAG_TH:
    case GUMBO_TAG_THEAD:
    case GUMBO_TAG_TR:
    case GUMBO_TAG_UL:
        return true;
    default:
        return false;
    }
}

// The marker put where block elements meet; it becomes a space once the text is one line.
// (LINE SEPARATOR: one in the input counts as a line break too.)
constexpr char32_t kSeparator = 0x2028;
const char* const kSeparatorUtf8 = "\u2028";

// Parse errors are not recorded: the parser keeps a copy of the open elements per error, which
// for text of unclosed elements grows with the square of its size.
GumboOptions parseOptions() {
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 0;
    return options;
}
const GumboOptions kOptions = parseOptions();

// The parser's time grows with the length of the text times the depth of the open elements, and
// the depth with the number of tags. Up to this product the text is parsed as it stands; beyond
// it the tags are flattened first (see flattened()).
constexpr qint64 kTreeParseBudget = 8'000'000;

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isHtmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

qint64 tagCount(const QByteArray& utf8) {
    qint64 count = 0;
    for (qsizetype i = 0; i + 1 < utf8.size(); ++i)
        count += utf8[i] == '<' && (isAsciiLetter(utf8[i + 1]) || utf8[i + 1] == '/') ? 1 : 0;
    return count;
}

bool oneOf(const std::string& name, std::initializer_list<const char*> names) {
    for (const char* candidate : names)
        if (name == candidate)
            return true;
    return false;
}

// The same text with its structure flattened, in one pass: text runs as they stand (so that the
// parser still decodes their character references), the separator where an element that separates
// text opens or closes, other tags, comments and declarations dropped, the content of raw-text
// elements kept as text, and the head elements that open the text left out. With no element left,
// the parser reads it as one text, in time linear in its length.
QByteArray flattened(const QByteArray& in) {
    const qsizetype n = in.size();
    QByteArray out;
    out.reserve(n);
    bool inHead = true; // nothing of the body seen yet
    qsizetype pos = 0;
    const auto appendText = [&](qsizetype from, qsizetype to) {
        if (inHead) {
            while (from < to && isHtmlSpace(in[from]))
                ++from;
            if (from == to)
                return;
            inHead = false;
        }
        out.append(in.constData() + from, to - from);
    };
    // Text taken literally: markup characters escaped, character references too unless decoded.
    const auto appendLiteral = [&](qsizetype from, qsizetype to, bool decodeReferences) {
        inHead = false;
        for (qsizetype i = from; i < to; ++i) {
            if (in[i] == '<')
                out.append("&lt;");
            else if (in[i] == '&' && !decodeReferences)
                out.append("&amp;");
            else
                out.append(in[i]);
        }
    };
    // The position after the '>' that ends the tag whose name starts at i, or -1 when the text ends
    // inside the tag (the tag is then dropped with the rest, as a parser does). Only a value after
    // "=" may be quoted.
    const auto tagEnd = [&](qsizetype i) -> qsizetype {
        const auto skipName = [&] {
            while (i < n && !isHtmlSpace(in[i]) && in[i] != '/' && in[i] != '>' && in[i] != '=')
                ++i;
        };
        const auto skipSpaces = [&] {
            while (i < n && isHtmlSpace(in[i]))
                ++i;
        };
        skipName();
        for (;;) {
            while (i < n && (isHtmlSpace(in[i]) || in[i] == '/'))
                ++i;
            if (i >= n)
                return -1;
            if (in[i] == '>')
                return i + 1;
            ++i; // an attribute's name may begin with '='
            skipName();
            skipSpaces();
            if (i < n && in[i] == '=') {
                ++i;
                skipSpaces();
                if (i < n && (in[i] == '"' || in[i] == '\'')) {
                    const qsizetype close = in.indexOf(in[i], i + 1);
                    if (close < 0)
                        return -1;
                    i = close + 1;
                } else {
                    while (i < n && !isHtmlSpace(in[i]) && in[i] != '>')
                        ++i;
                }
            }
        }
    };
    const auto nameAt = [&](qsizetype i) {
        std::string name;
        while (i < n && !isHtmlSpace(in[i]) && in[i] != '/' && in[i] != '>') {
            const char c = in[i++];
            name += c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
        }
        return name;
    };
    // The position of the end tag that closes a raw-text element, or n.
    const auto rawTextEnd = [&](qsizetype i, const std::string& name) {
        for (qsizetype at = in.indexOf("</", i); at >= 0; at = in.indexOf("</", at + 2)) {
            const qsizetype after = at + 2 + qsizetype(name.size());
            if (after <= n &&
                QByteArray(in.constData() + at + 2, qsizetype(name.size())).toLower() == name.c_str() &&
                (after == n || isHtmlSpace(in[after]) || in[after] == '/' || in[after] == '>'))
                return at;
        }
        return n;
    };
    // Past the content of a raw-text element and its end tag, the content kept as text when asked;
    // false when the text ends first.
    const auto passRawText = [&](const std::string& name, bool keep, bool decodeReferences) {
        const qsizetype close = rawTextEnd(pos, name);
        if (keep)
            appendLiteral(pos, close, decodeReferences);
        if (close >= n)
            return false;
        const qsizetype closeEnd = tagEnd(close + 2);
        if (closeEnd < 0)
            return false;
        pos = closeEnd;
        return true;
    };
    while (pos < n) {
        const qsizetype lt = in.indexOf('<', pos);
        if (lt < 0) {
            appendText(pos, n);
            break;
        }
        appendText(pos, lt);
        const char next = lt + 1 < n ? in[lt + 1] : '\0';
        if (isAsciiLetter(next)) {
            const std::string name = nameAt(lt + 1);
            const qsizetype end = tagEnd(lt + 1);
            if (end < 0)
                break;
            pos = end;
            const bool rawText = oneOf(name, {"script", "style", "xmp", "iframe", "noembed", "noframes"});
            const bool escapable = oneOf(name, {"title", "textarea"});
            if (inHead) {
                if (oneOf(name, {"html", "head", "body", "base", "basefont", "bgsound", "link", "meta"}))
                    continue;
                if (rawText || escapable || name == "template") {
                    // Read into the head, not the body.
                    if (!passRawText(name, false, false))
                        break;
                    continue;
                }
                inHead = false;
            }
            if (separatesText(gumbo_tag_enum(name.c_str())))
                out.append(kSeparatorUtf8);
            if (name == "plaintext") {
                appendLiteral(pos, n, false);
                break;
            }
            if ((rawText || escapable) && !passRawText(name, true, escapable))
                break;
        } else if (next == '/' && lt + 2 < n && isAsciiLetter(in[lt + 2])) {
            const qsizetype end = tagEnd(lt + 2);
            if (end < 0)
                break;
            pos = end;
            if (separatesText(gumbo_tag_enum(nameAt(lt + 2).c_str())))
                out.append(kSeparatorUtf8);
        } else if (next == '!' && in.mid(lt, 4) == "<!--") {
            // A comment ends at "-->" or "--!>"; "<!-->" and "<!--->" end at once.
            qsizetype end = -1;
            if (in.mid(lt + 4, 1) == ">")
                end = lt + 5;
            else if (in.mid(lt + 4, 2) == "->")
                end = lt + 6;
            else {
                const qsizetype plain = in.indexOf("-->", lt + 4);
                const qsizetype bang = in.indexOf("--!>", lt + 4);
                if (plain >= 0 && (bang < 0 || plain < bang))
                    end = plain + 3;
                else if (bang >= 0)
                    end = bang + 4;
            }
            if (end < 0)
                break;
            pos = end;
        } else if (next == '/' && lt + 2 >= n) {
            appendLiteral(lt, n, true); // "</" at the end stays as text
            break;
        } else if (next == '!' || next == '?' || next == '/') {
            // A declaration, a processing instruction or an end tag without a name reads as a
            // comment up to the next '>' ("</>" is dropped as well).
            const qsizetype close = in.indexOf('>', lt + 2);
            if (close < 0)
                break;
            pos = close + 1;
        } else {
            appendLiteral(lt, lt + 1, true);
            pos = lt + 1;
        }
    }
    return out;
}

// The walks below keep their own stack: unclosed elements nest as deep as the text is long.
void collectText(const GumboNode* root, std::string& out) {
    // A null entry closes the separating element below it.
    std::vector<const GumboNode*> pending{root};
    while (!pending.empty()) {
        const GumboNode* node = pending.back();
        pending.pop_back();
        if (!node) {
            out += "\u2028";
            continue;
        }
        switch (node->type) {
        case GUMBO_NODE_TEXT:
        case GUMBO_NODE_WHITESPACE:
        case GUMBO_NODE_CDATA:
            out += node->v.text.text;
            break;
        case GUMBO_NODE_ELEMENT:
        case GUMBO_NODE_TEMPLATE: {
            if (separatesText(node->v.element.tag)) {
                out += "\u2028";
                pending.push_back(nullptr);
            }
            const GumboVector& children = node->v.element.children;
            for (unsigned i = children.length; i > 0; --i)
                pending.push_back(static_cast<const GumboNode*>(children.data[i - 1]));
            break;
        }
        default: // comments and the document node contribute nothing
            break;
        }
    }
}

const GumboNode* findBody(const GumboNode* document) {
    // The body is a child of the html element, which is a child of the document.
    const GumboVector& top = document->v.document.children;
    for (unsigned i = 0; i < top.length; ++i) {
        const auto* html = static_cast<const GumboNode*>(top.data[i]);
        if (html->type != GUMBO_NODE_ELEMENT)
            continue;
        const GumboVector& children = html->v.element.children;
        for (unsigned j = 0; j < children.length; ++j) {
            const auto* node = static_cast<const GumboNode*>(children.data[j]);
            if (node->type == GUMBO_NODE_ELEMENT && node->v.element.tag == GUMBO_TAG_BODY)
                return node;
        }
    }
    return nullptr;
}

// Whether a character may stay in the one-line text: printable characters of every script
// (letters, marks, digits, punctuation, symbols) and the space. Control and format characters,
// line breaks, tabs and unassigned or private code points go.
bool keeps(char32_t c) {
    if (c == U' ')
        return true;
    if (c == 0xFFFD) // the parser's stand-in for broken input
        return false;
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return false;
    default:
        return true;
    }
}
} // namespace

QString TextUtils::decodeHtmlEntities(const QString& text) {
    // No character takes less than a byte: the first maxInputBytes characters hold the bound.
    QByteArray utf8 = QStringView(text).left(maxInputBytes).toUtf8();
    if (utf8.size() > maxInputBytes) {
        // Cut where a character begins.
        qsizetype cut = maxInputBytes;
        while (cut > 0 && (uchar(utf8[cut]) & 0xC0) == 0x80)
            --cut;
        utf8.truncate(cut);
    }
    if (qint64(utf8.size()) * tagCount(utf8) > kTreeParseBudget)
        utf8 = flattened(utf8);
    GumboOutput* output = gumbo_parse_with_options(&kOptions, utf8.constData(), size_t(utf8.size()));
    std::string content;
    if (const GumboNode* body = findBody(output->document))
        collectText(body, content);
    gumbo_destroy_output(&kOptions, output);
    return QString::fromStdString(content);
}

QString TextUtils::cleanText(const QString& text) {
    QString decoded = decodeHtmlEntities(text);

    static const QRegularExpression artefact(QStringLiteral("#[0-9]+'[a-z]*"));
    decoded.remove(artefact);

    // One pass: what stays, each run of spaces as one space (the white space that is not a space
    // is gone by then), trimmed.
    QString kept;
    kept.reserve(decoded.size());
    const auto space = [&kept] {
        if (!kept.isEmpty() && kept.back() != QLatin1Char(' '))
            kept.append(QLatin1Char(' '));
    };
    for (const char32_t c : decoded.toUcs4()) {
        if (c == kSeparator) {
            space(); // where block elements met
        } else if (c == U' ' || QChar::category(c) == QChar::Separator_Space) {
            space(); // no-break and other spaces still part words
        } else if (keeps(c)) {
            if (QChar::requiresSurrogates(c)) {
                kept.append(QChar(QChar::highSurrogate(c)));
                kept.append(QChar(QChar::lowSurrogate(c)));
            } else {
                kept.append(QChar(char16_t(c)));
            }
        }
    }
    if (!kept.isEmpty() && kept.back() == QLatin1Char(' '))
        kept.chop(1);
    return kept;
}

QString TextUtils::breakableAnywhere(const QString& text) {
    constexpr char32_t joiner = 0x200D;
    QString out;
    out.reserve(text.size() * 2);
    char32_t previous = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const char32_t c = pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        const QChar::Category category = QChar::category(c);
        const bool mark = category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
                          category == QChar::Mark_Enclosing;
        if (!out.isEmpty() && !mark && c != joiner && previous != joiner)
            out += QChar(0x200B);
        out += text.mid(i, pair ? 2 : 1);
        i += pair ? 1 : 0;
        previous = c;
    }
    return out;
}

QString TextUtils::bounded(const QString& text, qsizetype maxChars) {
    if (text.size() <= maxChars)
        return text;
    qsizetype cut = qMax<qsizetype>(0, maxChars);
    if (cut > 0 && text[cut - 1].isHighSurrogate())
        --cut;
    return text.left(cut) + QChar(0x2026);
}
