/*
 * Imports a file line by line through the library's cImpExp object and keeps the state of the run
 * between lines. importSoporte and importOpeArr hand that state to a fresh object, make the call
 * and read the state back, so the next line starts from what this one left. ImportarDtes hands
 * over no state and takes its outcome from the call's return value. Faults come back in an
 * argument and go to the error file. IniciarEjecucion has to come before the first line, or a
 * rejection or an answer from an earlier run carries over.
 */
#include "exchange/cImportacion.h"

#include "data/Ejercicios.h"
#include "exchange/FicheroErroresImportacion.h"
#include "kit/Automatizacion.h"
#include "kit/Globales.h"
#include "kit/Idioma.h"
#include "kit/frmMsgBox_347.h"
#include "state/DatosPersona.h"
#include "state/cDeclarante.h"
#include "state/cListaDeclaraciones.h"
#include "state/cSelFichero.h"

#include "platform/automation/Object.h"

#include <QRegularExpression>

namespace ulmora {

using automation::Arguments;
using automation::Variant;

namespace {

// An empty function here means that the program's message box asks.
cImportacion::Pregunta& preguntaActual()
{
    static cImportacion::Pregunta pregunta;
    return pregunta;
}

std::int16_t preguntar(const QString& mensaje, const QString& titulo)
{
    if (preguntaActual())
        return preguntaActual()(mensaje, titulo);
    return General::Confirmar(mensaje, titulo);
}

// "There is already a declarant with NIF …" and the question below it. A
// sentence that keeps a dotted gap for the NIF (the Basque one) takes it
// there; otherwise it ends with it.
QString preguntaRepetido(const QString& nif)
{
    QString frase = Idioma::Texto(286).trimmed();
    // Three or more dots in a row make a gap, so a single full stop in the sentence stays as it
    // is.
    static const QRegularExpression hueco(QStringLiteral("\\.{3,}"));
    if (frase.contains(hueco))
        frase.replace(hueco, nif);
    else
        frase += QLatin1Char(' ') + nif;
    return frase + QLatin1Char('\n') + Idioma::Texto(310).trimmed();
}

// An argument the call left empty is no array, so it fails the first test and nothing is written
// for it.
bool conFallos(const Variant& lista)
{
    return lista.isArray() && lista.dimensions() == 2;
}

} // namespace

cImportacion& cImportacion::instancia()
{
    static cImportacion objeto;
    return objeto;
}

cImportacion::Pregunta cImportacion::FijarPregunta(Pregunta pregunta)
{
    // The former question goes back to the caller, who can restore it later; what the move leaves
    // behind is overwritten at once.
    Pregunta anterior = std::move(preguntaActual());
    preguntaActual() = std::move(pregunta);
    return anterior;
}

void cImportacion::IniciarEjecucion()
{
    RecDeclaracion = false;
    Convertir = false;
    ImpAct = LineaTipo0;
    ResultImp = LineaImportada;
    CodDecla = 0;
    // 0 means no answer yet, so the first existing declarant of the run is asked about even with
    // MostrarAviso off. Estatal is not reset here and keeps the value it had.
    m_ultimaRespuesta = 0;
}

namespace {

automation::Object configurarImpExp(const cImportacion& s)
{
    automation::Object o = CrearObjetoBiblioteca(QStringLiteral("cImpExp"), RutasPeticion::Ambas);
    o.put(QStringLiteral("EjercicioMax"), tesmarn::UltimoEjercicio);
    o.put(QStringLiteral("EjercicioMin"), tesmarn::PrimerEjercicio);
    o.put(QStringLiteral("Declaracion"), QString::number(s.CodDecla));
    o.put(QStringLiteral("Resultado"), Variant::fromByte(std::uint8_t(s.ResultImp)));
    o.put(QStringLiteral("Convertir"), s.Convertir);
    o.put(QStringLiteral("RechazarDeclaracion"), s.RecDeclaracion);
    return o;
}

// Outcomes whose line's faults go to the error file.
bool conFaltasEnFichero(std::int32_t resultado)
{
    // These are 3, 4 and 6; an overwritten or ignored line (1 or 2) writes no faults, even if some
    // came with it.
    return resultado == LineaConFallos || resultado == LineaRechazada || resultado == LineaCaracteres;
}

// The line kinds the run keeps as the last one; another number leaves it.
bool tipoConocido(int sujeto)
{
    // A Sujeto of 2, for instance, is not listed, so ImpAct keeps the kind of an earlier line.
    switch (sujeto) {
    case LineaTipo0:
    case LineaDeclarante:
    case LineaDeclarado:
    case LineaArrendamiento:
    case LineaNoRegistro:
        return true;
    default:
        return false;
    }
}

} // namespace

void cImportacion::importSoporte(const QString& strLineaLectura, FicheroErroresImportacion& fichero,
                                 std::int32_t intLineaError)
{
    automation::Object o = configurarImpExp(*this);
    Arguments args{Variant(strLineaLectura), Variant(), Variant(Estatal), Variant(cSelFichero::instancia().RutaFichero)};
    o.call(QStringLiteral("importSpte"), args);
    // The object ends with this method, so whatever the next line needs must be copied back here.
    ResultImp = o.get(QStringLiteral("Resultado")).toByte();
    CodDecla = o.get(QStringLiteral("Declaracion")).toLong();
    Convertir = o.get(QStringLiteral("Convertir")).toBool();
    RecDeclaracion = o.get(QStringLiteral("RechazarDeclaracion")).toBool();
    // The faults are in argument 1 here, but in argument 2 in importOpeArr and ImportarDtes.
    if (conFaltasEnFichero(ResultImp) && conFallos(args[1]))
        fichero.EscribirErroresImportacion(args[1], intLineaError, QString());
    const int sujeto = o.get(QStringLiteral("Sujeto")).toByte();
    if (tipoConocido(sujeto))
        ImpAct = sujeto;
}

void cImportacion::importOpeArr(const QString& strLineaLectura, FicheroErroresImportacion& fichero,
                                std::int32_t intLineaError, std::int32_t ArrOpe)
{
    // Kept before the call, because CodDecla is replaced below by the object's answer and may then
    // no longer name the declaration this line was meant for.
    const std::int32_t destino = CodDecla;
    automation::Object o = configurarImpExp(*this);
    Arguments args{Variant(strLineaLectura), Variant(), Variant(), Variant(Estatal),
                   Variant::fromByte(std::uint8_t(ArrOpe))};
    o.call(QStringLiteral("importOpeArr"), args);
    ResultImp = o.get(QStringLiteral("Resultado")).toByte();
    CodDecla = o.get(QStringLiteral("Declaracion")).toLong();
    Convertir = o.get(QStringLiteral("Convertir")).toBool();
    RecDeclaracion = o.get(QStringLiteral("RechazarDeclaracion")).toBool();
    // A line the library refused as of another year may have found no
    // declaration at all: that is told as what it is, not as its year.
    DeclaracionPerdida = ResultImp != LineaImportada && destino != 0
                         && !cListaDeclaraciones::instancia().SigueGuardada(destino);
    // If the target was 12, the line came back with 4 and 12 is no longer stored,
    // DeclaracionPerdida is true and the faults are not written.
    if (!DeclaracionPerdida && conFaltasEnFichero(ResultImp) && conFallos(args[2]))
        fichero.EscribirErroresImportacion(args[2], intLineaError, QString());
    const int sujeto = o.get(QStringLiteral("Sujeto")).toByte();
    if (tipoConocido(sujeto))
        ImpAct = sujeto;
}

void cImportacion::ImportarDtes(const QString& strLineaLectura, FicheroErroresImportacion& fichero,
                                std::int32_t intLineaError)
{
    Arguments args{Variant(strLineaLectura), Variant(), Variant()};
    {
        // The object lives just for this call and is gone before a question can wait for the user;
        // the results stay in args.
        automation::Object o = CrearObjetoBiblioteca(QStringLiteral("cImpExp"), RutasPeticion::Ambas);
        ResultImp = o.call(QStringLiteral("importDte"), args).toByte();
    }
    const Variant& buffer = args[1];
    switch (ResultImp) {
    case LineaConFallos: {
        // The declarant line's fields stand in the slots of the record
        // DatosDeclarante; the buffer's first column holds their values.
        constexpr int kNif = declarantes::Ranura("dni_cifd");
        constexpr int kValor = 0;
        QString nif;
        // The shape is checked before indexing; with any other buffer the NIF stays empty and the
        // faults are still written, under a heading without it.
        if (buffer.isArray() && buffer.dimensions() == 2 && buffer.ubound(1) >= kNif)
            nif = buffer.at(kNif, kValor).toString();
        if (conFallos(args[2]))
            fichero.EscribirErroresImportacion(args[2], intLineaError,
                                               QStringLiteral("** DECLARANTE - ") + nif + QStringLiteral(" ** :"));
        break;
    }
    case LineaCaracteres:
        if (conFallos(args[2]))
            fichero.EscribirErroresImportacion(args[2], intLineaError, QStringLiteral(":"));
        break;
    case LineaSustituida: {
        // The declarant as stored, in the record DatosDeclarante.
        constexpr int kNif = declarantes::Ranura("dni_cifd");
        std::int16_t respuesta = m_ultimaRespuesta;
        // With MostrarAviso off and a last answer of 2, the line is ignored without asking.
        if (MostrarAviso || respuesta == 0) {
            // For this outcome the buffer is read with one index, not as the table of
            // LineaConFallos.
            const QString nif = buffer.isArray() && buffer.ubound() >= kNif ? buffer.at(kNif).toString() : QString();
            respuesta = preguntar(preguntaRepetido(nif), Idioma::Texto(311));
            m_ultimaRespuesta = respuesta;
        }
        if (respuesta == 1) {
            cDeclarante& declarante = cDeclarante::instancia();
            declarante.CargarDeclarante(0, buffer);
            declarante.Modo = 1;
            declarante.GuardarDeclarante();
            ResultImp = LineaSustituida;
        } else {
            // The stored declarant stays untouched, and the outcome turns from 1 to 2 so that the
            // caller can tell.
            ResultImp = LineaIgnorada;
        }
        break;
    }
    default:
        break;
    }
}

QString cImportacion::ConvertirLinea(const QString& linea)
{
    if (linea.startsWith(QLatin1Char('1')))
        return QStringLiteral("1");
    if (linea.startsWith(QLatin1Char('2'))) {
        const QString c = linea.mid(75, 1).trimmed();
        if (c == QLatin1String("D"))
            return QStringLiteral("2");
        if (c == QLatin1String("I"))
            return QStringLiteral("3");
    }
    return QString();
}

} // namespace ulmora
