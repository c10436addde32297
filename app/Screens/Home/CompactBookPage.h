#pragma once

#include <QString>

#include <optional>

class QWidget;

// What a compact list hands to the compact book page it opens, and the opening itself: the page
// is pushed on the root navigator, over the compact shell.
struct CompactBookPage {
    QString title; // as the list holds it
    QString author;
    QString cover;
    QString pages;
    QString size;
    QString description;
    std::optional<QString> link;
    QString bookId;
    QString subject;
    QString sampleLink;
    QString publicationType;
    bool showFavourite = true;
    bool testFavourite = true;

    // The page pushed, or nothing outside a frame.
    static QWidget* push(QWidget* context, const CompactBookPage& page);
};
