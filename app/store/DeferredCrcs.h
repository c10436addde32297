#pragma once

#include <cstddef>
#include <memory>

namespace vorn {

class BinaryWriterImpl;

// The CRCs that a writer left for later (BinaryWriterImpl::deferCrcs), computed on a thread of
// their own while the caller writes the bytes around them, so that a stored document's CRC and
// its write to the file overlap. Small amounts, or a platform without threads, are computed on
// the caller's thread when they are waited for.
class DeferredCrcs {
public:
    // Referenced bytes from which a thread pays for itself.
    static constexpr std::size_t kThreadFrom = 4 * 1024 * 1024;

    explicit DeferredCrcs(BinaryWriterImpl& writer);
    // Waits for the thread: the writer must outlive it.
    ~DeferredCrcs();
    DeferredCrcs(const DeferredCrcs&) = delete;
    DeferredCrcs& operator=(const DeferredCrcs&) = delete;

    // Returns once the first count deferred CRCs are in the writer's buffer.
    void waitFor(std::size_t count);

private:
    struct Worker;
    BinaryWriterImpl& m_writer;
    std::size_t m_computedHere = 0;
    std::unique_ptr<Worker> m_worker;
};

} // namespace vorn
