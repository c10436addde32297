#include "PlainToolTip.h"

#include "Utils/TextUtils.h"

#include <QTextDocument>

QString PlainToolTip::of(const QString& text) {
    if (text.isEmpty())
        return QString();
    // Escaped in a paragraph: read as rich text, it shows every character as written.
    return Qt::convertFromPlainText(TextUtils::bounded(text, TextUtils::shortTextChars),
                                    Qt::WhiteSpaceNormal);
}
