/*
 * Builds the text of import errors and appends it to a file through a raw descriptor held in m_fd.
 * The public writers compose complete lines and pass them to escribir, which encodes them as
 * Windows-1252 and writes until every byte is taken. Abrir must come before the first non-empty
 * write, while LineasErrores needs no open file. OffsetIdioma selects the wording of the line
 * labels, and failures of the file surface as automation::Error.
 */
#include "exchange/FicheroErroresImportacion.h"

#include "data/CodigoError.h"
#include "data/DefinicionTabla.h"
#include "kit/CodigoError.h"
#include "kit/Globales.h"
#include "kit/Idioma.h"
#include "kit/MotivoSistema.h"

#include "platform/automation/AutomationError.h"
#include "platform/text/Windows1252.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace ulmora {

QString PalabraLinea()
{
    return OffsetIdioma == 0 ? QStringLiteral("Linea") : QStringLiteral("Lerroa");
}

namespace {

// First-dimension positions of the list, looked up by field name at compile time, so they follow
// the list's definition.
constexpr int kCodigo = tesmarn::PosicionEn(tesmarn::codigo::kListaErroresImportacion, "codigo");
constexpr int kValor = tesmarn::PosicionEn(tesmarn::codigo::kListaErroresImportacion, "valor");

// `numero` is an errno value; its system reason goes into the description, while the error number
// is PathNotFound whatever the cause.
automation::Error errorFichero(const QString& ruta, int numero)
{
    return automation::Error(automation::ErrorNumber::PathNotFound, QStringLiteral("FicheroErroresImportacion"),
                             ruta + QStringLiteral(": ") + General::MotivoSistema(QString(), numero));
}

} // namespace

FicheroErroresImportacion::~FicheroErroresImportacion()
{
    Cerrar();
}

QString FicheroErroresImportacion::Ruta()
{
    return RutaTelematica + QStringLiteral("/347_ErrImp.txt");
}

void FicheroErroresImportacion::Abrir()
{
    // Releases the descriptor of an earlier Abrir, which would otherwise leak when m_fd is
    // overwritten.
    Cerrar();
    QDir().mkpath(RutaTelematica);
    const QString ruta = Ruta();
    const QByteArray nombre = QFile::encodeName(ruta);
    // ENOENT just means there was no old file to remove.
    if (::unlink(nombre.constData()) != 0 && errno != ENOENT)
        throw errorFichero(ruta, errno);
    // O_EXCL makes the open fail if something reappears under the name after the unlink, instead
    // of writing into it.
    m_fd = ::open(nombre.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (m_fd < 0)
        throw errorFichero(ruta, errno);
}

void FicheroErroresImportacion::Cerrar()
{
    if (m_fd >= 0)
        ::close(m_fd);
    // Back to -1, so a repeated Cerrar, such as the destructor's, does not close a descriptor
    // number reused elsewhere.
    m_fd = -1;
}

QString FicheroErroresImportacion::LineasErrores(const automation::Variant& lista, std::int32_t linea,
                                                 const QString& prefijo)
{
    if (!lista.isArray() || lista.dimensions() != 2)
        return QString();
    const QString comillas = QStringLiteral("\"");
    const QString cabecera = OffsetIdioma == 0 ? QStringLiteral("Linea  --- ") : QStringLiteral("Lerroa --- ");
    QString texto;
    for (int i = lista.lbound(2); i <= lista.ubound(2); ++i) {
        // An Empty or Null code skips the message lookup; its entry still gets a line, with
        // nothing between the last quotes.
        const automation::Variant& codigo = lista.at(kCodigo, i);
        const QString mensaje = codigo.isEmpty() || codigo.isNull()
                                    ? QString()
                                    : General::ObtenerMensajeError(std::int16_t(codigo.toInteger()));
        const automation::Variant& valor = lista.at(kValor, i);
        texto += cabecera + QString::number(linea) + prefijo + QStringLiteral(" --- ") + comillas
                 + QStringLiteral(" valor = ") + comillas + (valor.isNull() ? QString() : valor.toString()) + comillas
                 + QStringLiteral(" - Descripción = ") + comillas + mensaje + comillas + QStringLiteral("\r\n");
    }
    return texto;
}

void FicheroErroresImportacion::EscribirErroresImportacion(const automation::Variant& lista, std::int32_t linea,
                                                           const QString& prefijo)
{
    escribir(LineasErrores(lista, linea, prefijo));
}

void FicheroErroresImportacion::EscribirNoRegistro(std::int32_t linea)
{
    EscribirFallo(linea, Idioma::Texto(234));
}

void FicheroErroresImportacion::EscribirFallo(std::int32_t linea, const QString& motivo)
{
    escribir(PalabraLinea() + QLatin1Char(' ') + QString::number(linea) + QStringLiteral(": ") + motivo
             + QStringLiteral("\r\n"));
}

void FicheroErroresImportacion::escribir(const QString& texto)
{
    // An empty list's text ends here, before the check for an open file.
    if (texto.isEmpty())
        return;
    if (m_fd < 0)
        throw automation::Error(automation::ErrorNumber::InvalidProcedureCall, QStringLiteral("FicheroErroresImportacion"),
                                QStringLiteral("El fichero de errores no está abierto"));
    const QByteArray bytes = text::encodeWindows1252(texto);
    qsizetype hecho = 0;
    // write may take less than it is offered: of 300 bytes with 200 taken, the next turn offers
    // the last 100. An interrupted call is repeated from the same place.
    while (hecho < bytes.size()) {
        const ssize_t n = ::write(m_fd, bytes.constData() + hecho, size_t(bytes.size() - hecho));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw errorFichero(Ruta(), errno);
        }
        hecho += n;
    }
}

} // namespace ulmora
