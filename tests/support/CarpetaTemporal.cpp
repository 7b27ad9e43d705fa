// Every test program keeps what it writes to the temporary folder (the error
// logs the program writes there, Qt's temporary folders and files, and those
// of the processes the tests start, which inherit it) in a folder of its own,
// made as the program starts and removed as it ends, so that the user's
// temporary folder is left as it was.
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class CarpetaTemporalPropia
{
public:
    CarpetaTemporalPropia()
    {
        const char* actual = std::getenv("TMPDIR");
        std::string plantilla = (actual && *actual ? std::string(actual) : std::string("/tmp")) + '/'
                                + program_invocation_short_name + "-XXXXXX";
        if (!::mkdtemp(plantilla.data()))
            return;
        // Others may pass through it, not list it: a test that runs a step
        // as a user without privileges reaches its own folders inside.
        ::chmod(plantilla.c_str(), 0711);
        m_ruta = plantilla;
        m_proceso = ::getpid();
        ::setenv("TMPDIR", m_ruta.c_str(), 1);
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
