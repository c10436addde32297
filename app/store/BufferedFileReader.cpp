/*
 * Reads a file sequentially through a buffer. m_position marks the next unread byte, m_bufferLimit
 * the end of the valid bytes, and m_totalRead the file offset just past them. loadBytes moves the
 * unread bytes to the front and reads more from m_totalRead. skipAhead steps past bytes and drops
 * the buffer when the skip goes beyond it.
 */
#include "store/BufferedFileReader.h"

#include <algorithm>
#include <cstring>

namespace vorn {

BufferedFileReader::BufferedFileReader(File& file, std::size_t bufferSize)
    : m_file(file), m_buffer(bufferSize) {}

std::size_t BufferedFileReader::loadBytes(std::size_t count) {
    return loadBytes(count, m_buffer.size());
}

void BufferedFileReader::skipAhead(std::uint64_t count) {
    const std::size_t left = remainingInBuffer();
    if (count <= left) {
        m_position += static_cast<std::size_t>(count);
        return;
    }
    // e.g. 10 bytes left and a skip of 100: m_totalRead moves 90 further and the next load starts
    // reading there.
    m_totalRead += count - left;
    m_position = 0;
    m_bufferLimit = 0;
}

std::size_t BufferedFileReader::loadBytes(std::size_t count, std::size_t readAtMost) {
    const std::size_t left = remainingInBuffer();
    if (left >= count)
        return left;
    if (m_buffer.size() < count) {
        std::vector<std::uint8_t> bigger(count);
        std::memcpy(bigger.data(), m_buffer.data() + m_position, left);
        m_buffer = std::move(bigger);
    } else {
        std::memmove(m_buffer.data(), m_buffer.data() + m_position, left);
    }
    m_position = 0;
    // e.g. buffer 64000, left 10, count 30, readAtMost 100: asks for max(30, 100) - 10 = 90 bytes.
    const std::size_t want = std::max(count, std::min(readAtMost, m_buffer.size())) - left;
    const std::size_t read = m_file.readAt(m_totalRead, m_buffer.data() + left, want);
    m_bufferLimit = left + read;
    m_totalRead += read;
    return m_bufferLimit;
}

} // namespace vorn
