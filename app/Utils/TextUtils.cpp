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

// Parse errors are not recorded: the parser keeps a copy of the open elements per error, which
// for text of unclosed elements grows with the square of its size.
GumboOptions parseOptions() {
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 0;
    return options;
}
const GumboOptions kOptions = parseOptions();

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
    const QByteArray utf8 = text.toUtf8();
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

    QString kept;
    kept.reserve(decoded.size());
    for (const char32_t c : decoded.toUcs4()) {
        if (c == kSeparator) {
            kept.append(QLatin1Char(' ')); // where block elements met
        } else if (QChar::category(c) == QChar::Separator_Space) {
            kept.append(QLatin1Char(' ')); // no-break and other spaces still part words
        } else if (keeps(c)) {
            kept.append(QString::fromUcs4(&c, 1));
        }
    }

    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    kept.replace(spaces, QStringLiteral(" "));
    return kept.trimmed();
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
