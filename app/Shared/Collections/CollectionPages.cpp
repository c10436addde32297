/*
 * Forwards each page request to makers kept in one function-local static, which install replaces
 * whole; calling a page before install calls an empty std::function, which throws
 * std::bad_function_call.
 */
#include "CollectionPages.h"

namespace {
CollectionPages::Makers& installedMakers() {
    static CollectionPages::Makers makers;
    return makers;
}
} // namespace

void CollectionPages::install(Makers makers) {
    installedMakers() = std::move(makers);
}

QWidget* CollectionPages::bookPage(const BookPage& page) {
    return installedMakers().bookPage(page);
}

QWidget* CollectionPages::compactBookPage(const BookPage& page) {
    return installedMakers().compactBookPage(page);
}

QWidget* CollectionPages::summaryPage(const QString& summary) {
    return installedMakers().summaryPage(summary);
}

QWidget* CollectionPages::recommendationsPage() {
    return installedMakers().recommendationsPage();
}
