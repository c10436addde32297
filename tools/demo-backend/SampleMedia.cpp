/*
 * Turns "/files/<size>/<name>.<jpg|pdf>" paths of the demo server into generated bytes. file()
 * parses the path and finds the catalogue item from the number after the first hyphen of the name.
 * It then draws either a JPEG cover with QPainter or a PDF of several pages with QPdfWriter and
 * QTextDocument. Each result is kept in m_files under its full path, so a file is drawn once and
 * later changes to firstBookmarkTitles reach only documents not yet served. Chapter bookmarks are
 * added afterwards by PdfOutline::append, from the titles and page indices collected while
 * drawing.
 */
#include "SampleMedia.h"

#include "PdfOutline.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>

namespace {
// Passages of the sample documents: English and French, with accented letters, so that search and
// read-aloud have real words to work on.
const char* const kEnglish[] = {
    "A library is a quiet machine for thinking. Readers come with a question and leave with three "
    "better ones; the shelves do not answer, they suggest. Every book on them was once a draft that "
    "somebody doubted, rewrote and finally let go.",
    "Good notes are short. Write down the claim, the evidence and the page, then close the book and "
    "explain the idea to yourself in plain words. If the explanation fails, the reading is not "
    "finished yet.",
    "The students met in the reading room every Thursday. They compared chapters, argued about "
    "figures and tables, and left the hardest questions on a card pinned above the catalogue.",
    "Evidence is rarely clean. A careful reader notes where the data came from, who collected it "
    "and what was left out, before deciding how far a conclusion can be trusted.",
    "Reading aloud slows the eye and sharpens the ear. Sentences that look fine on the page reveal "
    "their knots when spoken, which is why editors still read difficult passages out loud.",
    "At the end of each chapter the author lists a few exercises. They are not tests; they are "
    "invitations to return to the text with a pencil and a little patience.",
};
// Both passage arrays need six entries, because pdf() picks its paragraphs with a number taken
// modulo 6.
const char* const kFrench[] = {
    "La bibliothèque ouvre à huit heures. Les étudiants s'installent près des fenêtres, où la "
    "lumière est meilleure, et l'on n'entend bientôt plus que le bruit des pages qu'on tourne.",
    "Prendre des notes, c'est déjà comprendre. On résume l'idée principale, on recopie la référence "
    "exacte et l'on garde une question pour la séance suivante : voilà une méthode éprouvée.",
    "L'été dernier, l'équipe a étudié les données de trois régions. Les résultats étaient "
    "cohérents, mais les échantillons restaient modestes ; il faudra les élargir avant de conclure.",
    "Une lecture attentive exige du temps. Relire un paragraphe difficile n'est pas une faiblesse : "
    "c'est la façon la plus sûre de découvrir ce qu'il affirme réellement.",
    "Le professeur a recommandé ce manuel à ses élèves de première année. Les chapitres sont courts, "
    "les schémas clairs, et chaque notion est illustrée par un exemple tiré de la pratique.",
    "À la fin de la journée, on range les ouvrages sur le chariot. Ceux qui ont été consultés "
    "reviendront demain sur les rayonnages, prêts pour d'autres lecteurs curieux.",
};

// The catalogue's article on nutrition is served as a web page instead of a PDF, as a
// misconfigured server would, so that the reader's refusal can be seen.
constexpr int kNotPdfItem = 110;

// Cycles six colours by item id. For example, id 101 gives 101 % 6 = 5, the last colour, and a
// null item uses id 0, the first.
QColor coverColour(int id) {
    static const QColor colours[] = {QColor(0x1D, 0x8B, 0xCE), QColor(0xEA, 0x65, 0x17),
                                     QColor(0x31, 0x2D, 0x2B), QColor(0x2E, 0x7D, 0x32),
                                     QColor(0x6A, 0x1B, 0x9A), QColor(0xC6, 0x28, 0x28)};
    return colours[id % 6];
}
} // namespace

QByteArray SampleMedia::file(const QString& path, QByteArray* contentType) {
    // The extension alone decides the kind of file. Any of the six size words is accepted with
    // either extension, and the size word only changes a cover's dimensions.
    static const QRegularExpression pattern(
        QStringLiteral("^/files/(large|medium|square|original|median|low)/([^/]+)\\.(jpg|pdf)$"));
    const QRegularExpressionMatch match = pattern.match(path);
    if (!match.hasMatch())
        return {};
    // The cache holds bytes only, so the content type is set again from the extension.
    if (const auto cached = m_files.constFind(path); cached != m_files.constEnd()) {
        *contentType = match.captured(3) == QLatin1String("pdf") ? "application/pdf" : "image/jpeg";
        return *cached;
    }
    // "cover-101" and "book-101" name sample items; any other name (the built-in university
    // books) gets a generic cover or document.
    const QString name = match.captured(2);
    // section(..., 1) keeps what follows the first hyphen: "cover-101" and "book-101" both give
    // 101, and a name with no number there gives 0.
    const SampleItem* item = m_catalogue.find(name.section(QLatin1Char('-'), 1).toInt());
    QByteArray bytes;
    if (match.captured(3) == QLatin1String("pdf")) {
        *contentType = "application/pdf";
        bytes = pdf(item);
        // An empty result is pdf()'s sign for the refused item, which is answered with a small web
        // page instead.
        if (bytes.isEmpty()) {
            *contentType = "text/html; charset=utf-8";
            bytes = "<!DOCTYPE html><html><body><h1>Publisher site</h1>"
                    "<p>This article is only available on the publisher's site.</p></body></html>";
        }
    } else {
        *contentType = "image/jpeg";
        const QString size = match.captured(1);
        // "large" gives covers 400 px wide, "medium" 200 px, and every other size word 120 px.
        bytes = cover(item, size == QLatin1String("large")    ? 400
                            : size == QLatin1String("medium") ? 200
                                                              : 120);
    }
    // Only paths that matched are cached; any other path costs a regex match each time.
    m_files.insert(path, bytes);
    return bytes;
}

