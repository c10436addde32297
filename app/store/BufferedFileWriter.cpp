#include "store/BufferedFileWriter.h"

namespace vorn {

BufferedFileWriter::BufferedFileWriter(File& file) : m_file(file) {}

void BufferedFileWriter::write(const std::uint8_t* bytes, std::size_t count) {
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
