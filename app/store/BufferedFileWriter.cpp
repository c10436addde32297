#include "store/BufferedFileWriter.h"

namespace vorn {

BufferedFileWriter::BufferedFileWriter(File& file) : m_file(file) {}

void BufferedFileWriter::write(const std::uint8_t* bytes, std::size_t count) {
    if (count >= kFlushThreshold) {
        // A large frame goes straight to the file rather than through a copy.
        flush();
        m_file.writeAt(m_written, bytes, count);
        m_written += count;
        return;
    }
    m_builder.insert(m_builder.end(), bytes, bytes + count);
    if (m_builder.size() >= kFlushThreshold)
        flush();
}

void BufferedFileWriter::flush() {
    if (m_builder.empty())
        return;
    m_file.writeAt(m_written, m_builder.data(), m_builder.size());
    m_written += m_builder.size();
    m_builder.clear();
}

} // namespace vorn
