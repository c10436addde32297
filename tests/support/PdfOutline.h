#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

// Adds bookmarks to a PDF file as an incremental update (new outline objects and a catalogue that
// points at them), for the sample and test documents, which are drawn without any.
namespace PdfOutline {
// Entries: title and 0-based page. Answers the document unchanged when its structure is not the
// plain one that QPdfWriter writes.
QByteArray append(const QByteArray& pdf, const QList<std::pair<QString, int>>& entries);
} // namespace PdfOutline