QByteArray SampleMedia::cover(const SampleItem* item, int size) {
    const int width = size;
    // A width of 120 is drawn square; other widths get a 2:3 portrait, e.g. 400 gives 400×600.
    const int height = size == 120 ? 120 : size * 3 / 2;
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(coverColour(item ? item->id : 0));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    // The title font scales with the width: 400 / 12 gives 33 px, while 120 / 12 = 10 sits at the
    // floor of 10.
    font.setPixelSize(qMax(10, width / 12));
    font.setBold(true);
    painter.setFont(font);
    const QString title = item ? item->title : QStringLiteral("Tamsel University");
    // The title box starts at a 10% margin and an eighth of the way down, spans 80% of the width
    // and is half the height tall, with the title wrapped on words.
    painter.drawText(QRect(width / 10, height / 8, width * 8 / 10, height / 2),
                     Qt::AlignLeft | Qt::TextWordWrap, title);
    font.setBold(false);
    // For the creator line, 400 / 18 gives 22 px, while 120 / 18 = 6 rises to the floor of 8.
    font.setPixelSize(qMax(8, width / 18));
    painter.setFont(font);
    painter.drawText(QRect(width / 10, height * 3 / 4, width * 8 / 10, height / 5),
                     Qt::AlignLeft | Qt::TextWordWrap, item ? item->creator : QStringLiteral("Sample book"));
    // Painting must end before the image is encoded into the buffer.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return bytes;
}

QByteArray SampleMedia::pdf(const SampleItem* item) {
    // Empty bytes tell file() to serve the web page instead.
    if (item && item->id == kNotPdfItem)
        return {};
    // Books and the generic document get 8 chapters and other types 3. At three pages a chapter
    // plus the title page, that makes 25 and 10 pages.
    const bool book = !item || item->type == QLatin1String("book");
    const int chapters = book ? 8 : 3;
    const int pagesPerChapter = 3;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A5));
    writer.setResolution(96);
    writer.setTitle(item ? item->title : QStringLiteral("Sample book"));
    writer.setCreator(QStringLiteral("demo-backend"));
    QPainter painter(&writer);
    // The paint rectangle in pixels at 96 dpi is also the text page size, so paragraphs wrap
    // inside the printable area.
    const QRect page = writer.pageLayout().paintRectPixels(writer.resolution());
    auto draw = [&](const QString& html) {
        // Each call lays out a fresh document and paints it at the painter's origin on the current
        // page.
        QTextDocument text;
        text.setDefaultFont(QFont(QStringLiteral("DejaVu Serif"), 11));
        text.setPageSize(page.size());
        text.setHtml(html);
        // Black on the page whatever the palette of the process that draws it.
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette.setColor(QPalette::Text, Qt::black);
        text.documentLayout()->draw(&painter, context);
    };
    // Title and creator are escaped, but description and subject go in as markup. The
    // multi-argument arg() fills all five at once, so a "%1" inside a title is not replaced again.
    draw(QStringLiteral("<h1>%1</h1><h3>%2</h3><p>%3</p><p><i>%4, %5</i></p>")
             .arg((item ? item->title : QStringLiteral("Sample book")).toHtmlEscaped(),
                  (item ? item->creator : QStringLiteral("Tamsel University")).toHtmlEscaped(),
                  item ? item->description : QString(), item ? item->subject : QString(),
                  QString::number(item ? item->year : 2024)));
    QList<std::pair<QString, int>> outline; // chapter title, page index
    // Page 0 is the title page, so chapter 1 starts at index 1; with three pages each, chapter 2
    // starts at 4 and chapter 3 at 7.
    int pageIndex = 1;
    for (int chapter = 1; chapter <= chapters; ++chapter) {
        const bool french = chapter % 2 == 0;
        const QString title = french ? QStringLiteral("Chapitre %1 : Lecture et méthode").arg(chapter)
                                     : QStringLiteral("Chapter %1: Reading and method").arg(chapter);
        // The override changes only the bookmark; the heading drawn on the page keeps the usual
        // title.
        outline.append({chapter == 1 && item && firstBookmarkTitles.contains(item->id)
                            ? firstBookmarkTitles.value(item->id)
                            : title,
                        pageIndex});
        for (int part = 0; part < pagesPerChapter; ++part, ++pageIndex) {
            // A new page comes before each chapter page, which leaves the title page alone on the
            // first.
            writer.newPage();
            QString html = part == 0 ? QStringLiteral("<h2>%1</h2>").arg(title.toHtmlEscaped()) : QString();
            for (int paragraph = 0; paragraph < 4; ++paragraph) {
                // Example: chapter 1, part 0 picks passages 3, 4, 5 and 0; chapter 2, part 1
                // starts from 8 % 6 = 2 and picks 2, 3, 4 and 5.
                const int pick = (chapter * 3 + part * 2 + paragraph) % 6;
                html += QStringLiteral("<p>%1</p>")
                            .arg(QString::fromUtf8(french ? kFrench[pick] : kEnglish[pick]));
            }
            draw(html);
        }
    }
    // Ending the painter completes the PDF in the buffer, so the outline is added to a finished
    // file.
    painter.end();
    return PdfOutline::append(bytes, outline);
}
