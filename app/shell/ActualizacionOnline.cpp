#include "shell/ActualizacionOnline.h"

#include "kit/CabecerasPrograma.h"
#include "kit/Globales.h"
#include "kit/Idioma.h"
#include "kit/TablaCadenas.h"
#include "kit/VentanaModal.h"
#include "kit/frmMsgBox_347.h"
#include "shell/FrmVersionCheck_347.h"
#include "shell/cActOnline.h"
#include "shell/frmSinConexion_347.h"

#include "platform/automation/CreateObject.h"
#include "platform/net/Download.h"
#include "platform/text/Windows1252.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QUrl>
#include <QWidget>

namespace ulmora {

QString VersionPrograma;

namespace General {

namespace {

#define ULMORA_TEXTO(x) #x
#define ULMORA_VALOR(x) ULMORA_TEXTO(x)

// The build's numbers as written by CMake; an empty one means the project
// has no version of that many parts.
std::optional<int> numero(const char* texto)
{
    bool ok = false;
    const int valor = QString::fromLatin1(texto).toInt(&ok);
    return ok ? std::optional<int>(valor) : std::nullopt;
}

std::optional<std::array<int, 4>> versionDelProyecto()
{
    const auto a = numero(ULMORA_VALOR(ULMORA_VERSION_MAJOR));
    const auto b = numero(ULMORA_VALOR(ULMORA_VERSION_MINOR));
    const auto c = numero(ULMORA_VALOR(ULMORA_VERSION_PATCH));
    const auto d = numero(ULMORA_VALOR(ULMORA_VERSION_TWEAK));
    if (!a || !b)
        return std::nullopt;
    return std::array<int, 4>{*a, *b, c.value_or(0), d.value_or(0)};
}

FuenteVersion& fuenteVersion()
{
    static FuenteVersion fuente;
    return fuente;
}

// Set when the last download was stopped for its size: the file came, but
// it is no information file.
bool g_descargaDemasiadoGrande = false;

void esperar(std::chrono::milliseconds tiempo)
{
    const QDeadlineTimer plazo(tiempo);
    while (!plazo.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, int(std::max<qint64>(1, plazo.remainingTime())));
}

// The information file as text: UTF-8 when it is valid UTF-8, else the
// Windows code page the service has always used. Nothing for a file that is
// too big or holds control bytes (not a text file).
std::optional<QString> leerTexto(const QString& fichero)
{
    QFile f(fichero);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    if (f.size() > kTamanoMaximoVersion)
        return std::nullopt;
    const QByteArray bytes = f.read(kTamanoMaximoVersion + 1);
    if (bytes.size() > kTamanoMaximoVersion)
        return std::nullopt;
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && u != '\t' && u != '\r' && u != '\n')
            return std::nullopt;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8.decode(bytes);
    if (utf8.hasError())
        texto = text::decodeWindows1252(bytes);
    if (texto.startsWith(QChar(0xFEFF)))
        texto.remove(0, 1);
    return texto;
}

// Private-profile lookup: section and key without case, first match wins,
// value trimmed and freed of one pair of enclosing quotes.
QString buscarEnIni(const QString& texto, const QString& seccion, const QString& clave)
{
    bool enSeccion = false;
    const QStringList lineas = QString(texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                   .replace(QLatin1Char('\r'), QLatin1Char('\n'))
                                   .split(QLatin1Char('\n'));
    for (const QString& bruta : lineas) {
        const QString linea = bruta.trimmed();
        if (linea.startsWith(QLatin1Char('['))) {
            const int fin = linea.indexOf(QLatin1Char(']'));
            enSeccion = fin > 0 && linea.mid(1, fin - 1).trimmed().compare(seccion, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!enSeccion || linea.startsWith(QLatin1Char(';')))
            continue;
        const int igual = linea.indexOf(QLatin1Char('='));
        if (igual <= 0 || linea.left(igual).trimmed().compare(clave, Qt::CaseInsensitive) != 0)
            continue;
        QString valor = linea.mid(igual + 1).trimmed();
        if (valor.size() >= 2
            && ((valor.startsWith(QLatin1Char('"')) && valor.endsWith(QLatin1Char('"')))
                || (valor.startsWith(QLatin1Char('\'')) && valor.endsWith(QLatin1Char('\'')))))
            valor = valor.mid(1, valor.size() - 2);
        return valor;
    }
    return QString();
}

} // namespace

bool DireccionDeMuestra(const QString& url)
{
    const QString host = QUrl(url.trimmed()).host().toLower();
    if (host.isEmpty())
        return false;
    const QString nombre = host.endsWith(QLatin1Char('.')) ? host.chopped(1) : host;
    // Reserved top-level names and the sample domains, each with its subdomains.
    for (const char* muestra : {"example", "invalid", "test", "example.com", "example.net", "example.org"}) {
        const QString dominio = QLatin1String(muestra);
        if (nombre == dominio || nombre.endsWith(QLatin1Char('.') + dominio))
            return true;
    }
    return false;
}

bool ComprobarAlArrancar()
{
    const cActOnline& a = cActOnline::instancia();
    return a.ActOnline == 1 && !DireccionDeMuestra(a.URLAct);
}

AjustesComprobacion& Ajustes()
{
    static AjustesComprobacion ajustes;
    return ajustes;
}

FuenteVersion FijarFuenteVersion(FuenteVersion fuente)
{
    FuenteVersion anterior = std::move(fuenteVersion());
    fuenteVersion() = std::move(fuente);
    return anterior;
}

std::optional<std::array<int, 4>> VersionCompilada()
{
    if (const FuenteVersion& f = fuenteVersion())
        return f();
    return versionDelProyecto();
}

QString FicheroVersion()
{
    QString carpeta = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (carpeta.isEmpty())
        carpeta = QDir::tempPath();
    return carpeta + QStringLiteral("/version.ini");
}

void ObtenerVersionPrograma()
{
    cActOnline& act = cActOnline::instancia();
    act.ActFile = automation::programFolder() + QStringLiteral("/ulmora");
    const auto version = VersionCompilada();
    if (!version) {
        // The language is not loaded yet: Spanish.
        AvisoAceptar(TablaCadenas::instancia().texto(333).trimmed(), QStringLiteral("ulmora"));
        return;
    }
    // Major, minor and revision: the first, second and fourth of the four
    // numbers (2.31.0.1 is version 2.31.1), each a signed 16-bit number.
    const auto parte = [](int n) { return QString::number(std::int16_t(n)); };
    act.ProgVer1 = parte((*version)[0]);
    act.ProgVer2 = parte((*version)[1]);
    act.ProgVer3 = parte((*version)[3]);
    VersionPrograma = act.ProgVer1 + QLatin1Char('.') + act.ProgVer2 + QLatin1Char('.') + act.ProgVer3;
}

void ComprobarActualizacion(PeticionActualizacion peticion)
{
    cActOnline& act = cActOnline::instancia();
    esperar(Ajustes().esperaPrevia);
    const int r = DescargarInformacionVersion();
    if (r == kDireccionNoSegura) {
        AvisoAceptar(Idioma::Texto(801).replace(QStringLiteral("%1"), cActOnline::instancia().URLAct.trimmed()),
                     QStringLiteral("ulmora"));
    } else if (r == kDescargaFallida) {
        act.SitAct = 1;
        frmSinConexion_347 aviso;
        MostrarModal(aviso);
    } else {
        // The file could not even be set up (kErrorDatos): the same notice as
        // for unreadable data, so a check never ends without a word.
        if (r != kDescargado || CompararVersiones() == kErrorDatos) {
            act.SitAct = 4;
            frmSinConexion_347 aviso;
            MostrarModal(aviso);
        } else {
            if (act.ComVer == 1 || peticion == PeticionActualizacion::DesdePreferencias) {
                FrmVersionCheck_347 version;
                MostrarModal(version);
            }
            act.SitAct = 3;
        }
    }
}

int DescargarInformacionVersion()
{
    const QString fichero = FicheroVersion();
    if (QFileInfo::exists(fichero) || QFileInfo(fichero).isSymLink()) {
        if (!QFile::remove(fichero))
            return kErrorDatos;
    }
    if (!QDir().mkpath(QFileInfo(fichero).path()))
        return kErrorDatos;
    const QString direccion = cActOnline::instancia().URLAct + QStringLiteral("?Programa=") + QStringLiteral("347")
        + QStringLiteral("&idioma=") + (OffsetIdioma == 0 ? QStringLiteral("c") : QStringLiteral("e"));
    return DescargarFichero(direccion, fichero);
}

int DescargarFichero(const QString& url, const QString& fichero)
{
    g_descargaDemasiadoGrande = false;
    // The version file names the page the user is sent to for a new version:
    // it comes over https only, with its certificate checked, and so does a
    // redirect. Other addresses fail as downloads do.
    if (QUrl(url.trimmed()).scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0)
        return kDireccionNoSegura;
    net::DownloadOptions opciones;
    opciones.timeout = Ajustes().tiempoMaximo;
    opciones.maximumSize = kTamanoMaximoVersion;
    opciones.redirectRule = net::RedirectRule::HttpsOnly;
    // The language in force and the program's name, as every request of the
    // program says them, instead of the transport's own.
    opciones.headers = General::CabecerasPrograma(OffsetIdioma);
    const net::DownloadResult resultado = net::downloadToFile(url, fichero, opciones);
    if (resultado.failure == net::Failure::TooLarge) {
        g_descargaDemasiadoGrande = true;
        return kDescargado;
    }
    return resultado.ok() && QFileInfo(fichero).isFile() ? kDescargado : kDescargaFallida;
}

QString LeerIni(const QString& seccion, const QString& clave, const QString& fichero)
{
    const std::optional<QString> texto = leerTexto(fichero);
    QString valor = texto ? buscarEnIni(*texto, seccion, clave) : QString();
    if (valor.isEmpty())
        return QStringLiteral(" ");
    return valor.left(1023);
}

int CompararVersiones()
{
    cActOnline& act = cActOnline::instancia();
    const QString fichero = FicheroVersion();
    if (g_descargaDemasiadoGrande || !leerTexto(fichero))
        return kErrorDatos;
    const QString v = LeerIni(QStringLiteral("informacion"), QStringLiteral("currentversion"), fichero).trimmed();
    const QStringList partes = v.split(QLatin1Char('.'));
    if (v.isEmpty() || partes.size() < 3)
        return kErrorDatos;
    act.ActVer1 = partes[0];
    act.ActVer2 = partes[1];
    act.ActVer3 = partes[2];
    act.ActDownloadURL = LeerIni(QStringLiteral("informacion"), QStringLiteral("downloadurl"), fichero).trimmed();
    act.ActDescripcion = LeerIni(QStringLiteral("informacion"), QStringLiteral("descripcion"), fichero).trimmed();
    const bool distinta = act.ActVer1.trimmed() != act.ProgVer1.trimmed() || act.ActVer2.trimmed() != act.ProgVer2.trimmed()
        || act.ActVer3.trimmed() != act.ProgVer3.trimmed();
    if (distinta)
        act.ComVer = 1;
    return kLeido;
}

} // namespace General

} // namespace ulmora
