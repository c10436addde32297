#pragma once

#include "Model/Stored/SummaryInfo.h"
#include "store/TypeAdapter.h"

// Writes a SummaryInfo as its 11 strings in field order.
class SummaryInfoAdapter : public vorn::TypeAdapter<SummaryInfo> {
public:
    explicit SummaryInfoAdapter(int typeId = 3) : vorn::TypeAdapter<SummaryInfo>(typeId) {}
    std::shared_ptr<const SummaryInfo> read(vorn::BinaryReader& reader) const override;
    void write(vorn::BinaryWriter& writer, const SummaryInfo& record) const override;
};
