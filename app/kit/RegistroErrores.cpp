#include "kit/RegistroErrores.h"

#include "platform/text/Windows1252.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QSysInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ulmora {

namespace RegistroErrores {

namespace {

const QString raya = QString(58, u'_');

// A description line that could pass for a line of the report's own frame
// (another report's heading, a rule, a field) is marked as quoted, so that a
// description cannot forge reports; control characters go.
QString sinControles(QString texto)
{
    for (QChar& c : texto) {
        if (c.category() == QChar::Other_Control && c != u'\t' && c != u'\n')
            c = u'?';
    }
    return texto;
}

bool pareceMarco(const QString& linea)
{
    static const QRegularExpression marco(QStringLiteral(
        "^(_{3,}|Error generado el |ejecutable |en la máquina |\\s*(Formulario|Evento|Descripción)\\b)"));
    return marco.match(linea).hasMatch();
}

// Any line break of the description becomes CR LF, as every line of the file.
QString conCrLf(QString texto)
{
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(u'\r', u'\n');
    QStringList lineas = sinControles(texto).split(u'\n');
    for (QString& linea : lineas) {
        if (pareceMarco(linea))
            linea.prepend(QStringLiteral("> "));
    }
    return lineas.join(QStringLiteral("\r\n"));
}

// Name and event are one line each.
QString unaLinea(QString texto)
{
    texto.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    texto.replace(u'\r', u' ');
    texto.replace(u'\n', u' ');
    return sinControles(texto);
}

int abrirNuevo(const QByteArray& ruta)
{
    return ::open(ruta.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

} // namespace

QString NombreFichero(const QDateTime& momento)
{
    return QStringLiteral("Error") + momento.toString(QStringLiteral("yy-MM-dd HH-mm-ss")) + QStringLiteral(".log");
}

QByteArray Contenido(const Informe& i)
{
    const QStringList lineas = {
        QStringLiteral("Error generado el ") + i.momento.toString(QStringLiteral("dd/MM/yy HH:mm:ss"))
            + QStringLiteral(" por el"),
        QStringLiteral("ejecutable ") + i.ejecutable,
        QStringLiteral("en la máquina ") + unaLinea(i.maquina),
        raya,
        QString(),
        QStringLiteral("  Formulario           ") + unaLinea(i.formulario),
        QStringLiteral("  Evento                  ") + unaLinea(i.evento),
        QStringLiteral("  Descripción       "),
        QString(),
        conCrLf(i.descripcion),
        raya,
        QString(),
        QString(),
    };
    return text::encodeWindows1252(lineas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

QString Escribir(const QString& carpeta, const Informe& informe, bool* guardado)
{
    if (guardado)
        *guardado = false;
    const QString ruta = carpeta + NombreFichero(informe.momento);
    const QByteArray rutaLocal = QFile::encodeName(ruta.isEmpty() ? QStringLiteral(".") : ruta);
    int fd = abrirNuevo(rutaLocal);
    if (fd < 0 && errno == EEXIST) {
        // A report of the same second replaces the earlier one, but only a
        // plain file of ours: never a link, a device or someone else's file.
        struct stat st {};
        if (::lstat(rutaLocal.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::getuid()
            && ::unlink(rutaLocal.constData()) == 0)
            fd = abrirNuevo(rutaLocal);
    }
    if (fd < 0)
        return ruta;
    const QByteArray datos = Contenido(informe);
    qsizetype escrito = 0;
    while (escrito < datos.size()) {
        const ssize_t n = ::write(fd, datos.constData() + escrito, size_t(datos.size() - escrito));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        escrito += n;
    }
    const bool cerrado = ::close(fd) == 0;
    if (guardado)
        *guardado = cerrado && escrito == datos.size();
    return ruta;
}

QString CarpetaTemporal()
{
    QString carpeta = QDir::tempPath();
    if (carpeta.isEmpty())
        return QString();
    if (!carpeta.endsWith(u'/'))
        carpeta += u'/';
    return carpeta;
}

QString Anotar(const QString& formulario, const QString& evento, const QString& descripcion, bool* guardado)
{
    Informe informe;
    informe.formulario = formulario;
    informe.evento = evento;
    informe.descripcion = descripcion;
    informe.ejecutable = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    informe.maquina = QSysInfo::machineHostName();
    informe.momento = QDateTime::currentDateTime();
    return Escribir(CarpetaTemporal(), informe, guardado);
}

} // namespace RegistroErrores

} // namespace ulmora
