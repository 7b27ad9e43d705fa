// Another copy of the program for a test: a child process that runs library
// calls given as a function and talks with the test by words through pipes.
// Every wait is bounded; the child is killed when the object goes.
#pragma once

#include <QString>

#include <functional>

#include <sys/types.h>

class OtroPrograma
{
public:
    // What the child sees: words to and from the test.
    class Canal
    {
    public:
        void decir(const char* palabra);
        bool esperar(const char* palabra);

    private:
        friend class OtroPrograma;
        int entrada = -1;
        int salida = -1;
    };

    // Forks and runs `cuerpo` in the child; the child ends with status 0
    // when it returns, 1 when it throws. Nothing the test opened is used by
    // the child: close the test's own database handles before.
    explicit OtroPrograma(std::function<void(Canal&)> cuerpo);
    ~OtroPrograma();
    OtroPrograma(const OtroPrograma&) = delete;
    OtroPrograma& operator=(const OtroPrograma&) = delete;

    pid_t pid() const { return m_pid; }
    void decir(const char* palabra);
    // True when the child said `palabra` (false when it said anything else,
    // ended, or kept silent for half a minute).
    bool esperar(const char* palabra);
    // Ends the child as a kill would, with no chance to close anything.
    void matar();
    // Waits for the child to end by itself: its wait status, as waitpid
    // gives it, or -1 when it had not ended within half a minute (it is
    // killed then).
    int esperarFin();

private:
    pid_t m_pid = -1;
    Canal m_canal;
};

// True when the process `pid` holds a lock of its own (of any kind SQLite or
// flock takes) on the file at `path`, as /proc/locks lists them.
bool TieneBloqueo(pid_t pid, const QString& path);
