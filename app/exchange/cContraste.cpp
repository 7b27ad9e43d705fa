#include "exchange/cContraste.h"

#include "kit/Globales.h"
#include "kit/Idioma.h"
#include "kit/MotivoSistema.h"
#include "state/cImprGrabar.h"

#include "platform/automation/AutomationError.h"

#include <QFileInfo>

namespace ulmora {

namespace {

// Why an exchange gave no usable answer, in the program's language: the
// line shown under "Error en la presentación de la declaración".
QString MotivoFallo(const EnvioContraste::Intercambio& respuesta)
{
    const auto estado = [&] { return Idioma::Texto(405) + QString::number(respuesta.estadoHttp); };
    switch (respuesta.fallo) {
    case net::Failure::Timeout: return Idioma::Texto(403);
    case net::Failure::Tls: return Idioma::Texto(404);
    case net::Failure::Connection: return Idioma::Texto(339).trimmed();
    case net::Failure::InsecureRedirect: return respuesta.estadoHttp > 0 ? estado() : Idioma::Texto(406);
    case net::Failure::TooLarge: return Idioma::Texto(406);
    case net::Failure::None: return respuesta.estadoHttp != 200 ? estado() : Idioma::Texto(406);
    default: return QString();
    }
}

} // namespace

void cContraste::Inicializar()
{
    *this = cContraste();
    textoPost = Idioma::Texto(105);
}

void cContraste::mostrarError(const QString& texto)
{
    errorVisible = true;
    errorTexto = texto;
}

void cContraste::mostrarFallo(const QString& motivo)
{
    mostrarError(motivo.isEmpty() ? Idioma::Texto(393) : Idioma::Texto(393) + QLatin1Char('\n') + motivo);
}

void cContraste::IniciarPulsacion(const QString& nif, const QString& nombre, const QString& ejercicio,
                                  const QString& importe)
{
    if (!sustituir)
        campos = EnvioContraste::MapaCampos();
    campos.fijar(QStringLiteral("nifDeclarante"), nif);
    campos.fijar(QStringLiteral("nombreDeclarante"), nombre);
    campos.fijar(QStringLiteral("ejercicioDeclaracion"), ejercicio);
    campos.fijar(QStringLiteral("modeloDeclaracion"), QStringLiteral("347"));
    campos.fijar(QStringLiteral("idioma"), QString::number(OffsetIdioma));
    errorVisible = false;
    marcoVisible = false;
    okVisible = false;
    textoPost = QStringLiteral("Ejecutar");
    campos.fijar(QStringLiteral("cuota"), EnvioContraste::GetNumbers(importe));
    campos.fijar(QStringLiteral("accion"), QStringLiteral("comprobarDatos"));
}

void cContraste::ProcesarRespuestaContraste(const EnvioContraste::Intercambio& respuesta)
{
    EnvioContraste::RespuestaContraste r;
    if (respuesta.respondio && respuesta.estadoHttp == 200)
        r = EnvioContraste::LeerRespuesta(respuesta.cuerpo, respuesta.tipoContenido);
    if (!r.valida) {
        mostrarFallo(MotivoFallo(respuesta));
        marcoVisible = false;
        sustituir = false;
        return;
    }
    if (r.resultado == QLatin1String("ERROR")) {
        // The service's own words; without them, that it gave none.
        if (r.error.trimmed().isEmpty())
            mostrarFallo(Idioma::Texto(465));
        else
            mostrarError(r.error);
        marcoVisible = false;
        sustituir = false;
    } else if (r.resultado == QLatin1String("REPETIDA")) {
        if (sustituir || marcoVisible) {
            marcoVisible = false;
            textoPost = QStringLiteral("Ejecutar");
        } else {
            marcoVisible = true;
            sustituir = true;
            textoPost = QStringLiteral("Sustituir");
        }
    }
    for (const EnvioContraste::DeclaracionRepetida& d : r.repetidas) {
        fecha = d.fecha;
        estado = d.estado;
        numero = d.id;
        if (d.estado == QLatin1String("PROCESADA")) {
            mostrarError(Idioma::Texto(390));
            marcoVisible = true;
            cancelarVisible = false;
            postVisible = false;
            cerrarVisible = true;
        } else {
            campos.fijar(QStringLiteral("sustituirEnvio"), QStringLiteral("S"));
            campos.fijar(QStringLiteral("codigoEnvioSustitucion"), d.id);
        }
    }
}

cContraste::Siguiente cContraste::DespuesDeContraste()
{
    if (errorVisible)
        return Siguiente::Nada;
    if (!sustituir)
        return Siguiente::Presentar;
    if (!marcoVisible) {
        sustituir = false;
        return Siguiente::Presentar;
    }
    return Siguiente::Nada;
}

void cContraste::PrepararPresentacion()
{
    campos.fijar(QStringLiteral("accion"), QStringLiteral("realizarPresentacion"));
    // A reference is only ever the answer to this submission.
    cImprGrabar::instancia().Referencia.clear();
    cancelarVisible = false;
    postVisible = false;
    cerrarVisible = true;
}

bool cContraste::Pulsar(EnvioContraste::Cliente& cliente, const QString& url, const QString& rutaFichero,
                        const QString& nif, const QString& nombre, const QString& ejercicio, const QString& importe,
                        const std::function<void()>& refrescar)
{
    const auto refresca = [&] {
        if (refrescar)
            refrescar();
    };
    falloFichero.clear();
    IniciarPulsacion(nif, nombre, ejercicio, importe);
    aviso = Idioma::Texto(394);
    refresca();
    const EnvioContraste::Intercambio contraste = cliente.Verificar(url, campos);
    aviso.clear();
    if (contraste.fallo == net::Failure::Cancelled)
        return false;
    ProcesarRespuestaContraste(contraste);
    refresca();
    if (DespuesDeContraste() != Siguiente::Presentar)
        return false;

    QByteArray contenido;
    QString motivo;
    try {
        contenido = EnvioContraste::LeerFichero(rutaFichero);
    } catch (const automation::Error& e) {
        falloFichero = e.description();
        // The system's text follows the file's path in the description.
        const QString prefijo = rutaFichero + QStringLiteral(": ");
        motivo = Idioma::Texto(466) + QLatin1Char(' ') + rutaFichero + QLatin1Char('\n')
                 + General::MotivoSistema(falloFichero.startsWith(prefijo) ? falloFichero.mid(prefijo.size())
                                                                           : falloFichero);
    }
    if (falloFichero.isEmpty() && contenido.isEmpty()) {
        falloFichero = rutaFichero;
        motivo = Idioma::Texto(467) + QLatin1Char(' ') + rutaFichero;
    }
    if (!falloFichero.isEmpty()) {
        // The box the screen shows says it as the error area does, in the
        // program's language, not in the system's own words.
        falloFichero = motivo;
        PresentacionSinFichero(motivo);
        refresca();
        return false;
    }
    PrepararPresentacion();
    aviso = Idioma::Texto(391);
    refresca();
    const QString frontera = EnvioContraste::GenerarCadenaAleatoria(32);
    const QByteArray cuerpo =
        EnvioContraste::CuerpoPresentacion(contenido, QFileInfo(rutaFichero).fileName(), campos, frontera);
    const EnvioContraste::Intercambio presentacion = cliente.Presentar(url, cuerpo, frontera);
    aviso.clear();
    if (presentacion.fallo == net::Failure::Cancelled)
        return false;
    const bool aceptada = ProcesarRespuestaPresentacion(presentacion);
    refresca();
    return aceptada;
}

void cContraste::PresentacionSinFichero(const QString& motivo)
{
    mostrarFallo(motivo);
}

bool cContraste::ProcesarRespuestaPresentacion(const EnvioContraste::Intercambio& respuesta)
{
    const EnvioContraste::RespuestaPresentacion p =
        respuesta.respondio
            ? EnvioContraste::JuzgarPresentacion(respuesta.estadoHttp, respuesta.cuerpo, respuesta.tipoContenido)
            : EnvioContraste::RespuestaPresentacion();
    if (!p.aceptada) {
        // A readable refusal carries the service's own words; without them,
        // that the service did not confirm the submission.
        if (p.legible)
            mostrarFallo(p.mensaje.isEmpty() ? Idioma::Texto(449) : p.mensaje);
        else
            mostrarFallo(MotivoFallo(respuesta));
        return false;
    }
    cImprGrabar::instancia().Referencia = p.referencia;
    okVisible = true;
    return true;
}

} // namespace ulmora
