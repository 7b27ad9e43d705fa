#include "engine/validators/ValidarDeclarado_2011.h"

#include "data/TablaPaises.h"
#include "engine/validators/ComprobacionesCampo.h"
#include "platform/text/BasicStrings.h"

#include <array>

namespace tesmarn::Importacion {

using text::Trim;
using text::UCase;

namespace {

enum Fila
{
    ClaveOpe = 5,
    NifDeclarado = 6,
    ClaveRep = 8,
    Prov = 9,
    Pais = 10,
    ClaveSeg = 12,
    ClaveArr = 13,
};

struct Estado
{
    const BufferValores& b;
    const ParametrosValidacion& p;
    ListaErroresImportacion& lista;
    ServiciosValidacion& servicios;
    // Amounts are whole hundredths, held in 64 bits.
    qint64 ejercicio = 0;
    qint64 totalOperaciones = 0;
    qint64 metalico = 0;
    qint64 totalTransmisiones = 0;
    qint64 ejercicioMetalico = 0;
    qint64 trimestreOperaciones[4] = {};
    qint64 trimestreTransmisiones[4] = {};

    QString t(int fila) const { return b.Texto(fila); }
};

// Digits (36, the fifteen after the sign) and sign (56, the whole field);
// the amount is read only when neither rule found a fault.
void reglaImporteConSigno(Estado& e, int fila, qint64& destino)
{
    const QString v = e.t(fila);
    const qint32 antes = e.lista.Cantidad();
    ComprobarNumerico(v.mid(1, 15), e.lista, 36);
    ComprobarSigno(v, e.lista);
    if (e.lista.Cantidad() != antes)
        return;
    if (const std::optional<qint64> importe = LeerImporteConSigno(v))
        destino = *importe;
    else // the line ends before the digits
        e.lista.Agregar(36, v.mid(1, 15));
}

void reglasProvincia(Estado& e, int fila)
{
    const QString prov = e.t(fila);
    const QString pais = e.t(Pais);
    if (prov == QLatin1String("99")) {
        if (!EsBlanco(e.t(NifDeclarado)))
            e.lista.Agregar(26, prov);
        ComprobarObligatorioSinValor(pais, e.lista, 27);
        if (!EsBlanco(pais) && ConvertirCodigoPais(Trim(pais), 1) == QLatin1String(" "))
            e.lista.Agregar(49, pais);
        if (UCase(e.t(ClaveArr)) == QLatin1String("X"))
            e.lista.Agregar(29, e.t(ClaveArr));
        return;
    }
    if (NifErroneo(e.t(NifDeclarado), e.servicios))
        e.lista.Agregar(32, Trim(e.t(NifDeclarado)));
    const QString paisLimpio = Trim(pais);
    if (!paisLimpio.isEmpty() && paisLimpio != QLatin1String("00"))
        e.lista.Agregar(35, pais);
    ReglasCodigoProvincia(prov, e.lista, e.servicios);
    const QString clave = UCase(e.t(ClaveOpe));
    if (UCase(e.t(ClaveArr)) == QLatin1String("X") &&
        (clave == QLatin1String("C") || clave == QLatin1String("D") || clave == QLatin1String("E")))
        e.lista.Agregar(33, QString());
}

struct Regla
{
    const char* nombre;
    void (*aplicar)(Estado&, int fila);
};

const std::array<Regla, 20> reglas{{
    {"Modelo", [](Estado& e, int f) { ReglaModelo(e.t(f), e.lista); }},
    {"Ejercicio",
     [](Estado& e, int f) {
         if (const auto ejercicio = ReglaEjercicio(e.t(f), e.lista, e.p))
             e.ejercicio = *ejercicio;
     }},
    {"Prov", reglasProvincia},
    {"Nombre", [](Estado& e, int f) { ComprobarObligatorioSinValor(e.t(f), e.lista, 1); }},
    {"ClaveOpe", [](Estado& e, int f) { ReglaClaveOpe(e.t(f), e.lista); }},
    {"ClaveRep",
     [](Estado& e, int f) {
         const QString v = e.t(f);
         if (!EsBlanco(v) && Trim(UCase(v)) != QLatin1String("R"))
             e.lista.Agregar(34, Trim(v));
     }},
    {"ImpOpe", [](Estado& e, int f) { reglaImporteConSigno(e, f, e.totalOperaciones); }},
    {"ImpMet",
     [](Estado& e, int f) {
         const QString v = e.t(f);
         const qint32 antes = e.lista.Cantidad();
         ComprobarNumerico(v, e.lista, 36);
         ComprobarNoNegativo(v, e.lista, 37);
         if (e.lista.Cantidad() != antes)
             return;
         if (const std::optional<qint64> metalico = LeerDigitos(v))
             e.metalico = *metalico;
         else // the line ends before the cash amount
             e.lista.Agregar(36, v);
     }},
    {"EjerMet",
     [](Estado& e, int f) {
         if (ComprobarNumerico(e.t(f), e.lista, 57))
             e.ejercicioMetalico = LeerBC(e.t(f));
     }},
    {"ImpTra", [](Estado& e, int f) { reglaImporteConSigno(e, f, e.totalTransmisiones); }},
    {"ImpOpe1t", [](Estado& e, int f) { reglaImporteConSigno(e, f, e.trimestreOperaciones[0]); }},
    {"ImpOpe2t", [](Estado& e, int f) { reglaImporteConSigno(e, f, e.trimestreOperaciones[1]); }},
    {"ImpOpe3t", [](Estado& e, int f) { reglaImporteConSigno(e, f, e.trimestreOperaciones[2]); }},
    {"ImpOpe4t", [](Estado& e, int f) { reglaImporteConSigno(e, f, e.trimestreOperaciones[3]); }},
    {"ImpTra1t", [](Estado& e, int f) { reglaImporteConSigno(e, f, e.trimestreTransmisiones[0]); }},
    {"ImpTra2t", [](Estado& e, int f) { reglaImporteConSigno(e, f, e.trimestreTransmisiones[1]); }},
    {"ImpTra3t", [](Estado& e, int f) { reglaImporteConSigno(e, f, e.trimestreTransmisiones[2]); }},
    {"ImpTra4t", [](Estado& e, int f) { reglaImporteConSigno(e, f, e.trimestreTransmisiones[3]); }},
    {"ClaveSeg", [](Estado& e, int f) { ReglaClaveSeg(e.t(f), e.t(ClaveArr), e.lista); }},
    {"ClaveArr", [](Estado& e, int f) { ReglaClaveArr(e.t(ClaveSeg), e.t(f), e.lista); }},
}};

void reglasCruzadas(Estado& e)
{
    qint64 sumaOperaciones = 0;
    qint64 sumaTransmisiones = 0;
    for (int i = 0; i < 4; ++i) {
        sumaOperaciones += e.trimestreOperaciones[i];
        sumaTransmisiones += e.trimestreTransmisiones[i];
    }
    if (sumaOperaciones != e.totalOperaciones)
        e.lista.Agregar(53, QString());
    if (sumaTransmisiones != e.totalTransmisiones)
        e.lista.Agregar(54, QString());
    if ((e.metalico > 0 && e.ejercicioMetalico == 0) || (e.metalico == 0 && e.ejercicioMetalico > 0))
        e.lista.Agregar(52, QString());
    if (e.totalOperaciones == 0 && e.metalico == 0)
        e.lista.Agregar(55, QString());
    if (e.ejercicioMetalico > 0 && (e.ejercicioMetalico < 1900 || e.ejercicioMetalico > e.ejercicio))
        e.lista.Agregar(51, automation::Variant(qint32(qMin<qint64>(e.ejercicioMetalico, 2147483647))));
    if (e.lista.Cantidad() <= 1 && e.t(Prov) != QLatin1String("99")) {
        DatosCoincidencia d;
        d.declaracion = e.p.declaracion;
        d.nif = Trim(e.t(NifDeclarado));
        d.claveOpe = e.t(ClaveOpe);
        d.opeArr = e.t(ClaveArr);
        d.opeSeg = e.t(ClaveSeg);
        d.claveRep = e.t(ClaveRep);
        d.ejercicioMetalico = qint32(e.ejercicioMetalico);
        if (e.servicios.DeclaradosCoincidentes(d))
            e.lista.Agregar(30, QString());
    }
}

} // namespace

ListaErroresImportacion ValidarDeclarado_2011(const BufferValores& buffer, const ParametrosValidacion& p,
                                              ServiciosValidacion& servicios)
{
    return ConFuente("ValidarDeclarado_2011", [&] {
        ListaErroresImportacion lista;
        if (!ComprobarLongitudRegistro(buffer, lista, p.limite, 24))
            return lista;
        Estado e{buffer, p, lista, servicios};
        for (int fila = 1; fila <= buffer.UltimaFila(); ++fila) {
            for (const Regla& regla : reglas) {
                if (buffer.Nombre(fila) == QLatin1String(regla.nombre)) {
                    regla.aplicar(e, fila);
                    break;
                }
            }
        }
        reglasCruzadas(e);
        return lista;
    });
}

} // namespace tesmarn::Importacion
