#pragma once

#include "Model/Stored/BookInfo.h"
#include "Model/Stored/DocumentBytes.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// A book on its way from the card or page that shows it to the reader: the fields the opening
// stores with the document as they are given, and the stored document when the book is opened
// from this computer.
struct BookOpening {
    QString author;
    QString bookId; // catalogue id: the key of the already-stored test
    QString size;   // in MB, as shown
    QString subject;
    QString title;       // already cleaned by the caller
    QString description; // already cleaned by the caller
    QString publicationType;
    QString sampleLink;
    QString thumbnail;
    QString totalPages;
    QString fileLink;                           // the document on the backend
    DocumentBytes::Shared offlineFilePath = {}; // the stored bytes, read only on the offline road

    // The book of a stored record, its fields as they were stored (without its bytes).
    static BookOpening fromStored(const BookInfo& stored);
    // The record that keeps the book on this computer: its fields as given, the document's
    // address from the access lookup and the downloaded bytes.
    std::shared_ptr<BookInfo> storedRecord(const QString& location, std::vector<std::uint8_t> bytes) const;
};
