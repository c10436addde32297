#pragma once

#include "SampleCatalogue.h"

#include <QByteArray>
#include <QHash>
#include <QString>

// Covers (JPEG) and documents (PDF) of the sample catalogue, drawn on first request: documents of
// several chapters in English and French with bookmarks, and one article that is not a PDF.
class SampleMedia {
public:
    explicit SampleMedia(const SampleCatalogue& catalogue) : m_catalogue(catalogue) {}

    // The bytes under a "/files/…" path, or an empty array when the path names no file.
    QByteArray file(const QString& path, QByteArray* contentType);

    // The title of the first bookmark of an item's document, in place of the usual one.
    QHash<int, QString> firstBookmarkTitles;

private:
    QByteArray cover(const SampleItem* item, int size);
    QByteArray pdf(const SampleItem* item);

    const SampleCatalogue& m_catalogue;
    QHash<QString, QByteArray> m_files;
};
