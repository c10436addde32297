#include "ReadAloudText.h"

#include <QRegularExpression>

namespace {
const QRegularExpression::PatternOptions kUnicode = QRegularExpression::UseUnicodePropertiesOption;

// What the voices can read: ASCII, white space and the letters of the Latin script (accented
// ones included). Other scripts, symbols and marks left over after composition go.
QString keptForVoice(const QString& text) {
    QString kept;
    kept.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        if (c < 0x80 || QChar::isSpace(c) || (QChar::isLetter(c) && QChar::script(c) == QChar::Script_Latin))
            kept.append(QString::fromUcs4(&c, 1));
    }
    return kept;
}

bool isBreak(QChar c) {
    return c == QLatin1Char('.') || c == QLatin1Char('!') || c == QLatin1Char('?') || c == QLatin1Char(' ');
}
} // namespace

QString ReadAloudText::sanitize(const QString& text) {
    static const QRegularExpression invisible(QStringLiteral("[^\\P{C}\\s]"), kUnicode);
    static const QRegularExpression stop(QStringLiteral("\\."), kUnicode);
    static const QRegularExpression symbol(QStringLiteral("[^\\w\\s]"), kUnicode);
    static const QRegularExpression lineBreaks(QStringLiteral("[\\n\\r]+"), kUnicode);
    static const QRegularExpression blanks(QStringLiteral("\\s+"), kUnicode);
    // Composed forms, so that a letter and its accent stay one word character.
    QString result = text.normalized(QString::NormalizationForm_C);
    result.remove(invisible);
    result = keptForVoice(result);
    result.replace(stop, QStringLiteral(" "));
    result.remove(symbol);
    result.replace(lineBreaks, QStringLiteral(" "));
    result.replace(blanks, QStringLiteral(" "));
    return result.trimmed();
}

QStringList ReadAloudText::chunks(const QString& t, int limit) {
    QStringList result;
    const qsizetype length = t.size();
    qsizetype c = 0;
    while (c < length) {
        qsizetype e = std::min<qsizetype>(c + limit, length);
        while (c < e && e < length && !isBreak(t.at(e)))
            --e;
        const qsizetype end = e == c ? c + limit : e;
        const QString chunk = t.mid(c, end - c).trimmed();
        if (!chunk.isEmpty())
            result.append(chunk);
        c = end;
    }
    return result;
}
