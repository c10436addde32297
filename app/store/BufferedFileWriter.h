#pragma once

#include "store/FileSystem.h"

#include <cstdint>
#include <vector>

namespace vorn {

// Appends to a file from the start, in file writes of at least the flush threshold.
class BufferedFileWriter {
public:
    static constexpr std::size_t kFlushThreshold = 64000;

    explicit BufferedFileWriter(File& file);

    void write(const std::uint8_t* bytes, std::size_t count);
    void flush();
    std::uint64_t written() const { return m_written; }

private:
    File& m_file;
    std::vector<std::uint8_t> m_builder;
    std::uint64_t m_written = 0;
};

} // namespace vorn
