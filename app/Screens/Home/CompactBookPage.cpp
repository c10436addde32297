/*
 * Pushes a new book page on the root navigator found from a widget, returning null without a
 * context or navigator.
 */
#include "CompactBookPage.h"

#include "Shared/Navigator.h"

BookPageComponents* CompactBookPage::push(QWidget* context, BookPageComponents::Fields fields) {
    Navigator* root = context ? Navigator::of(context, true) : nullptr;
    if (!root)
        return nullptr;
    auto* page = new BookPageComponents(std::move(fields));
    root->push(page);
    return page;
}
