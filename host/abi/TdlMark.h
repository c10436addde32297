/*
 * Prints a named mark with a monotonic nanosecond timestamp to standard error, only when TDL_MARKS
 * was set at the first call.
 */
#pragma once
#include <cstdio>
#include <cstdlib>
#include <ctime>
inline void tdlMark(const char* what) {
    static const bool on = std::getenv("TDL_MARKS") != nullptr;
    if (!on) return;
    timespec ts; clock_gettime(CLOCK_MONOTONIC, &ts);
    std::fprintf(stderr, "MARK %s %lld\n", what, (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec);
}
