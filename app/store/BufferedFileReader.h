#pragma once

#include "store/FileSystem.h"

#include <cstdint>
#include <vector>

namespace vorn {

// Reads a file front to back through a buffer that grows to the largest request.
class BufferedFileReader {
public:
    static constexpr std::size_t kDefaultBufferSize = 64000;

    explicit BufferedFileReader(File& file, std::size_t bufferSize = kDefaultBufferSize);

    // Makes at least count bytes available from the buffer position; answers how many are
    // available (fewer only at the end of the file).
    std::size_t loadBytes(std::size_t count);
    // The same, reading no more than needed beyond count when readAtMost is smaller than the
    // buffer (after a skip the next bytes are often a frame's head only).
    std::size_t loadBytes(std::size_t count, std::size_t readAtMost);
    // Moves the position on by count bytes, reading none of those not yet in the buffer.
    void skipAhead(std::uint64_t count);
    std::size_t remainingInBuffer() const { return m_bufferLimit - m_position; }
    std::uint64_t offset() const { return m_totalRead - remainingInBuffer(); }
    const std::uint8_t* peek() const { return m_buffer.data() + m_position; }
    void skip(std::size_t count) { m_position += count; }

private:
    File& m_file;
    std::vector<std::uint8_t> m_buffer;
    std::size_t m_bufferLimit = 0;
    std::size_t m_position = 0;
    std::uint64_t m_totalRead = 0;
};

} // namespace vorn
