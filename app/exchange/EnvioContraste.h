#pragma once

#include "platform/net/Failure.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

namespace net {
class HttpRequest;
}

namespace ulmora::EnvioContraste {

// The fields of both requests: kept in the order each name was first
// stored; storing a name again replaces its value in place; an absent name
// reads as empty.
class MapaCampos
{
public:
    void fijar(const QString& nombre, const QString& valor);
    QString valor(const QString& nombre) const;
    const QList<QPair<QString, QString>>& entradas() const { return m_entradas; }

private:
    QList<QPair<QString, QString>> m_entradas;
};

// Path of the service on the authority's host.
inline constexpr char kRutaServicio[] = "/servicios/m347/contraste";
// Both requests give up after this long without a byte sent or received;
// a long upload that keeps flowing is not cut.
inline constexpr int kEsperaMs = 120000;
// Larger answers are not read: neither answer is more than a few lines.
inline constexpr qint64 kRespuestaMaxima = 1024 * 1024;

// The service address: https, the host (and port) of the direct-submission
// address of the catalogue, and the service's path. Raises an error when the
// catalogue holds no https address.
QString DireccionServicio();

// The digits of `texto`, in order.
QString GetNumbers(const QString& texto);
// One name or value of the form encoding: "%", "&", "=", "+" and every
// character unsafe in an address travel as "%" and two hex digits (ISO-8859-1
// code), a blank as "+".
QByteArray codificarURL(const QString& texto);
// name=value pairs joined by "&", in map order.
QByteArray codificarCampos(const MapaCampos& campos);
// The four header lines of the verification request, in order.
QList<QPair<QByteArray, QByteArray>> CabecerasContraste(const QByteArray& cuerpo);

// `longitud` letters and digits drawn at random.
QString GenerarCadenaAleatoria(int longitud);
// "º", "ª" and "Ç" become `sustituto` and "Ñ" becomes "N" (ISO-8859-1 bytes).
QByteArray SuperReplace(QByteArray texto, char sustituto);
// The whole multipart body, replacements applied. Raises an error when a
// field holds a character that ISO-8859-1 cannot carry.
QByteArray CuerpoPresentacion(const QByteArray& contenido, const QString& nombreFichero, const MapaCampos& campos,
                              const QString& frontera);
QByteArray CabeceraTipoPresentacion(const QString& frontera);

// The whole file; raises an error when it cannot be read.
QByteArray LeerFichero(const QString& ruta);

struct DeclaracionRepetida
{
    QString id;
    QString estado; // upper case
    QString fecha;
};

// What the verification answer says. `valida` is false for no answer, a text
// that is not XML (or declares a DTD), or a document whose element is not
// RESULTADO_CONTRASTE.
struct RespuestaContraste
{
    bool valida = false;
    QString resultado;
    QString error;
    QList<DeclaracionRepetida> repetidas;
    QList<QString> referencias; // DATOS_PRESENTACION/REFERENCIA, in order
};
RespuestaContraste LeerRespuesta(const QByteArray& xml, const QByteArray& tipoContenido = {});

// An accepted submission: status 200, a readable answer whose RESULTADO is
// "OK" (trimmed, any case), and a non-empty reference (the last one given).
// Anything else is a failure, with the service's ERROR text when it sent one.
struct RespuestaPresentacion
{
    bool aceptada = false;
    bool legible = false; // the answer was a readable document
    // A plain refusal: its RESULTADO is KO or ERROR (trimmed, any case).
    bool rechazada = false;
    QString referencia;
    QString mensaje; // the service's ERROR text
};
RespuestaPresentacion JuzgarPresentacion(int estadoHttp, const QByteArray& cuerpo,
                                         const QByteArray& tipoContenido = {});

// What came back from one request.
struct Intercambio
{
    bool respondio = false; // an answer arrived, whatever its status
    // The answer's status; after a refused redirect, the redirect's.
    int estadoHttp = 0;
    QByteArray cuerpo;
    QByteArray tipoContenido; // the answer's Content-Type
    net::Failure fallo = net::Failure::None;
    // Some of the request's body had gone out: stopped or cut off after
    // that, it may have reached the service.
    bool envioIniciado = false;
};

// The two requests, one at a time. Window events keep running while a
// request waits, so that closing the screen can cancel it.
class Cliente
{
public:
    Cliente();
    ~Cliente();

    // `alTerminar`, when given, gets what came back as soon as the exchange
    // ends: a question the user left open meanwhile holds the return until
    // it closes, and the answer must not wait for it.
    using AlTerminar = std::function<void(const Intercambio&)>;
    Intercambio Verificar(const QString& url, const MapaCampos& campos);
    Intercambio Presentar(const QString& url, const QByteArray& cuerpo, const QString& frontera,
                          const AlTerminar& alTerminar = {});
    // Stops the request that runs; false when none runs any more (its answer
    // has come, and stays as it came).
    bool Cancelar();
    bool ocupado() const { return m_ocupado; }

    // How long either request may stay without a byte sent or received.
    std::chrono::milliseconds espera{kEsperaMs};

private:
    // `unaVez`: the request goes out at most once, never again by the
    // transport (a submission sent twice is two submissions).
    Intercambio enviar(const QString& url, const QList<QPair<QByteArray, QByteArray>>& cabeceras,
                       const QByteArray& cuerpo, bool unaVez, const AlTerminar& alTerminar);

    std::unique_ptr<net::HttpRequest> m_peticion;
    bool m_ocupado = false;
};

} // namespace ulmora::EnvioContraste
