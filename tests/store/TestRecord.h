#pragma once

#include "store/TypeAdapter.h"

#include <memory>
#include <string>

// A record type of the tests: one string.
class TestRecord : public vorn::Record {
public:
    explicit TestRecord(std::string value = {}) : text(std::move(value)) {}
    std::string text;
};

class TestRecordAdapter : public vorn::TypeAdapter<TestRecord> {
public:
    explicit TestRecordAdapter(int typeId) : vorn::TypeAdapter<TestRecord>(typeId) {}
    std::shared_ptr<const TestRecord> read(vorn::BinaryReader& reader) const override {
        return std::make_shared<TestRecord>(reader.readString());
    }
    void write(vorn::BinaryWriter& writer, const TestRecord& record) const override {
        writer.writeString(record.text);
    }
};

// A record type of the tests that holds a document: left in its box file when it is large.
class TestDocument : public vorn::Record {
public:
    explicit TestDocument(vorn::StoredBytes document = {}) : bytes(std::move(document)) {}
    vorn::StoredBytes bytes;
};

class TestDocumentAdapter : public vorn::TypeAdapter<TestDocument> {
public:
    explicit TestDocumentAdapter(int typeId) : vorn::TypeAdapter<TestDocument>(typeId) {}
    std::shared_ptr<const TestDocument> read(vorn::BinaryReader& reader) const override {
        return std::make_shared<TestDocument>(reader.readStoredBytes());
    }
    void write(vorn::BinaryWriter& writer, const TestDocument& record) const override {
        writer.writeStoredBytes(record.bytes);
    }
};
