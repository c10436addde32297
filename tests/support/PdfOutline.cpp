/*
 * Appends bookmarks to a PDF as an incremental update written after the existing bytes. The update
 * holds a rewritten catalogue that gains /Outlines and /PageMode, one outline root, one item per
 * entry, and a cross-reference section with a trailer that chains back to the previous one. The
 * object ids of the pages come from the /Kids array of the catalogue's /Pages object, read with
 * regular expressions over a Latin-1 view of the file. When any of these structure steps fails to
 * match, the input is returned unchanged.
 */
#include "PdfOutline.h"

#include <QRegularExpression>

#include <algorithm>

QByteArray PdfOutline::append(const QByteArray& pdf, const QList<std::pair<QString, int>>& entries) {
    // An incremental update: the outline objects and a new catalogue that points at them.
    static const QRegularExpression rootPattern(QStringLiteral("/Root (\\d+) 0 R"));
    static const QRegularExpression sizePattern(QStringLiteral("/Size (\\d+)"));
    static const QRegularExpression startPattern(QStringLiteral("startxref\\s+(\\d+)"));
    const QString text = QString::fromLatin1(pdf);
    const auto root = rootPattern.match(text);
    const auto size = sizePattern.match(text);
    QRegularExpressionMatch start;
    // The last startxref is kept, since a file that was already updated has several and /Prev must
    // point at the newest one.
    for (auto it = startPattern.globalMatch(text); it.hasNext();)
        start = it.next();
    if (!root.hasMatch() || !size.hasMatch() || !start.hasMatch())
        return pdf;
    const int rootId = root.captured(1).toInt();
    // Only the catalogue body is captured, without its angle brackets, so that it can be copied
    // whole into the replacement object.
    const QRegularExpression catalogue(QStringLiteral("\\n%1 0 obj\\s*<<(.*?)>>\\s*endobj").arg(rootId),
                                       QRegularExpression::DotMatchesEverythingOption);
    const auto body = catalogue.match(text);
    const QRegularExpression pagesRef(QStringLiteral("/Pages (\\d+) 0 R"));
    const auto pagesId = pagesRef.match(body.captured(1));
    if (!body.hasMatch() || !pagesId.hasMatch())
        return pdf;
    // Page ids are the references listed in that object's /Kids array, in order, so entry page 0
    // maps to the first reference.
    const QRegularExpression kids(
        QStringLiteral("\\n%1 0 obj\\s*<<.*?/Kids\\s*\\[(.*?)\\]").arg(pagesId.captured(1)),
        QRegularExpression::DotMatchesEverythingOption);
    const auto kidList = kids.match(text);
    if (!kidList.hasMatch())
        return pdf;
    QList<int> pages;
    static const QRegularExpression ref(QStringLiteral("(\\d+) 0 R"));
    for (auto it = ref.globalMatch(kidList.captured(1)); it.hasNext();)
        pages.append(it.next().captured(1).toInt());

    QByteArray update = "\n";
    QList<std::pair<int, qint64>> offsets;
    // New objects take ids from the old /Size onward: the outline root gets /Size itself and entry
    // i gets /Size + 1 + i. For example, /Size 12 with three entries uses ids 12 to 15, and the
    // new trailer's /Size is 16.
    const int first = size.captured(1).toInt();
    const int outlineId = first;
    auto object = [&](int id, const QByteArray& content) {
        // Offsets are byte positions in the whole output, counted before the object's text is
        // appended, which is what the cross-reference entries need.
        offsets.append({id, qint64(pdf.size() + update.size())});
        update += QByteArray::number(id) + " 0 obj\n" + content + "\nendobj\n";
    };
    auto escape = [](const QString& title) {
        // UTF-16 with a byte order mark keeps the accents.
        QByteArray hex = "<FEFF";
        for (QChar c : title)
            hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
        return hex + ">";
    };
    const int count = int(entries.size());
    // The rewritten catalogue keeps the old id, so a reader that follows the new trailer's /Root
    // finds this version in place of the old one.
    object(rootId, "<<" + body.captured(1).toLatin1() + " /Outlines " + QByteArray::number(outlineId) +
                       " 0 R /PageMode /UseOutlines >>");
    object(outlineId, "<< /Type /Outlines /First " + QByteArray::number(first + 1) + " 0 R /Last " +
                          QByteArray::number(first + count) + " 0 R /Count " + QByteArray::number(count) +
                          " >>");
    for (int i = 0; i < count; ++i) {
        const int id = first + 1 + i;
        // A page index past the last page is clamped to it; for example, page 9 in a four-page
        // file goes to pages[3].
        const int target = pages.value(qMin(entries.at(i).second, int(pages.size()) - 1));
        QByteArray entry = "<< /Title " + escape(entries.at(i).first) + " /Parent " +
                           QByteArray::number(outlineId) + " 0 R /Dest [" + QByteArray::number(target) +
                           " 0 R /XYZ null null null]";
        if (i > 0)
            entry += " /Prev " + QByteArray::number(id - 1) + " 0 R";
        if (i + 1 < count)
            entry += " /Next " + QByteArray::number(id + 1) + " 0 R";
        object(id, entry + " >>");
    }
    const qint64 xref = pdf.size() + update.size();
    // Each entry is written as its own one-object subsection ("id 1"), so the ids need not be
    // consecutive; the catalogue id lies below the new ones. Sorting puts the subsections in id
    // order.
    std::sort(offsets.begin(), offsets.end());
    update += "xref\n";
    for (const auto& [id, offset] : offsets)
        update += QByteArray::number(id) + " 1\n" + QByteArray::number(offset).rightJustified(10, '0') +
                  " 00000 n \n";
    // /Prev points at the previous cross-reference section, so objects not rewritten here are
    // still found through it.
    update += "trailer\n<< /Size " + QByteArray::number(first + 1 + count) + " /Root " +
              QByteArray::number(rootId) + " 0 R /Prev " + start.captured(1).toLatin1() + " >>\nstartxref\n" +
              QByteArray::number(xref) + "\n%%EOF\n";
    return pdf + update;
}
