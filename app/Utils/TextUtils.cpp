#include "TextUtils.h"

#include <QRegularExpression>

#include <gumbo.h>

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

void collectText(const GumboNode* node, std::string& out) {
    switch (node->type) {
    case GUMBO_NODE_TEXT:
    case GUMBO_NODE_WHITESPACE:
    case GUMBO_NODE_CDATA:
        out += node->v.text.text;
        return;
    case GUMBO_NODE_ELEMENT:
    case GUMBO_NODE_TEMPLATE: {
        const bool separate = separatesText(node->v.element.tag);
        if (separate)
            out += "\u2028";
        const GumboVector& children = node->v.element.children;
        for (unsigned i = 0; i < children.length; ++i)
            collectText(static_cast<const GumboNode*>(children.data[i]), out);
        if (separate)
            out += "\u2028";
        return;
    }
    default: // comments and the document node contribute nothing
        return;
    }
}

const GumboNode* findBody(const GumboNode* node) {
    if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_DOCUMENT)
        return nullptr;
    if (node->type == GUMBO_NODE_ELEMENT && node->v.element.tag == GUMBO_TAG_BODY)
        return node;
    const GumboVector& children =
        node->type == GUMBO_NODE_DOCUMENT ? node->v.document.children : node->v.element.children;
    for (unsigned i = 0; i < children.length; ++i) {
        if (const GumboNode* body = findBody(static_cast<const GumboNode*>(children.data[i])))
            return body;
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
    GumboOutput* output =
        gumbo_parse_with_options(&kGumboDefaultOptions, utf8.constData(), size_t(utf8.size()));
    std::string content;
    if (const GumboNode* body = findBody(output->document))
        collectText(body, content);
    gumbo_destroy_output(&kGumboDefaultOptions, output);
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
