/*
 * Checks declared-party records of the layout that splits amounts by quarter. Row rules report
 * faults of single fields and also store the amounts and the cash year in Estado. Once
 * ValidarPorReglas has gone through the rows, reglasCruzadas compares what was stored and tests
 * for a duplicate. A record refused for its length reaches neither stage.
 */
#include "engine/validators/ValidarDeclarado_2011.h"

#include "engine/layouts/FormatoEjercicio.h"
#include "engine/validators/ReglasDeclarado.h"

#include <array>

namespace tesmarn::Importacion {

namespace {

struct Estado : EstadoValidacion
{
    // Starts out value-initialised, and a field the line cuts short keeps that value, because its
    // rule, which would store the amount, is skipped.
    ImportesDeclarado importes{};
};

void reglaImporte(Estado& e, int fila, qint64& destino)
{
    ReglaImporteConSigno(e, fila, destino, kFaltas2011);
}

// Each amount rule must name its own destination: two rules sharing one would overwrite each other
// before the cross checks. A cut EjerMet takes the code at the end of its entry instead of running
// its rule.
const std::array<ReglaFila<Estado>, 20> reglas{{
    {"Modelo", FilaModelo<Estado>},
    {"Ejercicio", FilaEjercicio<Estado>},
    {"Prov", [](Estado& e, int f) { ReglasProvinciaDeclarado(e, f); }, codigo::ProvinciaNoAdmisible},
    {"Nombre", FilaNombre<Estado>},
    {"ClaveOpe", FilaReglaClaveOpe<Estado>},
    {"ClaveRep", FilaReglaClaveRep<Estado>},
    {"ImpOpe", [](Estado& e, int f) { reglaImporte(e, f, e.importes.totalOperaciones); }},
    {"ImpMet", [](Estado& e, int f) { ReglaImporteMetalico(e, f, e.importes.metalico, kFaltas2011); }},
    {"EjerMet", [](Estado& e, int f) { ReglaEjercicioMetalico(e, f, e.importes.ejerimp, kFaltas2011); },
     codigo::EjercicioMetalicoNoNumerico},
    {"ImpTra", [](Estado& e, int f) { reglaImporte(e, f, e.importes.totalTransmisiones); }},
    {"ImpOpe1t", [](Estado& e, int f) { reglaImporte(e, f, e.importes.trimestreOperaciones[0]); }},
    {"ImpOpe2t", [](Estado& e, int f) { reglaImporte(e, f, e.importes.trimestreOperaciones[1]); }},
    {"ImpOpe3t", [](Estado& e, int f) { reglaImporte(e, f, e.importes.trimestreOperaciones[2]); }},
    {"ImpOpe4t", [](Estado& e, int f) { reglaImporte(e, f, e.importes.trimestreOperaciones[3]); }},
    {"ImpTra1t", [](Estado& e, int f) { reglaImporte(e, f, e.importes.trimestreTransmisiones[0]); }},
    {"ImpTra2t", [](Estado& e, int f) { reglaImporte(e, f, e.importes.trimestreTransmisiones[1]); }},
    {"ImpTra3t", [](Estado& e, int f) { reglaImporte(e, f, e.importes.trimestreTransmisiones[2]); }},
    {"ImpTra4t", [](Estado& e, int f) { reglaImporte(e, f, e.importes.trimestreTransmisiones[3]); }},
    {"ClaveSeg", FilaReglaClaveSeg<Estado>},
    {"ClaveArr", FilaReglaClaveArr<Estado>},
}};

// Must run after the rows, since it needs both the stored amounts and the year left by
// FilaEjercicio. This layout has no cash-basis row, so the sums are demanded without exception and
// the cash-basis amount is 0.
void reglasCruzadas(Estado& e)
{
    ReglasImportes(e.importes, e.ejercicio, e.lista, true, 0);
    DatosCoincidencia d;
    d.ejerimp = qint32(e.importes.ejerimp);
    PruebaDuplicado(e, d);
}

} // namespace

ListaErroresImportacion ValidarDeclarado_2011(const BufferValores& buffer, const ParametrosValidacion& p,
                                              ServiciosValidacion& servicios)
{
    return ValidarPorReglas("ValidarDeclarado_2011", buffer, p, servicios,
                            DisenoDe(TipoRegistro::Declarado, FormatoEjercicio::De2011a2013), reglas, reglasCruzadas);
}

} // namespace tesmarn::Importacion
