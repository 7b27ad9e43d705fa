#pragma once

// What the benchmarks measure with: elapsed milliseconds, peak memory, and
// the memory the process holds now.
#include <QElapsedTimer>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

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

// What the process holds now, in MiB: the allocator's blocks in use (its
// heap and its own mappings), and the resident memory once the allocator has
// handed back to the system what it keeps free (glibc's malloc_trim), so
// that freed memory does not count as held.
struct MemoriaRetenida
{
    double enUso = 0;
    double residente = 0;
};

inline MemoriaRetenida memoriaRetenida()
{
    malloc_trim(0);
    const struct mallinfo2 info = mallinfo2();
    long paginas = 0;
    long residentes = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &paginas, &residentes) != 2)
            residentes = 0;
        std::fclose(statm);
    }
    return {double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0),
            double(residentes) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0)};
}
