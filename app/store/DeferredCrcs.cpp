/*
 * Computes a writer's deferred CRCs in order, either on one worker thread started by the
 * constructor or lazily on the caller's thread inside waitFor. The worker publishes how many are
 * finished under a mutex and wakes any waiter. The destructor joins it, so with a thread every CRC
 * gets computed even if none is waited for.
 */
#include "store/DeferredCrcs.h"

#include "store/BinaryWriterImpl.h"

#include <system_error>

#if !defined(__GLIBCXX__) || defined(_GLIBCXX_HAS_GTHREADS)
#include <condition_variable>
#include <mutex>
#include <thread>
#define VORN_CRC_THREAD 1
#endif

namespace vorn {

struct DeferredCrcs::Worker {
#if defined(VORN_CRC_THREAD)
    std::mutex mutex;
    std::condition_variable computed;
    std::size_t done = 0;
    std::thread thread;
#endif
};

DeferredCrcs::DeferredCrcs(BinaryWriterImpl& writer) : m_writer(writer) {
#if defined(VORN_CRC_THREAD)
    std::size_t referenced = 0;
    for (const auto& piece : writer.pieces())
        if (piece.bufferAt == BinaryWriterImpl::kReferenced)
            referenced += piece.size;
    // Below kThreadFrom referenced bytes no thread starts and m_worker stays empty, which sends
    // waitFor down the caller-thread path.
    if (referenced < kThreadFrom)
        return;
    auto worker = std::make_unique<Worker>();
    // The thread uses this raw pointer rather than m_worker, which is only set once the thread has
    // started.
    Worker* w = worker.get();
    try {
        w->thread = std::thread([this, w] {
            const std::size_t count = m_writer.deferredCrcs().size();
            for (std::size_t i = 0; i < count; ++i) {
                m_writer.completeCrc(i);
                std::lock_guard lock(w->mutex);
                w->done = i + 1;
                w->computed.notify_all();
            }
        });
    } catch (const std::system_error&) {
        return; // no thread to be had: computed here when waited for
    }
    m_worker = std::move(worker);
#endif
}

DeferredCrcs::~DeferredCrcs() {
#if defined(VORN_CRC_THREAD)
    if (m_worker)
        m_worker->thread.join();
#endif
}

void DeferredCrcs::waitFor(std::size_t count) {
#if defined(VORN_CRC_THREAD)
    if (m_worker) {
        std::unique_lock lock(m_worker->mutex);
        m_worker->computed.wait(lock, [&] { return m_worker->done >= count; });
        return;
    }
#endif
    // m_computedHere keeps earlier calls' progress, so each CRC is computed once across calls.
    for (; m_computedHere < count; ++m_computedHere)
        m_writer.completeCrc(m_computedHere);
}

} // namespace vorn
