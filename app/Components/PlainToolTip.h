#pragma once

#include <QString>

// A tooltip for text from a server, a document or another user. Qt reads a tooltip that looks
// like markup as rich text, loading the pictures it names; this one shows the text as written,
// cut to TextUtils::shortTextChars.
class PlainToolTip {
public:
    static QString of(const QString& text);
};
