#pragma once

#include "engine/validators/ServiciosValidacion.h"
#include "engine/validators/ValidacionPorReglas.h"

namespace tesmarn::Importacion {

// The rules the declared-party layouts of every year share.

// Rows every declared-party buffer holds at the same place.
enum FilaDeclarado
{
    FilaClaveOpe = 5,
    FilaNifDeclarado = 6,
    FilaClaveRep = 8,
    FilaProv = 9,
    FilaPais = 10,
    FilaClaveSeg = 12,
    FilaClaveArr = 13,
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

// The amounts of a 500-character layout, in whole hundredths.
struct ImportesDeclarado
{
    qint64 totalOperaciones = 0;
    qint64 metalico = 0;
    qint64 totalTransmisiones = 0;
    qint64 ejercicioMetalico = 0;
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
