#pragma once

// What the benchmarks measure with: elapsed milliseconds, peak memory, and
// the memory the process holds now.
#include "tests/support/MemoriaResidente.h"

#include <QElapsedTimer>

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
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

// How much resident memory the allocator would hand back to the system if
// it were asked to (glibc's malloc_trim), in MiB. It is asked in a forked
// copy of the process, so that this process keeps its memory exactly as the
// program leaves it; -1 when the copy could not be made.
inline double devolvibleMb()
{
    int tubo[2];
    if (pipe(tubo) != 0)
        return -1;
    const pid_t hijo = fork();
    if (hijo < 0) {
        close(tubo[0]);
        close(tubo[1]);
        return -1;
    }
    if (hijo == 0) {
        close(tubo[0]);
        const double antes = residenteMb();
        malloc_trim(0);
        const double devuelto = antes - residenteMb();
        const ssize_t escrito = write(tubo[1], &devuelto, sizeof devuelto);
        _exit(escrito == ssize_t(sizeof devuelto) ? 0 : 1);
    }
    close(tubo[1]);
    double devuelto = 0;
    const bool leido = read(tubo[0], &devuelto, sizeof devuelto) == ssize_t(sizeof devuelto);
    close(tubo[0]);
    int estado = 0;
    waitpid(hijo, &estado, 0);
    if (!leido)
        return -1;
    // The trim touches the allocator's own pages in the copy: with nothing to
    // hand back, the copy may come out a little larger.
    return devuelto < 0 ? 0 : devuelto;
}

// What the process holds now, in MiB, as the program leaves it (nothing is
// trimmed or freed for the measure): the allocator's blocks in use (its heap
// and its own mappings), the resident memory, and beside it the resident
// memory once the allocator had handed back what it keeps free.
struct MemoriaRetenida
{
    double enUso = 0;
    double residente = 0;
    double residenteRecortada = 0;
};

inline MemoriaRetenida memoriaRetenida()
{
    const struct mallinfo2 info = mallinfo2();
    MemoriaRetenida m;
    m.enUso = double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
    m.residente = residenteMb();
    const double devolvible = devolvibleMb();
    m.residenteRecortada = devolvible < 0 ? -1 : m.residente - devolvible;
    return m;
}
