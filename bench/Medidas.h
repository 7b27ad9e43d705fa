#pragma once

// What the benchmarks measure with: elapsed milliseconds and peak memory.
#include <QElapsedTimer>

#include <sys/resource.h>

inline double ms(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// The process's peak resident memory so far, in KiB.
inline long picoMemoriaKb()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss;
}
