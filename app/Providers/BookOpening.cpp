/*
 * Converts between the stored book record, which holds std::string fields, and the QString book
 * handed to the reader. fromStored reads a record back. storedRecord builds a new shared record
 * from the book plus a location and the downloaded bytes.
 */
#include "BookOpening.h"

// Copies the text fields only. The record's location and fileBytes are not read, so
// offlineFilePath keeps its default.
BookOpening BookOpening::fromStored(const BookInfo& stored) {
    BookOpening book;
    book.author = QString::fromStdString(stored.author);
    book.bookId = QString::fromStdString(stored.id);
    book.size = QString::fromStdString(stored.size);
    book.subject = QString::fromStdString(stored.subject);
    book.title = QString::fromStdString(stored.title);
    book.description = QString::fromStdString(stored.description);
    book.publicationType = QString::fromStdString(stored.publicationType);
    book.sampleLink = QString::fromStdString(stored.sampleLink);
    book.thumbnail = QString::fromStdString(stored.thumbnail);
    book.totalPages = QString::fromStdString(stored.totalPages);
    book.fileLink = QString::fromStdString(stored.link);
    return book;
}

std::shared_ptr<BookInfo> BookOpening::storedRecord(const QString& location,
                                                    std::vector<std::uint8_t> bytes) const {
    auto record = std::make_shared<BookInfo>();
    record->id = bookId.toStdString();
    record->title = title.toStdString();
    record->author = author.toStdString();
    record->thumbnail = thumbnail.toStdString();
    record->description = description.toStdString();
    record->size = size.toStdString();
    record->totalPages = totalPages.toStdString();
    record->link = fileLink.toStdString();
    record->subject = subject.toStdString();
    record->sampleLink = sampleLink.toStdString();
    // Location is the one field that does not come from the book itself; the caller supplies it.
    record->location = location.toStdString();
    record->publicationType = publicationType.toStdString();
    // bytes is taken by value and moved in, so a caller that moves its buffer in puts the download
    // into the record without a second copy.
    record->fileBytes = std::move(bytes);
    return record;
}
