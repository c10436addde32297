#pragma once

#include "Model/Stored/BookInfo.h"
#include "store/TypeAdapter.h"

// Writes a BookInfo as its 13 strings in field order, then the document bytes.
class BookInfoAdapter : public vorn::TypeAdapter<BookInfo> {
public:
    explicit BookInfoAdapter(int typeId = 0) : vorn::TypeAdapter<BookInfo>(typeId) {}
    std::shared_ptr<const BookInfo> read(vorn::BinaryReader& reader) const override;
    void write(vorn::BinaryWriter& writer, const BookInfo& record) const override;
};
