#include "engine/validators/ValidarDeclarado_2011.h"

#include "data/TablaPaises.h"
#include "engine/validators/ComprobacionesCampo.h"
#include "engine/validators/ReglasDeclarado.h"
#include "platform/text/BasicStrings.h"

#include <array>

namespace tesmarn::Importacion {

using text::Trim;
using text::UCase;

namespace {

struct Estado : EstadoValidacion
{
    ImportesDeclarado importes{};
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
    const QString pais = e.t(FilaPais);
    if (prov == QLatin1String("99")) {
        if (!EsBlanco(e.t(FilaNifDeclarado)))
            e.lista.Agregar(26, prov);
        ComprobarObligatorioSinValor(pais, e.lista, 27);
        if (!EsBlanco(pais) && ConvertirCodigoPais(Trim(pais), 1) == QLatin1String(" "))
            e.lista.Agregar(49, pais);
        if (UCase(e.t(FilaClaveArr)) == QLatin1String("X"))
            e.lista.Agregar(29, e.t(FilaClaveArr));
        return;
    }
    if (NifErroneo(e.t(FilaNifDeclarado), e.servicios))
        e.lista.Agregar(32, Trim(e.t(FilaNifDeclarado)));
    const QString paisLimpio = Trim(pais);
    if (!paisLimpio.isEmpty() && paisLimpio != QLatin1String("00"))
        e.lista.Agregar(35, pais);
    ReglasCodigoProvincia(prov, e.lista, e.servicios);
    const QString clave = UCase(e.t(FilaClaveOpe));
    if (UCase(e.t(FilaClaveArr)) == QLatin1String("X") &&
        (clave == QLatin1String("C") || clave == QLatin1String("D") || clave == QLatin1String("E")))
        e.lista.Agregar(33, QString());
}

const std::array<ReglaFila<Estado>, 20> reglas{{
    {"Modelo", FilaModelo<Estado>},
    {"Ejercicio", FilaEjercicio<Estado>},
    {"Prov", reglasProvincia},
    {"Nombre", FilaNombre<Estado>},
    {"ClaveOpe", FilaReglaClaveOpe<Estado>},
    {"ClaveRep", FilaReglaClaveRep<Estado>},
    {"ImpOpe", [](Estado& e, int f) { reglaImporteConSigno(e, f, e.importes.totalOperaciones); }},
    {"ImpMet",
     [](Estado& e, int f) {
         const QString v = e.t(f);
         const qint32 antes = e.lista.Cantidad();
         ComprobarNumerico(v, e.lista, 36);
         ComprobarNoNegativo(v, e.lista, 37);
         if (e.lista.Cantidad() != antes)
             return;
         if (const std::optional<qint64> metalico = LeerDigitos(v))
             e.importes.metalico = *metalico;
         else // the line ends before the cash amount
             e.lista.Agregar(36, v);
     }},
    {"EjerMet",
     [](Estado& e, int f) {
         if (ComprobarNumerico(e.t(f), e.lista, 57))
             e.importes.ejercicioMetalico = LeerBC(e.t(f));
     }},
    {"ImpTra", [](Estado& e, int f) { reglaImporteConSigno(e, f, e.importes.totalTransmisiones); }},
    {"ImpOpe1t", [](Estado& e, int f) { reglaImporteConSigno(e, f, e.importes.trimestreOperaciones[0]); }},
    {"ImpOpe2t", [](Estado& e, int f) { reglaImporteConSigno(e, f, e.importes.trimestreOperaciones[1]); }},
    {"ImpOpe3t", [](Estado& e, int f) { reglaImporteConSigno(e, f, e.importes.trimestreOperaciones[2]); }},
    {"ImpOpe4t", [](Estado& e, int f) { reglaImporteConSigno(e, f, e.importes.trimestreOperaciones[3]); }},
    {"ImpTra1t", [](Estado& e, int f) { reglaImporteConSigno(e, f, e.importes.trimestreTransmisiones[0]); }},
    {"ImpTra2t", [](Estado& e, int f) { reglaImporteConSigno(e, f, e.importes.trimestreTransmisiones[1]); }},
    {"ImpTra3t", [](Estado& e, int f) { reglaImporteConSigno(e, f, e.importes.trimestreTransmisiones[2]); }},
    {"ImpTra4t", [](Estado& e, int f) { reglaImporteConSigno(e, f, e.importes.trimestreTransmisiones[3]); }},
    {"ClaveSeg", FilaReglaClaveSeg<Estado>},
    {"ClaveArr", FilaReglaClaveArr<Estado>},
}};

void reglasCruzadas(Estado& e)
{
    ReglasImportes(e.importes, e.ejercicio, e.lista, true, 0);
    DatosCoincidencia d;
    d.ejercicioMetalico = qint32(e.importes.ejercicioMetalico);
    PruebaDuplicado(e, d);
}

} // namespace

ListaErroresImportacion ValidarDeclarado_2011(const BufferValores& buffer, const ParametrosValidacion& p,
                                              ServiciosValidacion& servicios)
{
    return ValidarPorReglas("ValidarDeclarado_2011", buffer, p, servicios, reglas, reglasCruzadas);
}

} // namespace tesmarn::Importacion
