#pragma once

#include <QString>

// What the review pages show of an item: its title (already cleaned), author, cover and id.
struct ReviewPageValues {
    QString bookTitle;
    QString authorName;
    QString thumbnail;
    QString bookId;
};
