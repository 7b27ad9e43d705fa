/*
 * Builds and sends two kinds of POST request to one https service and reads its XML answers. The
 * verification carries the fields of a MapaCampos form-encoded, while the submission carries a
 * multipart body with a fixed set of fields and the file's bytes. Both go through Cliente::enviar,
 * which returns an Intercambio once the exchange has ended. LeerRespuesta decodes and parses an
 * answer, and JuzgarPresentacion builds on it to decide whether a submission was accepted. The
 * boundary given for the multipart body must also be the one given for its header.
 */
#include "exchange/EnvioContraste.h"

#include "kit/Automatizacion.h"
#include "kit/CabecerasPrograma.h"
#include "kit/Globales.h"
#include "state/cSelFichero.h"

#include "platform/automation/AutomationError.h"
#include "platform/net/HttpRequest.h"

#include <QFile>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QUrl>
#include <QXmlStreamReader>

#include <chrono>
#include <optional>

namespace ulmora::EnvioContraste {

// A replaced value keeps its first position, which matters because codificarCampos sends the pairs
// in this order.
void MapaCampos::fijar(const QString& nombre, const QString& valor)
{
    for (auto& e : m_entradas) {
        if (e.first == nombre) {
            e.second = valor;
            return;
        }
    }
    m_entradas.append({nombre, valor});
}

// An absent name gives a null string, so CuerpoPresentacion still writes that field, as an empty
// part.
QString MapaCampos::valor(const QString& nombre) const
{
    for (const auto& e : m_entradas)
        if (e.first == nombre)
            return e.second;
    return QString();
}

QString DireccionServicio()
{
    automation::Object datos = CrearObjetoBiblioteca(QStringLiteral("cDatosGenerales"), RutasPeticion::Lec);
    // StrictMode leaves a malformed address invalid instead of letting QUrl mend it, so the check
    // below sees it as it was stored.
    const QUrl base(datos.call(QStringLiteral("RecogerRutaURL"), {automation::Variant::fromByte(1)}).toString(),
                    QUrl::StrictMode);
    if (!net::isWebAddress(base, true))
        throw automation::Error(automation::ErrorNumber::InvalidProcedureCall, QStringLiteral("EnvioContraste"),
                                QStringLiteral("The catalogue holds no https address of the service"));
    // Only host and port are taken over; any path, query or user name in the catalogue's address
    // is dropped. Without an explicit port, port() gives -1, which leaves the new address without
    // one too.
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(base.host());
    url.setPort(base.port());
    url.setPath(QLatin1String(kRutaServicio));
    return url.toString();
}

// Compares with ASCII digits, so digits of other scripts are dropped as well: "12.345-A" gives
// "12345".
QString GetNumbers(const QString& texto)
{
    QString r;
    for (QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            r += c;
    return r;
}

namespace {

// The high four bits give the first digit and the low four the second: 0xD1 becomes "%D1".
void escapar(QByteArray& r, unsigned char b)
{
    static const char hex[] = "0123456789ABCDEF";
    r += '%';
    r += hex[b >> 4];
    r += hex[b & 0xF];
}

// Control codes, the blank and everything from 0x7F up are refused by range, which covers all
// accented ISO-8859-1 letters. The switch then refuses printable characters, among them the
// separators of the form encoding; others such as "/" pass as they are.
bool seguroEnDireccion(unsigned char b)
{
    if (b <= 0x20 || b >= 0x7F)
        return false;
    switch (b) {
    case '%': case '&': case '=': case '+':
    case '"': case '<': case '>': case '\\': case '^': case '`': case '{': case '|': case '}': case '#':
        return false;
    default:
        return true;
    }
}

} // namespace

// Characters below 0x100 travel as their single ISO-8859-1 byte and higher ones as their UTF-8
// bytes, each escaped: "Ñ" gives "%D1" but "€" gives "%E2%82%AC".
QByteArray codificarURL(const QString& texto)
{
    QByteArray r;
    r.reserve(texto.size() * 3);
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        if (u == u' ') {
            r += '+';
        } else if (u < 0x100) {
            const auto b = static_cast<unsigned char>(u);
            if (seguroEnDireccion(b))
                r += char(b);
            else
                escapar(r, b);
        } else {
            for (char b : QString(c).toUtf8())
                escapar(r, static_cast<unsigned char>(b));
        }
    }
    return r;
}

// Each pair is written with a trailing "&" and the last one is cut off: a=1 and b="x y" give
// "a=1&b=x+y". With no fields the chop acts on an empty array and does nothing.
QByteArray codificarCampos(const MapaCampos& campos)
{
    QByteArray r;
    for (const auto& [nombre, valor] : campos.entradas())
        r += codificarURL(nombre) + '=' + codificarURL(valor) + '&';
    r.chop(1);
    return r;
}

// The length is counted on the encoded body, so the argument must be the very bytes that are sent.
QList<QPair<QByteArray, QByteArray>> CabecerasContraste(const QByteArray& cuerpo)
{
    return {{"Content-Type", "application/x-www-form-urlencoded"},
            {"Content-Length", QByteArray::number(cuerpo.size())},
            {"Connection", "Keep-Alive"},
            {"Cache-Control", "no-cache"}};
}

QString GenerarCadenaAleatoria(int longitud)
{
    static const char caracteres[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    QString r;
    r.reserve(longitud);
    // bounded(62) draws from 0 to 61, the indexes of the 62 characters, so the closing null of the
    // array is never picked.
    for (int i = 0; i < longitud; ++i)
        r += QLatin1Char(caracteres[QRandomGenerator::system()->bounded(62)]);
    return r;
}

// Each replacement is one byte for one byte, so the length does not change. Only the capital "Ñ"
// is matched; "ñ" (0xF1) stays.
QByteArray SuperReplace(QByteArray texto, char sustituto)
{
    for (char& c : texto) {
        switch (static_cast<unsigned char>(c)) {
        case 0xBA: case 0xAA: case 0xC7: c = sustituto; break; // º ª Ç
        case 0xD1: c = 'N'; break;                               // Ñ
        default: break;
        }
    }
    return texto;
}

namespace {

// Raises an error when a character has no ISO-8859-1 code, so that a field is not sent with
// altered text.
QByteArray latin1(const QString& texto)
{
    const auto bytes = net::latin1Bytes(texto);
    if (!bytes)
        throw automation::Error(automation::ErrorNumber::InvalidProcedureCall, QStringLiteral("EnvioContraste"),
                                QStringLiteral("Text that ISO-8859-1 cannot carry: ") + texto);
    return *bytes;
}

} // namespace

// All nine fields go out in this fixed order, whatever the order of the map, and names outside the
// list are left out. The file comes last, its bytes inserted without the check that latin1 makes
// on the fields.
QByteArray CuerpoPresentacion(const QByteArray& contenido, const QString& nombreFichero, const MapaCampos& campos,
                              const QString& frontera)
{
    static const char* const orden[] = {"accion", "nifDeclarante", "nombreDeclarante", "ejercicioDeclaracion",
                                        "modeloDeclaracion", "cuota", "idioma", "sustituirEnvio",
                                        "codigoEnvioSustitucion"};
    const QByteArray b = frontera.toLatin1();
    QByteArray r;
    for (const char* nombre : orden) {
        r += "--" + b + "\r\n";
        r += QByteArray("Content-Disposition: form-data; name=\"") + nombre + "\"\r\n";
        r += "\r\n";
        r += latin1(campos.valor(QLatin1String(nombre))) + "\r\n";
    }
    r += "--" + b + "\r\n";
    r += "Content-Disposition: form-data; name=\"file\";  filename=\"UTF-8 " + latin1(nombreFichero) + "\"\r\n";
    r += "Content-Type: text/plain\r\n";
    r += "\r\n";
    r += contenido + "\r\n";
    // The closing boundary differs from the others by its final "--", which marks the end of the
    // body.
    r += "--" + b + "--";
    // Run last so that it covers the file's bytes as well as the fields. A boundary of letters and
    // digits passes unchanged and still matches the header.
    return SuperReplace(r, ' ');
}

// The boundary is given here without the leading "--" that it has in the body.
QByteArray CabeceraTipoPresentacion(const QString& frontera)
{
    return "multipart/form-data;charset=ISO-8859-1;boundary=" + frontera.toLatin1();
}

QByteArray LeerFichero(const QString& ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        throw automation::Error(automation::ErrorNumber::FileNotFound, QStringLiteral("EnvioContraste.LeerFichero"),
                                ruta + QStringLiteral(": ") + f.errorString());
    QByteArray datos = f.readAll();
    // readAll returns whatever it got before a failure, so only this check tells a partial read
    // from a whole file.
    if (f.error() != QFileDevice::NoError)
        throw automation::Error(57, QStringLiteral("EnvioContraste.LeerFichero"),
                                ruta + QStringLiteral(": ") + f.errorString());
    return datos;
}

namespace {

// The encoding named by the XML declaration at the start of the answer;
// empty when there is no declaration or it names none.
QByteArray codificacionDeclarada(const QByteArray& cuerpo)
{
    // Skips the three bytes of a UTF-8 byte order mark, which may stand before the declaration.
    qsizetype inicio = 0;
    if (cuerpo.startsWith("\xEF\xBB\xBF"))
        inicio = 3;
    if (cuerpo.mid(inicio, 5) != "<?xml")
        return {};
    const qsizetype fin = cuerpo.indexOf("?>", inicio);
    if (fin < 0)
        return {};
    // The search stays inside the declaration, so the word "encoding" further on in the document
    // cannot match.
    const QByteArray declaracion = cuerpo.mid(inicio, fin - inicio);
    const qsizetype en = declaracion.indexOf("encoding");
    if (en < 0)
        return {};
    // Starts past the eight letters of "encoding" and skips the equals sign and blanks up to the
    // opening quote.
    qsizetype i = en + 8;
    while (i < declaracion.size() && (declaracion[i] == ' ' || declaracion[i] == '=' || declaracion[i] == '\t'))
        ++i;
    if (i >= declaracion.size() || (declaracion[i] != '"' && declaracion[i] != '\''))
        return {};
    // The name ends at the same kind of quote that opened it: encoding='ISO-8859-1' gives
    // "iso-8859-1".
    const char comilla = declaracion[i];
    const qsizetype cierre = declaracion.indexOf(comilla, i + 1);
    if (cierre < 0)
        return {};
    return declaracion.mid(i + 1, cierre - i - 1).trimmed().toLower();
}

// Tries the single-byte encodings first and then Qt's own decoders; an encoding that neither knows
// gives nothing.
std::optional<QString> decodificar(const QByteArray& cuerpo, const QByteArray& codificacion)
{
    // An XML declaration may also spell Latin-1 with a hyphen.
    if (codificacion == "latin-1")
        return QString::fromLatin1(cuerpo);
    if (std::optional<QString> texto = net::decodeSingleByte(cuerpo, codificacion))
        return texto;
    QStringDecoder decodificador(codificacion.constData());
    if (!decodificador.isValid())
        return std::nullopt;
    QString texto = decodificador.decode(cuerpo);
    // The decoder puts replacement characters in place of invalid bytes, so without this test
    // damaged text would pass as read.
    if (decodificador.hasError())
        return std::nullopt;
    return texto;
}

// The text of an answer: decoded by the encoding its XML declaration names,
// else by the charset of its Content-Type, else as ISO-8859-1 (what the
// service speaks). Nothing when that encoding is unknown or the bytes are
// not valid in it.
std::optional<QString> DecodificarRespuesta(const QByteArray& cuerpo, const QByteArray& tipoContenido)
{
    QByteArray codificacion = codificacionDeclarada(cuerpo);
    // A byte order mark counts only when the declaration names no encoding, but it goes before the
    // Content-Type.
    if (codificacion.isEmpty() && cuerpo.startsWith("\xEF\xBB\xBF"))
        codificacion = "utf-8";
    if (codificacion.isEmpty())
        codificacion = net::charsetOf(tipoContenido);
    if (codificacion.isEmpty())
        codificacion = "iso-8859-1";
    std::optional<QString> texto = decodificar(cuerpo, codificacion);
    if (texto && texto->startsWith(QChar(0xFEFF)))
        texto->remove(0, 1);
    return texto;
}

} // namespace

// Walks the document while ruta keeps the names of the open elements, and picks values by their
// full path. Any early return gives a fresh answer with valida false, so nothing half read gets
// out.
RespuestaContraste LeerRespuesta(const QByteArray& xml, const QByteArray& tipoContenido)
{
    RespuestaContraste r;
    const std::optional<QString> texto = DecodificarRespuesta(xml, tipoContenido);
    if (!texto)
        return {};
    // Read from text, the declaration's encoding has done its work above.
    QXmlStreamReader lector(*texto);
    QStringList ruta;
    bool hayResultado = false;
    bool hayError = false;
    bool raiz = false;
    bool enReferencia = false;
    while (!lector.atEnd()) {
        const auto token = lector.readNext();
        if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference)
            return {}; // no entity of an answer is ever expanded
        if (token == QXmlStreamReader::StartElement) {
            const QString nombre = lector.name().toString();
            ruta.append(nombre);
            const QString camino = ruta.join(QLatin1Char('/'));
            if (ruta.size() == 1) {
                raiz = nombre == QLatin1String("RESULTADO_CONTRASTE");
                if (!raiz)
                    return {};
            } else if (camino == QLatin1String("RESULTADO_CONTRASTE/RESULTADO")) {
                const QString t = lector.readElementText(QXmlStreamReader::IncludeChildElements);
                // readElementText has already consumed the end tag, so the EndElement branch will
                // not see it. Without this removal every later path would be one level too deep.
                ruta.removeLast();
                if (!hayResultado)
                    r.resultado = t;
                // The first RESULTADO wins even when it is empty, which is why a flag is kept
                // instead of testing the text.
                hayResultado = true;
            } else if (camino == QLatin1String("RESULTADO_CONTRASTE/ERROR")) {
                const QString t = lector.readElementText(QXmlStreamReader::IncludeChildElements);
                ruta.removeLast();
                if (!hayError)
                    r.error = t;
                hayError = true;
            } else if (camino == QLatin1String("RESULTADO_CONTRASTE/REPETIDAS/DECLARACION")) {
                // The branch below fills the last entry of the list; it is reached only inside a
                // DECLARACION, so this append has always come first.
                r.repetidas.append(DeclaracionRepetida());
            } else if (ruta.size() == 4 && ruta[2] == QLatin1String("DECLARACION")
                       && ruta[1] == QLatin1String("REPETIDAS")) {
                QString t = lector.readElementText(QXmlStreamReader::IncludeChildElements);
                // A null field means "not seen yet", so an empty element is stored as an empty,
                // non-null string and a later repeat does not replace it.
                if (t.isNull())
                    t = QStringLiteral("");
                ruta.removeLast();
                DeclaracionRepetida& d = r.repetidas.last();
                if (nombre == QLatin1String("ID") && d.id.isNull())
                    d.id = t;
                else if (nombre == QLatin1String("ESTADO") && d.estado.isNull())
                    d.estado = t.toUpper();
                else if (nombre == QLatin1String("FECHA_TRANSMISION") && d.fecha.isNull())
                    d.fecha = t;
            } else if (camino == QLatin1String("RESULTADO_CONTRASTE/DATOS_PRESENTACION")) {
                // Each block starts afresh and gives at most its first REFERENCIA, so two blocks
                // with two each leave two references in the list.
                enReferencia = false;
            } else if (camino == QLatin1String("RESULTADO_CONTRASTE/DATOS_PRESENTACION/REFERENCIA")) {
                const QString t = lector.readElementText(QXmlStreamReader::IncludeChildElements);
                ruta.removeLast();
                if (!enReferencia)
                    r.referencias.append(t);
                enReferencia = true;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            // Reached by the elements whose text was not read whole above, such as the root or
            // REPETIDAS.
            if (!ruta.isEmpty())
                ruta.removeLast();
        }
    }
    // A document cut off midway ends the loop with an error, and the values gathered until then
    // are discarded.
    if (lector.hasError() || !raiz)
        return {};
    r.valida = true;
    return r;
}

// The three flags are separate: a KO is legible and rechazada, while an unknown result is legible
// only. With any status but 200 the body is not even parsed, and all three stay false.
RespuestaPresentacion JuzgarPresentacion(int estadoHttp, const QByteArray& cuerpo, const QByteArray& tipoContenido)
{
    RespuestaPresentacion p;
    if (estadoHttp != 200)
        return p;
    const RespuestaContraste r = LeerRespuesta(cuerpo, tipoContenido);
    if (!r.valida)
        return p;
    p.legible = true;
    p.mensaje = r.error.trimmed();
    const QString resultado = r.resultado.trimmed();
    p.rechazada = resultado.compare(QLatin1String("KO"), Qt::CaseInsensitive) == 0
                  || resultado.compare(QLatin1String("ERROR"), Qt::CaseInsensitive) == 0;
    // Only an explicit OK is an accepted submission: a KO, an empty or a
    // missing result with a reference is not, or the user would be told
    // that a refused declaration was submitted.
    if (r.resultado.trimmed().compare(QLatin1String("OK"), Qt::CaseInsensitive) != 0 || r.referencias.isEmpty())
        return p;
    // Of several references the last one counts. If it is blank the submission is not accepted,
    // even with an OK and an earlier reference.
    const QString referencia = r.referencias.last().trimmed();
    if (referencia.isEmpty())
        return p;
    p.aceptada = true;
    p.referencia = referencia;
    return p;
}

Cliente::Cliente() = default;
// Defined here because the header only forward-declares HttpRequest, and unique_ptr needs the
// complete type to destroy it.
Cliente::~Cliente() = default;

bool Cliente::Cancelar()
{
    // m_peticion stays set after an exchange ends, so the flag is what tells a running request
    // from a finished one.
    return m_ocupado && m_peticion && m_peticion->cancel();
}

namespace {

// What an ended request left: its status and, when an answer came, its body.
Intercambio Resultado(const net::HttpRequest& p)
{
    Intercambio r;
    r.respondio = p.failure() == net::Failure::None;
    r.fallo = p.failure();
    // Status and envioIniciado are filled in even when the request failed, so a caller can tell
    // whether the body had begun to go out.
    r.estadoHttp = p.status();
    r.envioIniciado = p.bodyBegun();
    if (r.respondio) {
        r.cuerpo = p.responseBody();
        r.tipoContenido = p.responseHeader("Content-Type");
    }
    return r;
}

} // namespace

// Must not be called while ocupado() is true: the new request replaces m_peticion, which the
// running call still uses through its reference p.
Intercambio Cliente::enviar(const QString& url, const QList<QPair<QByteArray, QByteArray>>& cabeceras,
                            const QByteArray& cuerpo, bool unaVez, const AlTerminar& alTerminar)
{
    Intercambio r;
    m_peticion = std::make_unique<net::HttpRequest>();
    net::HttpRequest& p = *m_peticion;
    // An address that is refused returns at once with InvalidAddress, and alTerminar is not
    // called.
    if (!QUrl(url).scheme().startsWith(QLatin1String("https")) || !p.open("POST", url)) {
        r.fallo = net::Failure::InvalidAddress;
        return r;
    }
    for (const auto& [nombre, valor] : cabeceras + General::CabecerasPrograma(OffsetIdioma))
        p.setRequestHeader(nombre, valor);
    p.setTimeout(std::chrono::milliseconds(0));
    p.setIdleTimeout(espera);
    // Never replayed to another address, nor turned into a GET: an answer
    // from elsewhere would be taken for the service's, and a submission
    // sent again is a second submission.
    p.setRedirectRule(net::RedirectRule::None);
    p.setMaximumResponseSize(kRespuestaMaxima);
    p.setAllowUserInput(true);
    p.setSendOnce(unaVez);
    // Once the exchange has ended there is nothing left to stop, and what
    // came back is handed on at once.
    p.setFinishedHandler([this, &p, alTerminar] {
        m_ocupado = false;
        if (alTerminar)
            alTerminar(Resultado(p));
    });
    // Set before send, so that a Cancelar coming from a window event during the wait finds the
    // request running.
    m_ocupado = true;
    p.send(cuerpo);
    // Leaves the client free after send whether or not the handler ran.
    m_ocupado = false;
    // The request object lives on until the next one, so the handler is emptied to let go of
    // alTerminar and whatever it captured.
    p.setFinishedHandler({});
    return Resultado(p);
}

// The body is encoded once, so the length in the headers and the bytes sent agree. The request is
// not marked to be sent only once, unlike a submission.
Intercambio Cliente::Verificar(const QString& url, const MapaCampos& campos)
{
    const QByteArray cuerpo = codificarCampos(campos);
    return enviar(url, CabecerasContraste(cuerpo), cuerpo, false, {});
}

// Expects the finished body from CuerpoPresentacion, built with this same frontera; passing true
// for unaVez is what sets the submission apart in enviar.
Intercambio Cliente::Presentar(const QString& url, const QByteArray& cuerpo, const QString& frontera,
                               const AlTerminar& alTerminar)
{
    return enviar(url,
                  {{"Content-Type", CabeceraTipoPresentacion(frontera)},
                   {"Content-Length", QByteArray::number(cuerpo.size())}},
                  cuerpo, true, alTerminar);
}

} // namespace ulmora::EnvioContraste
