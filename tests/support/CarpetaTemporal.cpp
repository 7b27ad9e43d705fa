// Every test program keeps what it writes to the temporary folder (the error
// logs the program writes there, Qt's temporary folders and files, and those
// of the processes the tests start, which inherit it) in a folder of its own,
// made as the program starts and removed as it ends, so that the user's
// temporary folder is left as it was. The home folder is one inside it too:
// the settings the main window keeps as it closes, the data folders and Qt's
// own files never reach the home of the user who runs the tests.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void Fallar(const std::string& que, int error)
{
    std::fprintf(stderr, "%s: %s: %s\n", program_invocation_short_name, que.c_str(), std::strerror(error));
    std::_Exit(2);
}

std::string CrearCarpeta(const std::string& ruta, mode_t modo)
{
    if (::mkdir(ruta.c_str(), modo) != 0)
        Fallar("cannot make the folder " + ruta, errno);
    ::chmod(ruta.c_str(), modo); // whatever the umask takes away
    return ruta;
}

class CarpetaTemporalPropia
{
public:
    CarpetaTemporalPropia()
    {
        const char* actual = std::getenv("TMPDIR");
        const std::string base = actual && *actual ? std::string(actual) : std::string("/tmp");
        std::string plantilla = base + '/' + program_invocation_short_name + "-XXXXXX";
        // A temporary folder that is not there is a mistake in how the tests
        // were started: going on would put the files elsewhere unseen.
        if (!::mkdtemp(plantilla.data()))
            Fallar("cannot make a temporary folder in TMPDIR " + base, errno);
        // Others may pass through it, not list it: a test that runs a step
        // as a user without privileges reaches its own folders inside.
        ::chmod(plantilla.c_str(), 0711);
        m_ruta = plantilla;
        m_proceso = ::getpid();
        ::setenv("TMPDIR", m_ruta.c_str(), 1);

        // The data, settings and cache folders follow the home folder unless
        // named: left unnamed, as on most desktops, so that a test that moves
        // HOME for a copy of the program moves them with it.
        ::setenv("HOME", CrearCarpeta(m_ruta + "/hogar", 0700).c_str(), 1);
        for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
            ::unsetenv(variable);
        ::setenv("XDG_RUNTIME_DIR", CrearCarpeta(m_ruta + "/ejecucion", 0700).c_str(), 1);
    }

    ~CarpetaTemporalPropia()
    {
        // A copy of the program forked by a test ends without removing it:
        // its parent still works there.
        if (m_ruta.empty() || ::getpid() != m_proceso)
            return;
        std::error_code error;
        std::filesystem::remove_all(m_ruta, error);
    }

    CarpetaTemporalPropia(const CarpetaTemporalPropia&) = delete;
    CarpetaTemporalPropia& operator=(const CarpetaTemporalPropia&) = delete;

private:
    std::string m_ruta;
    pid_t m_proceso = 0;
};

// Made before any other static object of the program, and so removed after
// every one of them is gone.
CarpetaTemporalPropia carpeta __attribute__((init_priority(101)));

} // namespace
