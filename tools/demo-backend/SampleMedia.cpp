#include "SampleMedia.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>

namespace {
QColor coverColour(int id) {
    static const QColor colours[] = {QColor(0x1D, 0x8B, 0xCE), QColor(0xEA, 0x65, 0x17),
                                     QColor(0x31, 0x2D, 0x2B), QColor(0x2E, 0x7D, 0x32),
                                     QColor(0x6A, 0x1B, 0x9A), QColor(0xC6, 0x28, 0x28)};
    return colours[id % 6];
}
} // namespace

QByteArray SampleMedia::file(const QString& path, QByteArray* contentType) {
    static const QRegularExpression pattern(
        QStringLiteral("^/files/(large|medium|square|original|median|low)/([^/]+)\\.(jpg|pdf)$"));
    const QRegularExpressionMatch match = pattern.match(path);
    if (!match.hasMatch())
        return {};
    if (const auto cached = m_files.constFind(path); cached != m_files.constEnd()) {
        *contentType = match.captured(3) == QLatin1String("pdf") ? "application/pdf" : "image/jpeg";
        return *cached;
    }
    // "cover-101" and "book-101" name sample items; any other name (the built-in university
    // books) gets a generic cover or document.
    const QString name = match.captured(2);
    const SampleItem* item = m_catalogue.find(name.section(QLatin1Char('-'), 1).toInt());
    QByteArray bytes;
    if (match.captured(3) == QLatin1String("pdf")) {
        *contentType = "application/pdf";
        bytes = pdf(item);
    } else {
        *contentType = "image/jpeg";
        const QString size = match.captured(1);
        bytes = cover(item, size == QLatin1String("large")    ? 400
                            : size == QLatin1String("medium") ? 200
                                                              : 120);
    }
    m_files.insert(path, bytes);
    return bytes;
}

QByteArray SampleMedia::cover(const SampleItem* item, int size) {
    const int width = size;
    const int height = size == 120 ? 120 : size * 3 / 2;
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(coverColour(item ? item->id : 0));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(qMax(10, width / 12));
    font.setBold(true);
    painter.setFont(font);
    const QString title = item ? item->title : QStringLiteral("Tamsel University");
    painter.drawText(QRect(width / 10, height / 8, width * 8 / 10, height / 2),
                     Qt::AlignLeft | Qt::TextWordWrap, title);
    font.setBold(false);
    font.setPixelSize(qMax(8, width / 18));
    painter.setFont(font);
    painter.drawText(QRect(width / 10, height * 3 / 4, width * 8 / 10, height / 5),
                     Qt::AlignLeft | Qt::TextWordWrap, item ? item->creator : QStringLiteral("Sample book"));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return bytes;
}

QByteArray SampleMedia::pdf(const SampleItem* item) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A5));
    writer.setResolution(96);
    writer.setTitle(item ? item->title : QStringLiteral("Sample book"));
    writer.setCreator(QStringLiteral("demo-backend"));
    QPainter painter(&writer);
    const QRect page = writer.pageLayout().paintRectPixels(writer.resolution());
    const int pages = item ? qMin(item->pages, 6) : 4;
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            writer.newPage();
        QTextDocument text;
        text.setPageSize(page.size());
        if (i == 0)
            text.setHtml(
                QStringLiteral("<h1>%1</h1><h3>%2</h3><p>%3</p><p><i>%4, %5</i></p>")
                    .arg((item ? item->title : QStringLiteral("Sample book")).toHtmlEscaped(),
                         (item ? item->creator : QStringLiteral("Tamsel University")).toHtmlEscaped(),
                         item ? item->description : QString(), item ? item->subject : QString(),
                         QString::number(item ? item->year : 2024)));
        else
            text.setHtml(
                QStringLiteral("<h2>Chapter %1</h2><p>%2</p>")
                    .arg(i)
                    .arg(QStringLiteral(
                             "This sample page stands in for the text of the book. Reading it aloud, "
                             "searching it and turning pages work as with any document of the "
                             "library. ")
                             .repeated(8)));
        text.drawContents(&painter);
    }
    painter.end();
    return bytes;
}
