#pragma once

#include <chrono>

// How long a test waits for an event before it calls it missing. A wait
// ends as soon as its event comes, so the limit costs nothing while things
// work; it is generous because a busy machine (a parallel build, every test
// program at once) may hold a screen or a process up for seconds, and a limit
// that such a machine reaches fails a test that would have passed.
inline constexpr int kEsperaMaxima = 60000;

// The same, as the moment a wait that starts now gives up.
inline std::chrono::steady_clock::time_point LimiteEspera()
{
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(kEsperaMaxima);
}
