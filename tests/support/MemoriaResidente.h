#pragma once

#include <cstdio>

#include <unistd.h>

// This process's resident memory now, in MiB (0 where /proc cannot be read).
inline double residenteMb()
{
    long paginas = 0;
    long residentes = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &paginas, &residentes) != 2)
            residentes = 0;
        std::fclose(statm);
    }
    return double(residentes) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}
