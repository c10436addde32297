/*
 * Declares the store adapter for the stored profile record.
 */
#pragma once

#include "Model/Stored/ProfileInfoModel.h"
#include "store/TypeAdapter.h"

// Writes a ProfileInfoModel as its 6 strings in field order.
class ProfileInfoAdapter : public vorn::TypeAdapter<ProfileInfoModel> {
public:
    // The default type id 1 is also the id the registration passes explicitly.
    explicit ProfileInfoAdapter(int typeId = 1) : vorn::TypeAdapter<ProfileInfoModel>(typeId) {}
    std::shared_ptr<const ProfileInfoModel> read(vorn::BinaryReader& reader) const override;
    void write(vorn::BinaryWriter& writer, const ProfileInfoModel& record) const override;
};
