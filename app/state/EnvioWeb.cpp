/*
 * Hands a declaration over to the web by writing a local HTML page whose form posts itself when
 * the browser loads it. EnviarDatosWeb() gathers the run's data from the shared objects into a
 * DatosPaginaWeb, CamposPagina() turns that into hidden inputs, and AbrirFormularioWeb() builds,
 * stores and opens the page. Values are escaped so that the text fits both the single-quoted
 * attributes and the Windows-1252 bytes of the file. Failures on the way are thrown as
 * automation::Error, while a browser that does not open is reported later by a message.
 */
#include "state/EnvioWeb.h"

#include "kit/Globales.h"
#include "kit/Idioma.h"
#include "kit/frmMsgBox_347.h"
#include "state/cDeclaracion.h"
#include "state/cDeclarante.h"
#include "state/cImprGrabar.h"
#include "state/cPresentador.h"
#include "state/cSelFichero.h"

#include "platform/automation/AutomationError.h"
#include "platform/net/HttpRequest.h"
#include "platform/system/OpenWithProgram.h"
#include "platform/text/Windows1252.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QUrl>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ulmora::General {

namespace {

automation::Error errorPagina(const QString& ruta, int numero)
{
    return automation::Error(75, QStringLiteral("General.AbrirFormularioWeb"),
                             ruta + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(numero)));
}

// Hundredths become an amount with a decimal comma and no thousands separator: 123456 gives
// "1234,56" and -5 gives "-0,05".
QString importe(qint64 centesimas)
{
    const bool negativo = centesimas < 0;
    // Adding 1 before the sign change and again after it keeps the lowest qint64 from overflowing,
    // since its positive counterpart does not fit the type.
    const quint64 a = negativo ? quint64(-(centesimas + 1)) + 1 : quint64(centesimas);
    return (negativo ? QStringLiteral("-") : QString()) + QString::number(a / 100) + QLatin1Char(',')
           + QString::number(a % 100).rightJustified(2, QLatin1Char('0'));
}

} // namespace

QString EscaparHtml(const QString& texto)
{
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto) {
        switch (c.unicode()) {
        case u'&': r += QStringLiteral("&amp;"); break;
        case u'\'': r += QStringLiteral("&#39;"); break;
        case u'"': r += QStringLiteral("&quot;"); break;
        case u'<': r += QStringLiteral("&lt;"); break;
        case u'>': r += QStringLiteral("&gt;"); break;
        default:
            // Control characters and those outside Windows-1252 are written as decimal character
            // references, so encoding the page later loses none of them.
            if (text::isWindows1252(c) && c.unicode() >= 0x20)
                r += c;
            else
                r += QStringLiteral("&#") + QString::number(c.unicode()) + QLatin1Char(';');
        }
    }
    return r;
}

// The value stands in single quotes, which EscaparHtml() replaces inside it. The name is written
// as it comes and without quotes, so it must be a plain word, like the fixed names used here.
QString CampoOculto(const QString& nombre, const QString& valor)
{
    return QStringLiteral(" <INPUT type=hidden name=") + nombre + QStringLiteral("  value='") + EscaparHtml(valor)
           + QStringLiteral("' >");
}

std::array<QString, 10> CamposTotales(const automation::Variant& totales)
{
    std::array<QString, 10> p;
    // Ten fields go out even without totals: even numbers hold a count and odd ones an amount,
    // with "0" and "0,00" as defaults.
    for (int i = 0; i < 10; ++i)
        p[i] = CampoOculto(QStringLiteral("p") + QString::number(i),
                           i % 2 == 0 ? QStringLiteral("0") : QStringLiteral("0,00"));
    if (!totales.isArray() || totales.dimensions() != 2)
        return p;
    for (int fila = totales.lbound(2); fila <= totales.ubound(2); ++fila) {
        const QString clave = totales.at(ColumnaTotales("claveopo"), fila).toString().trimmed().toUpper();
        static const QString claves = QStringLiteral("ABCDE");
        // The length test is needed because indexOf() finds an empty text at 0 and would also
        // accept "AB"; such rows are skipped.
        const int k = clave.size() == 1 ? int(claves.indexOf(clave)) : -1;
        if (k < 0)
            continue;
        const qint64 suma = qint64(std::llround(totales.at(ColumnaTotales("importe"), fila).toDouble()));
        const qint64 numero = qint64(std::llround(totales.at(ColumnaTotales("numero"), fila).toDouble()));
        // Key C has k = 2 and fills p4 with the count and p5 with the amount. If a key comes
        // twice, the later row replaces the earlier one.
        p[2 * k] = CampoOculto(QStringLiteral("p") + QString::number(2 * k), QString::number(numero));
        p[2 * k + 1] = CampoOculto(QStringLiteral("p") + QString::number(2 * k + 1), importe(suma));
    }
    return p;
}

