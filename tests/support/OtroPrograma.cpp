#include "support/OtroPrograma.h"

#include "support/EsperaMaxima.h"

#include <QFile>
#include <QStringList>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <poll.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kEsperaMs = kEsperaMaxima;

void escribir(int fd, const char* palabra)
{
    const std::string linea = std::string(palabra) + '\n';
    std::size_t hecho = 0;
    while (hecho < linea.size()) {
        const ssize_t n = ::write(fd, linea.data() + hecho, linea.size() - hecho);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        hecho += std::size_t(n);
    }
}

bool leer(int fd, const char* palabra)
{
    std::string linea;
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        const int rc = ::poll(&p, 1, kEsperaMs);
        if (rc < 0 && errno == EINTR)
            continue;
        if (rc <= 0)
            return false;
        char c;
        const ssize_t n = ::read(fd, &c, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        if (c == '\n')
            return linea == palabra;
        linea += c;
    }
}

} // namespace

void OtroPrograma::Canal::decir(const char* palabra)
{
    escribir(salida, palabra);
}

bool OtroPrograma::Canal::esperar(const char* palabra)
{
    return leer(entrada, palabra);
}

OtroPrograma::OtroPrograma(std::function<void(Canal&)> cuerpo)
{
    int alHijo[2], alPadre[2];
    if (::pipe(alHijo) != 0 || ::pipe(alPadre) != 0)
        return;
    m_pid = ::fork();
    if (m_pid == 0) {
        ::close(alHijo[1]);
        ::close(alPadre[0]);
        Canal canal;
        canal.entrada = alHijo[0];
        canal.salida = alPadre[1];
        int estado = 0;
        try {
            cuerpo(canal);
        } catch (...) {
            estado = 1;
        }
        // No destructor of the test's objects runs in the child.
        ::_exit(estado);
    }
    ::close(alHijo[0]);
    ::close(alPadre[1]);
    m_canal.entrada = alPadre[0];
    m_canal.salida = alHijo[1];
}

OtroPrograma::~OtroPrograma()
{
    matar();
    ::close(m_canal.entrada);
    ::close(m_canal.salida);
}

void OtroPrograma::decir(const char* palabra)
{
    m_canal.decir(palabra);
}

bool OtroPrograma::esperar(const char* palabra)
{
    return m_canal.esperar(palabra);
}

void OtroPrograma::matar()
{
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGKILL);
    int estado = 0;
    while (::waitpid(m_pid, &estado, 0) < 0 && errno == EINTR) {
    }
    m_pid = -1;
}

int OtroPrograma::esperarFin()
{
    int estado = 0;
    for (int ms = 0; m_pid > 0 && ms < kEsperaMs; ms += 10) {
        const pid_t fin = ::waitpid(m_pid, &estado, WNOHANG);
        if (fin == m_pid || (fin < 0 && errno != EINTR)) {
            m_pid = -1;
            return fin < 0 ? -1 : estado;
        }
        ::usleep(10000);
    }
    matar();
    return -1;
}

bool TieneBloqueo(pid_t pid, const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return false;
    // "1: POSIX  ADVISORY  READ 1234 08:01:5678 128 128": pid, then
    // major:minor:inode in hexadecimal for the device.
    const QString dispositivo = QStringLiteral("%1:%2:%3")
                                    .arg(major(info.st_dev), 2, 16, QLatin1Char('0'))
                                    .arg(minor(info.st_dev), 2, 16, QLatin1Char('0'))
                                    .arg(info.st_ino);
    for (const QByteArray& linea : locks.readAll().split('\n')) {
        const QStringList campos = QString::fromLatin1(linea).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // A lock waited for is listed with "->" in front and holds nothing.
        if (campos.size() < 6 || campos.at(1) == QLatin1String("->"))
            continue;
        if (campos.at(4).toLongLong() == pid && campos.at(5) == dispositivo)
            return true;
    }
    return false;
}
