/*
 * Serialises a BookInfo to the store's binary form and back. read must take the fields in exactly
 * the order write puts them: thirteen strings, then the stored document bytes. Moving, adding or
 * dropping a field shifts every later field and breaks records already written to a box.
 */
#include "Model/Stored/BookInfoAdapter.h"

std::shared_ptr<const BookInfo> BookInfoAdapter::read(vorn::BinaryReader& reader) const {
    auto record = std::make_shared<BookInfo>();
    record->id = reader.readString();
    record->title = reader.readString();
    record->author = reader.readString();
    record->thumbnail = reader.readString();
    record->description = reader.readString();
    record->size = reader.readString();
    record->totalPages = reader.readString();
    record->link = reader.readString();
    record->subject = reader.readString();
    record->sampleLink = reader.readString();
    record->slot10 = reader.readString();
    record->location = reader.readString();
    record->publicationType = reader.readString();
    // The document comes last and is read as stored bytes rather than a string, so a listed book
    // does not hold its document until it is loaded.
    record->fileBytes = reader.readStoredBytes();
    return record;
}

void BookInfoAdapter::write(vorn::BinaryWriter& writer, const BookInfo& record) const {
    writer.writeString(record.id);
    writer.writeString(record.title);
    writer.writeString(record.author);
    writer.writeString(record.thumbnail);
    writer.writeString(record.description);
    writer.writeString(record.size);
    writer.writeString(record.totalPages);
    writer.writeString(record.link);
    writer.writeString(record.subject);
    writer.writeString(record.sampleLink);
    writer.writeString(record.slot10);
    writer.writeString(record.location);
    writer.writeString(record.publicationType);
    writer.writeStoredBytes(record.fileBytes);
}
