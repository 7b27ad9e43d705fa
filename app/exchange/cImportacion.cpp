#include "exchange/cImportacion.h"

#include "data/Ejercicios.h"
#include "exchange/FicheroErroresImportacion.h"
#include "kit/Automatizacion.h"
#include "kit/Globales.h"
#include "kit/Idioma.h"
#include "kit/frmMsgBox_347.h"
#include "state/cDeclarante.h"
#include "state/cSelFichero.h"

#include "platform/automation/Object.h"

#include <QRegularExpression>

namespace ulmora {

using automation::Arguments;
using automation::Variant;

namespace {

cImportacion::Pregunta& preguntaActual()
{
    static cImportacion::Pregunta pregunta;
    return pregunta;
}

std::int16_t preguntar(const QString& mensaje, const QString& titulo)
{
    if (preguntaActual())
        return preguntaActual()(mensaje, titulo);
    return General::MostrarMensaje(mensaje, titulo, false);
}

// "There is already a declarant with NIF …" and the question below it. A
// sentence that keeps a dotted gap for the NIF (the Basque one) takes it
// there; otherwise it ends with it.
QString preguntaRepetido(const QString& nif)
{
    QString frase = Idioma::Texto(286).trimmed();
    static const QRegularExpression hueco(QStringLiteral("\\.{3,}"));
    if (frase.contains(hueco))
        frase.replace(hueco, nif);
    else
        frase += QLatin1Char(' ') + nif;
    return frase + QLatin1Char('\n') + Idioma::Texto(310).trimmed();
}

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
    Pregunta anterior = std::move(preguntaActual());
    preguntaActual() = std::move(pregunta);
    return anterior;
}

void cImportacion::IniciarEjecucion()
{
    RecDeclaracion = false;
    Convertir = false;
    ImpAct = 0;
    ResultImp = 0;
    CodDecla = 0;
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

} // namespace

void cImportacion::importSoporte(const QString& strLineaLectura, FicheroErroresImportacion& fichero,
                                 std::int32_t intLineaError)
{
    automation::Object o = configurarImpExp(*this);
    Arguments args{Variant(strLineaLectura), Variant(), Variant(Estatal), Variant(cSelFichero::instancia().RutaFichero)};
    o.call(QStringLiteral("importSpte"), args);
    ResultImp = o.get(QStringLiteral("Resultado")).toByte();
    CodDecla = o.get(QStringLiteral("Declaracion")).toLong();
    Convertir = o.get(QStringLiteral("Convertir")).toBool();
    RecDeclaracion = o.get(QStringLiteral("RechazarDeclaracion")).toBool();
    if ((ResultImp == 3 || ResultImp == 4 || ResultImp == 6) && conFallos(args[1]))
        fichero.EscribirErroresImportacion(args[1], intLineaError, QString());
    const int sujeto = o.get(QStringLiteral("Sujeto")).toByte();
    if (sujeto == 0 || sujeto == 1 || sujeto == 3 || sujeto == 4 || sujeto == 5)
        ImpAct = sujeto;
}

void cImportacion::importOpeArr(const QString& strLineaLectura, FicheroErroresImportacion& fichero,
                                std::int32_t intLineaError, std::int32_t ArrOpe)
{
    automation::Object o = configurarImpExp(*this);
    Arguments args{Variant(strLineaLectura), Variant(), Variant(), Variant(Estatal),
                   Variant::fromByte(std::uint8_t(ArrOpe))};
    o.call(QStringLiteral("importOpeArr"), args);
    ResultImp = o.get(QStringLiteral("Resultado")).toByte();
    CodDecla = o.get(QStringLiteral("Declaracion")).toLong();
    Convertir = o.get(QStringLiteral("Convertir")).toBool();
    RecDeclaracion = o.get(QStringLiteral("RechazarDeclaracion")).toBool();
    if ((ResultImp == 3 || ResultImp == 4 || ResultImp == 6) && conFallos(args[2]))
        fichero.EscribirErroresImportacion(args[2], intLineaError, QString());
    const int sujeto = o.get(QStringLiteral("Sujeto")).toByte();
    if (sujeto == 0 || sujeto == 1 || sujeto == 3 || sujeto == 4 || sujeto == 5)
        ImpAct = sujeto;
}

void cImportacion::ImportarDtes(const QString& strLineaLectura, FicheroErroresImportacion& fichero,
                                std::int32_t intLineaError)
{
    Arguments args{Variant(strLineaLectura), Variant(), Variant()};
    {
        automation::Object o = CrearObjetoBiblioteca(QStringLiteral("cImpExp"), RutasPeticion::Ambas);
        ResultImp = o.call(QStringLiteral("importDte"), args).toByte();
    }
    const Variant& buffer = args[1];
    switch (ResultImp) {
    case 3: {
        QString nif;
        if (buffer.isArray() && buffer.dimensions() == 2 && buffer.ubound(1) >= 1)
            nif = buffer.at(1, 0).toString();
        if (conFallos(args[2]))
            fichero.EscribirErroresImportacion(args[2], intLineaError,
                                               QStringLiteral("** DECLARANTE - ") + nif + QStringLiteral(" ** :"));
        break;
    }
    case 6:
        if (conFallos(args[2]))
            fichero.EscribirErroresImportacion(args[2], intLineaError, QStringLiteral(":"));
        break;
    case 1: {
        std::int16_t respuesta = m_ultimaRespuesta;
        if (MostrarAviso || respuesta == 0) {
            const QString nif = buffer.isArray() && buffer.ubound() >= 1 ? buffer.at(1).toString() : QString();
            respuesta = preguntar(preguntaRepetido(nif), Idioma::Texto(311));
            m_ultimaRespuesta = respuesta;
        }
        if (respuesta == 1) {
            cDeclarante& declarante = cDeclarante::instancia();
            declarante.CargarDeclarante(0, buffer);
            declarante.Modo = 1;
            declarante.GuardarDeclarante();
            ResultImp = 1;
        } else {
            ResultImp = 2;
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
