#include "exchange/cContraste.h"

#include "kit/Globales.h"
#include "kit/Idioma.h"
#include "kit/MotivoSistema.h"
#include "state/cImprGrabar.h"

#include "platform/automation/AutomationError.h"
#include "platform/ui/MessagePump.h"

#include <QFileInfo>
#include <QScopeGuard>

#include <utility>

namespace ulmora {

namespace {

// `motivo`, and below it that the declaration may have reached the service
// when the submission's body had gone out or its answer had begun.
QString QuizaLlego(const EnvioContraste::Intercambio& respuesta, const QString& motivo)
{
    if (!respuesta.envioIniciado && !respuesta.respondio && respuesta.fallo != net::Failure::CutShort)
        return motivo;
    return motivo + QLatin1Char('\n') + Idioma::Texto(532);
}

// Why an exchange gave no usable answer, in the program's language: the
// line shown under "Error en la presentación de la declaración". A
// submission whose body had gone out, or whose answer had begun, may have
// reached the service all the same, whatever its answer unless that is a
// plain refusal: a second line says so, lest it be sent twice.
QString MotivoFallo(const EnvioContraste::Intercambio& respuesta, bool presentacion)
{
    const auto estado = [&] { return Idioma::Texto(405) + QString::number(respuesta.estadoHttp); };
    QString motivo;
    switch (respuesta.fallo) {
    case net::Failure::Timeout: motivo = Idioma::Texto(403); break;
    case net::Failure::Tls: motivo = Idioma::Texto(404); break;
    case net::Failure::Connection: motivo = Idioma::Texto(339).trimmed(); break;
    case net::Failure::NoAnswer: motivo = Idioma::Texto(531); break;
    case net::Failure::Cancelled: motivo = Idioma::Texto(530); break;
    case net::Failure::InsecureRedirect: motivo = respuesta.estadoHttp > 0 ? estado() : Idioma::Texto(406); break;
    case net::Failure::CutShort:
    case net::Failure::TooLarge: motivo = Idioma::Texto(406); break;
    case net::Failure::None: motivo = respuesta.estadoHttp != 200 ? estado() : Idioma::Texto(406); break;
    default: return QString();
    }
    return presentacion ? QuizaLlego(respuesta, motivo) : motivo;
}

} // namespace

void cContraste::Inicializar()
{
    *this = cContraste();
    textoPost = Idioma::Texto(105);
}

cContraste::Boton cContraste::predeterminado() const
{
    if (fase != Fase::Quieta)
        return Boton::Ninguno;
    if (ofreceSustitucion())
        return Boton::Cancelar;
    if (postVisible)
        return Boton::Post;
    return cerrarVisible ? Boton::Cerrar : Boton::Ninguno;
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
        mostrarFallo(MotivoFallo(respuesta, false));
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
    // However the press ends, no request runs after it.
    const auto quieta = qScopeGuard([this] { fase = Fase::Quieta; });
    falloFichero.clear();
    if (cerrando)
        return false;
    IniciarPulsacion(nif, nombre, ejercicio, importe);
    aviso = Idioma::Texto(394);
    fase = Fase::Verificando;
    refresca();
    const EnvioContraste::Intercambio contraste = cliente.Verificar(url, campos);
    fase = Fase::Quieta;
    aviso.clear();
    // A stopped request is a failure like the others: the screen says so.
    ProcesarRespuestaContraste(contraste);
    refresca();
    if (DespuesDeContraste() != Siguiente::Presentar)
        return false;
    // Keys and clicks that came while the answer was being read land now,
    // before anything goes out: a close among them, or one that landed as
    // the answer came, stops the press here, with nothing sent.
    ui::pumpMessages();
    if (cerrando) {
        mostrarFallo(Idioma::Texto(530));
        refresca();
        return false;
    }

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
    fase = Fase::Enviando;
    refresca();
    const QString frontera = EnvioContraste::GenerarCadenaAleatoria(32);
    const QByteArray cuerpo =
        EnvioContraste::CuerpoPresentacion(contenido, QFileInfo(rutaFichero).fileName(), campos, frontera);
    // The answer is shown as it comes, even while the question whether to
    // stop the upload is still up; it is read once.
    bool juzgada = false;
    bool aceptada = false;
    const auto juzgar = [&](const EnvioContraste::Intercambio& presentacion) {
        if (std::exchange(juzgada, true))
            return;
        fase = Fase::Quieta;
        aviso.clear();
        aceptada = ProcesarRespuestaPresentacion(presentacion);
        refresca();
    };
    juzgar(cliente.Presentar(url, cuerpo, frontera, juzgar));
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
        // A readable answer carries the service's own words; without them,
        // that the service did not confirm the submission. Only a plain
        // refusal says that the declaration did not arrive.
        if (p.legible) {
            const QString motivo = p.mensaje.isEmpty() ? Idioma::Texto(449) : p.mensaje;
            mostrarFallo(p.rechazada ? motivo : QuizaLlego(respuesta, motivo));
        } else {
            mostrarFallo(MotivoFallo(respuesta, true));
        }
        return false;
    }
    cImprGrabar::instancia().Referencia = p.referencia;
    okVisible = true;
    return true;
}

} // namespace ulmora
