#pragma once

#include <csignal>

#include <sys/resource.h>

// While it lives, no file of this process grows past `bytes`, as on a full
// disk (the superuser is held to it too): a write past it fails with EFBIG
// instead of the signal ending the test. `puesto()` says whether the limit
// took; the test asserts it before writing.
class DiscoLleno
{
public:
    explicit DiscoLleno(rlim_t bytes) : m_senal(std::signal(SIGXFSZ, SIG_IGN))
    {
        if (getrlimit(RLIMIT_FSIZE, &m_antes) != 0)
            return;
        rlimit poco = m_antes;
        poco.rlim_cur = bytes;
        m_puesto = setrlimit(RLIMIT_FSIZE, &poco) == 0;
    }
    ~DiscoLleno()
    {
        if (m_puesto)
            setrlimit(RLIMIT_FSIZE, &m_antes);
        std::signal(SIGXFSZ, m_senal);
    }
    DiscoLleno(const DiscoLleno&) = delete;
    DiscoLleno& operator=(const DiscoLleno&) = delete;

    bool puesto() const { return m_puesto; }

private:
    void (*m_senal)(int);
    rlimit m_antes{};
    bool m_puesto = false;
};
