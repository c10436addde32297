/*
 * Serialises a SummaryInfo to the store's binary form as eleven strings and back. read takes them
 * in exactly the order write puts them, so any change to that order breaks summaries already
 * stored. Unlike BookInfo there is no sample link, opaque slot, location or document bytes, so the
 * two layouts are not interchangeable. The summary is kept as one string, unchanged.
 */
#include "Model/Stored/SummaryInfoAdapter.h"

std::shared_ptr<const SummaryInfo> SummaryInfoAdapter::read(vorn::BinaryReader& reader) const {
    auto record = std::make_shared<SummaryInfo>();
    record->id = reader.readString();
    record->title = reader.readString();
    record->author = reader.readString();
    record->thumbnail = reader.readString();
    record->description = reader.readString();
    record->size = reader.readString();
    record->totalPages = reader.readString();
    record->link = reader.readString();
    record->subject = reader.readString();
    record->publicationType = reader.readString();
    record->summary = reader.readString();
    return record;
}

void SummaryInfoAdapter::write(vorn::BinaryWriter& writer, const SummaryInfo& record) const {
    writer.writeString(record.id);
    writer.writeString(record.title);
    writer.writeString(record.author);
    writer.writeString(record.thumbnail);
    writer.writeString(record.description);
    writer.writeString(record.size);
    writer.writeString(record.totalPages);
    writer.writeString(record.link);
    writer.writeString(record.subject);
    writer.writeString(record.publicationType);
    writer.writeString(record.summary);
}
