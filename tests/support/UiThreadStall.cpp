/*
 * Measures the longest gap in the thread's CPU time between consecutive ticks of a 1 ms timer, and
 * so how long the event loop was kept from running.
 */
#include "UiThreadStall.h"

#include <time.h>

UiThreadStall::UiThreadStall() : m_last(threadTimeNs()) {
    m_tick.setTimerType(Qt::PreciseTimer);
    m_tick.setInterval(1);
    connect(&m_tick, &QTimer::timeout, this, &UiThreadStall::sample);
    m_tick.start();
}

qint64 UiThreadStall::longestMs() {
    sample();
    // The gap still open up to this call also counts. Nanoseconds are truncated to whole
    // milliseconds, so 1.9 ms reads as 1.
    return m_longest / 1'000'000;
}

qint64 UiThreadStall::threadTimeNs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

void UiThreadStall::sample() {
    const qint64 now = threadTimeNs();
    m_longest = qMax(m_longest, now - m_last);
    m_last = now;
}
