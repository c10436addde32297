#include "HtmlPage.h"

#include <gumbo.h>

#include <functional>

namespace {
const GumboAttribute* attribute(const GumboNode* node, const char* name) {
    return gumbo_get_attribute(&node->v.element.attributes, name);
}

// Depth-first, document order: the first element below node that passes the test.
const GumboNode* findFirst(const GumboNode* node, const std::function<bool(const GumboNode*)>& test) {
    if (!node || node->type != GUMBO_NODE_ELEMENT)
        return nullptr;
    const GumboVector& children = node->v.element.children;
    for (unsigned i = 0; i < children.length; ++i) {
        const auto* child = static_cast<const GumboNode*>(children.data[i]);
        if (child->type != GUMBO_NODE_ELEMENT)
            continue;
        if (test(child))
            return child;
        if (const GumboNode* found = findFirst(child, test))
            return found;
    }
    return nullptr;
}

QString text(const GumboAttribute* attr) {
    return attr ? QString::fromUtf8(attr->value) : QString();
}
} // namespace

HtmlPage::HtmlPage(const QByteArray& utf8)
    : m_output(gumbo_parse_with_options(&kGumboDefaultOptions, utf8.constData(), utf8.size())) {}

HtmlPage::~HtmlPage() {
    gumbo_destroy_output(&kGumboDefaultOptions, m_output);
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
