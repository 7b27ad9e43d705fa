#pragma once

#include "engine/FilasBuffer.h"
#include "engine/validators/ServiciosValidacion.h"
#include "engine/validators/ValidacionPorReglas.h"

namespace tesmarn::Importacion {

// The rules the declared-party layouts of every year share.

// Rows every declared-party buffer holds at the same place.
enum FilaDeclarado
{
    FilaClaveOpe = kFilasDeclarado2008.Fila("ClaveOpe"),
    FilaNifDeclarado = kFilasDeclarado2008.Fila("NIF"),
    FilaClaveRep = kFilasDeclarado2008.Fila("ClaveRep"),
    FilaProv = kFilasDeclarado2008.Fila("Prov"),
    FilaPais = kFilasDeclarado2008.Fila("Pais"),
    FilaClaveSeg = kFilasDeclarado2008.Fila("ClaveSeg"),
    FilaClaveArr = kFilasDeclarado2008.Fila("ClaveArr"),
};

template <class Estado>
void FilaReglaClaveOpe(Estado& e, int fila)
{
    ReglaClaveOpe(e.t(fila), e.lista);
}

template <class Estado>
void FilaReglaClaveSeg(Estado& e, int fila)
{
    ReglaClaveSeg(e.t(fila), e.t(FilaClaveArr), e.lista);
}

template <class Estado>
void FilaReglaClaveArr(Estado& e, int fila)
{
    ReglaClaveArr(e.t(FilaClaveSeg), e.t(fila), e.lista);
}

// The representative's key of the 500-character layouts: blank or "R" in
// either case, else (34, trimmed).
void ReglaClaveRepresentante(const QString& valor, ListaErroresImportacion& lista);

template <class Estado>
void FilaReglaClaveRep(Estado& e, int fila)
{
    ReglaClaveRepresentante(e.t(fila), e.lista);
}

// The duplicate test: (30, "") when a stored party of the declaration has
// the same NIF and keys. Only a resident with at most one fault so far is
// tested. `d` brings the values the layout adds to the comparison.
void PruebaDuplicado(EstadoValidacion& e, DatosCoincidencia d);

// How the 500-character generations report the faults of an amount field.
// Each generation's layout documents give it its own way; both are kept so
// that a file judged again gives the faults it always gave.
struct FormaFaltas
{
    // From 2014 at most one entry per amount field (sign before digits,
    // negative before digits); 2011 to 2013 list every check that failed,
    // digits first.
    bool unaEntrada;
    // From 2014 the entry carries the whole field trimmed; 2011 to 2013 carry
    // the text each check looked at, untrimmed.
    bool valorRecortado;
};
inline constexpr FormaFaltas kFaltas2011{false, false};
inline constexpr FormaFaltas kFaltas2014{true, true};

// A signed amount (sign and 15 digits): 36 for the digits, 56 for the sign.
// The amount is held only when it passes.
void ReglaImporteConSigno(EstadoValidacion& e, int fila, qint64& destino, FormaFaltas forma);
// The cash amount (15 digits, no sign): 36 for the digits, 37 when negative.
void ReglaImporteMetalico(EstadoValidacion& e, int fila, qint64& destino, FormaFaltas forma);
// The year of the cash amount: 57 when not all digits; blank reads 0.
void ReglaEjercicioMetalico(EstadoValidacion& e, int fila, qint64& destino, FormaFaltas forma);
// The province block: NIF, country, province and key rules of a resident
// party, or those of a non-resident (province "99"). True for a non-resident.
bool ReglasProvinciaDeclarado(EstadoValidacion& e, int fila);

// The amounts of a 500-character layout, in whole hundredths.
struct ImportesDeclarado
{
    qint64 totalOperaciones = 0;
    qint64 metalico = 0;
    qint64 totalTransmisiones = 0;
    qint64 ejerimp = 0; // year of the cash amount
    qint64 trimestreOperaciones[4] = {};
    qint64 trimestreTransmisiones[4] = {};
};

// The rules across the amounts: the quarters add up to the totals (53, 54;
// only when `sumasExigidas`), cash amount and cash year go together (52),
// something was declared (55; `devengadoCaja` counts too) and the cash year
// is from 1900 to the declaration's year (51).
void ReglasImportes(const ImportesDeclarado& i, qint64 ejercicio, ListaErroresImportacion& lista,
                    bool sumasExigidas, qint64 devengadoCaja);

} // namespace tesmarn::Importacion
