/*
 * Serialises a ProfileInfoModel as six strings. read takes them back in the same order write puts
 * them, so the field order is part of the stored format and cannot change without breaking
 * existing boxes.
 */
#include "Model/Stored/ProfileInfoAdapter.h"

std::shared_ptr<const ProfileInfoModel> ProfileInfoAdapter::read(vorn::BinaryReader& reader) const {
    auto record = std::make_shared<ProfileInfoModel>();
    record->displayName = reader.readString();
    record->email = reader.readString();
    record->slot2 = reader.readString();
    record->slot3 = reader.readString();
    record->slot4 = reader.readString();
    record->slot5 = reader.readString();
    return record;
}

void ProfileInfoAdapter::write(vorn::BinaryWriter& writer, const ProfileInfoModel& record) const {
    writer.writeString(record.displayName);
    writer.writeString(record.email);
    writer.writeString(record.slot2);
    writer.writeString(record.slot3);
    writer.writeString(record.slot4);
    writer.writeString(record.slot5);
}
