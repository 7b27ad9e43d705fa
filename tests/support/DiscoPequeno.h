#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

// A real full disk: `trabajo` runs in a child process that sees at `carpeta`
// a file system of its own of `bytes` bytes (memory, in a set of mounts only
// the child sees), empty at first, where a write past its room fails with
// ENOSPC as on a full disk. The test itself, and every other process, still
// sees the folder as it was. Where the system lets no process have mounts of
// its own (no superuser, no user namespaces), `trabajo` does not run.
enum class EnDiscoPequeno
{
    Cierto,   // `trabajo` ran and answered true
    Falso,    // it answered false, or the child ended otherwise
    SinDisco, // the system gave the child no file system of its own
};

namespace disco_pequeno {

inline bool Escribir(const char* ruta, const std::string& texto)
{
    const int fd = ::open(ruta, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool escrito = ::write(fd, texto.data(), texto.size()) == ssize_t(texto.size());
    ::close(fd);
    return escrito;
}

// A set of mounts of the calling process's own: as the superuser, or as the
// superuser of a user namespace of its own that maps the user to it.
inline bool MontajesPropios()
{
    if (::unshare(CLONE_NEWNS) == 0)
        return true;
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    return ::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0 && Escribir("/proc/self/setgroups", "deny")
           && Escribir("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1")
           && Escribir("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
}

} // namespace disco_pequeno

inline EnDiscoPequeno enDiscoPequeno(const std::string& carpeta, std::size_t bytes,
                                     const std::function<bool()>& trabajo)
{
    constexpr int kSinDisco = 77;
    const pid_t hijo = ::fork();
    if (hijo == 0) {
        // Made private first, so that the new mount reaches no other process.
        const std::string opciones = "size=" + std::to_string(bytes) + ",mode=0777";
        if (!disco_pequeno::MontajesPropios() || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || ::mount("tmpfs", carpeta.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, opciones.c_str()) != 0) {
            std::perror("a file system of the test's own");
            ::_exit(kSinDisco);
        }
        const bool cierto = trabajo();
        std::fflush(nullptr);
        ::_exit(cierto ? 0 : 1);
    }
    int estado = 0;
    if (hijo < 0 || ::waitpid(hijo, &estado, 0) != hijo || !WIFEXITED(estado))
        return EnDiscoPequeno::Falso;
    if (WEXITSTATUS(estado) == kSinDisco)
        return EnDiscoPequeno::SinDisco;
    return WEXITSTATUS(estado) == 0 ? EnDiscoPequeno::Cierto : EnDiscoPequeno::Falso;
}
