#include "HtmlPage.h"

#include "BackendError.h"

#include <gumbo.h>

#include <functional>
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

const GumboAttribute* attribute(const GumboNode* node, const char* name) {
    return gumbo_get_attribute(&node->v.element.attributes, name);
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

QString text(const GumboAttribute* attr) {
    return attr ? QString::fromUtf8(attr->value) : QString();
}
} // namespace

HtmlPage::HtmlPage(const QByteArray& utf8) : m_output(nullptr) {
    if (utf8.size() > maxPageBytes)
        throw BackendError(BackendError::Kind::TooLarge, QStringLiteral("the page is too large to read"));
    m_output = gumbo_parse_with_options(&kOptions, utf8.constData(), size_t(utf8.size()));
}

HtmlPage::~HtmlPage() {
    gumbo_destroy_output(&kOptions, m_output);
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