QString FechaEnvio(const QDateTime& momento, bool euskera)
{
    return momento.toString(euskera ? QStringLiteral("yyyy/MM/dd HH:mm:ss") : QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

QString CamposPagina(const DatosPaginaWeb& d)
{
    QStringList f;
    f << CampoOculto(QStringLiteral("fichero"), d.fichero) << CampoOculto(QStringLiteral("referencia"), d.referencia)
      << CampoOculto(QStringLiteral("idioma"), d.euskera ? QStringLiteral("E") : QStringLiteral("C"))
      << CampoOculto(QStringLiteral("modelo"), QStringLiteral("347"));
    const auto totales = CamposTotales(d.totales);
    // An empty list gives blank name and NIF fields instead of a read past its end.
    const DatosPaginaWeb::Declarante primero = d.declarantes.isEmpty() ? DatosPaginaWeb::Declarante()
                                                                       : d.declarantes.first();
    // NIF and nombre mean different people in the two forms: the declarant in an individual
    // submission, the presenter in a collective one. There the declarants go in numbered fields
    // counted from 1, NIF1 and nombre1 being the first.
    if (!d.colectiva) {
        f << CampoOculto(QStringLiteral("tipo"), QStringLiteral("I"))
          << CampoOculto(QStringLiteral("primerDeclarante"), QStringLiteral(" "));
        for (const QString& t : totales)
            f << t;
        f << CampoOculto(QStringLiteral("NIF"), primero.nif) << CampoOculto(QStringLiteral("nombre"), primero.nombre);
    } else {
        f << CampoOculto(QStringLiteral("tipo"), QStringLiteral("C"))
          << CampoOculto(QStringLiteral("primerDeclarante"), primero.nif)
          << CampoOculto(QStringLiteral("declarantes"), QString::number(d.declarantes.size()));
        for (qsizetype i = 0; i < d.declarantes.size(); ++i) {
            f << CampoOculto(QStringLiteral("NIF") + QString::number(i + 1), d.declarantes[i].nif)
              << CampoOculto(QStringLiteral("nombre") + QString::number(i + 1), d.declarantes[i].nombre);
        }
        for (const QString& t : totales)
            f << t;
        f << CampoOculto(QStringLiteral("nombre"), d.nombrePresentador)
          << CampoOculto(QStringLiteral("NIF"), d.nifPresentador);
    }
    f << CampoOculto(QStringLiteral("ejercicio"), QString::number(d.ejercicio))
      << CampoOculto(QStringLiteral("fecha"), FechaEnvio(d.momento, d.euskera));
    return f.join(QLatin1Char(' '));
}

QString TextoPagina(const QString& direccion, const QString& campos)
{
    // Checked before the page is put together, and AbrirFormularioWeb() calls this first, so a
    // refused address touches no folder or file.
    if (!net::isWebAddress(QUrl(direccion, QUrl::StrictMode), true))
        throw automation::Error(automation::ErrorNumber::InvalidProcedureCall, QStringLiteral("General.AbrirFormularioWeb"),
                                QStringLiteral("The submission address is not an https address: ") + direccion);
    return QStringLiteral("<HTML> ") + QStringLiteral(" <BODY ONLOAD='document.formulario.submit();'> ")
           + QStringLiteral(" <FORM NAME='formulario' action='") + EscaparHtml(direccion)
           + QStringLiteral("'  method=post> ") + campos + QStringLiteral(" </FORM></BODY> </HTML>");
}

// The path is fixed, so a new submission replaces the page of the one before.
QString RutaPaginaWeb()
{
    return RutaTelematica + QStringLiteral("/347_web/347_temphtm.HTM");
}

namespace {

// The page's folder: made by us, for us only. One that exists must be a real
// folder of this user, not a link.
void prepararCarpeta(const QString& carpeta)
{
    QDir().mkpath(RutaTelematica);
    const QByteArray c = QFile::encodeName(carpeta);
    // Trying to create the folder first, and looking at it just when it exists, leaves no gap
    // between a test and the creation.
    if (::mkdir(c.constData(), 0700) != 0) {
        if (errno != EEXIST)
            throw errorPagina(carpeta, errno);
        struct stat st {};
        // lstat() describes a link itself and not its target, so a link to a folder fails the
        // S_ISDIR test below.
        if (::lstat(c.constData(), &st) != 0)
            throw errorPagina(carpeta, errno);
        if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
            throw errorPagina(carpeta, EPERM);
        if ((st.st_mode & 0777) != 0700 && ::chmod(c.constData(), 0700) != 0)
            throw errorPagina(carpeta, errno);
    }
}

void escribirPagina(const QString& ruta, const QByteArray& bytes)
{
    const QByteArray r = QFile::encodeName(ruta);
    // The old page is removed, and having none is no error. O_EXCL then makes open() fail if
    // something has taken the name again, so the bytes go into a file created by this call with
    // access for its owner alone.
    if (::unlink(r.constData()) != 0 && errno != ENOENT)
        throw errorPagina(ruta, errno);
    const int fd = ::open(r.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        throw errorPagina(ruta, errno);
    qsizetype hecho = 0;
    // write() may take fewer bytes than asked, so the loop goes on from `hecho`; a call
    // interrupted by a signal is repeated.
    while (hecho < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + hecho, size_t(bytes.size() - hecho));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // Kept now, because close() and unlink() may change errno before the error is built.
            // The half-written page is removed.
            const int e = errno;
            ::close(fd);
            ::unlink(r.constData());
            throw errorPagina(ruta, e);
        }
        hecho += n;
    }
    // Some file systems report a failed write at close, so its result counts as part of the
    // writing.
    if (::close(fd) != 0)
        throw errorPagina(ruta, errno);
}

} // namespace

void AbrirFormularioWeb(QWidget*, const QString& direccion, const QString& campos)
{
    const QString texto = TextoPagina(direccion, campos);
    const QString ruta = RutaPaginaWeb();
    prepararCarpeta(QFileInfo(ruta).absolutePath());
    // The encoding must stay Windows-1252, the set by which EscaparHtml() decides which characters
    // go out unchanged.
    escribirPagina(ruta, text::encodeWindows1252(texto));
    // The launcher's start is not the browser's: what it ended with is heard,
    // and told also when the screen that asked is gone by then.
    sys::openWithProgram(QUrl::fromLocalFile(ruta), QCoreApplication::instance(), [ruta](bool abierto) {
        if (!abierto)
            General::MostrarMensaje(Idioma::Texto(326) + QStringLiteral("\n") + QDir::toNativeSeparators(ruta),
                                    Idioma::Texto(327), true);
    });
}

void EnviarDatosWeb(QWidget* pantalla)
{
    cImprGrabar& run = cImprGrabar::instancia();
    cDeclarante& declarante = cDeclarante::instancia();
    // A hand-over through the web page carries no reference of an earlier
    // direct submission.
    if (run.TipoEnvio == 2)
        run.Referencia.clear();
    DatosPaginaWeb d;
    d.euskera = OffsetIdioma != 0;
    d.momento = QDateTime::currentDateTime();
    d.fichero = cSelFichero::instancia().RutaFichero;
    d.referencia = run.Referencia;
    d.colectiva = run.IndCol != 0;
    d.ejercicio = run.Ejercicio;

    const automation::Variant& claves = run.vBufferDeclarantes;
    QList<std::int32_t> lista;
    // Keys arrive as Variants and are rounded to whole numbers; a value that is no array leaves
    // the list empty and ends in the error below.
    if (claves.isArray())
        for (int i = claves.lbound(); i <= claves.ubound(); ++i)
            lista.append(std::int32_t(std::llround(claves.at(i).toDouble())));
    if (lista.isEmpty())
        throw automation::Error(automation::ErrorNumber::InvalidProcedureCall, QStringLiteral("General.EnviarDatosWeb"),
                                QStringLiteral("The run has no declarant"));

    declarante.CargarDeclarante(lista.first());
    if (!d.colectiva) {
        // The name and NIF are copied at once, because cDeclarante is one shared object that the
        // next CargarDeclarante() loads again. After a collective run it is left on the last key.
        d.declarantes.append({declarante.NIF, declarante.nombre});
        // This also changes the run's CodDecla. The declaration is looked up before its totals are
        // obtained, and the buffer is read after that.
        run.CodDecla = cDeclaracion::instancia().ObtenerDeclaracion(lista.first(), run.Ejercicio);
        cDeclaracion::instancia().ObtenerTotalDeclarados();
        d.totales = cDeclaracion::instancia().BufferTotalDeclarados;
    } else {
        for (std::int32_t clave : lista) {
            declarante.CargarDeclarante(clave);
            d.declarantes.append({declarante.NIF, declarante.nombre});
        }
        d.totales = cDeclaracion::instancia().ObtenerTotalDeclaradosVarDtes(claves);
        // The presenter is taken as it stands in the shared object, so it must be loaded before
        // this call.
        d.nombrePresentador = cPresentador::instancia().nombre;
        d.nifPresentador = cPresentador::instancia().NIF;
    }
    AbrirFormularioWeb(pantalla, cSelFichero::instancia().RecogerRutaURL(run.TipoEnvio), CamposPagina(d));
}

} // namespace ulmora::General
