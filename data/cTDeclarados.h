#pragma once

#include "data/ColumnasDeclarado.h"
#include "data/FilaTabla.h"

namespace tesmarn {

// The table tOperadores: one row per declared party of a declaration.
class cTDeclarados
{
public:
    cTDeclarados();

    TESMARN_CAMPO(TDeclarados, codope, codope)
    TESMARN_CAMPO(TDeclarados, coddeclar, coddeclar)
    TESMARN_CAMPO(TDeclarados, provo, provo)
    TESMARN_CAMPO(TDeclarados, paiso, paiso)
    TESMARN_CAMPO(TDeclarados, nifo, nifo)
    TESMARN_CAMPO(TDeclarados, razon, razon)
    TESMARN_CAMPO(TDeclarados, claveopo, claveopo)
    TESMARN_CAMPO(TDeclarados, importe, importe)
    TESMARN_CAMPO(TDeclarados, impopeT1, impopeT1)
    TESMARN_CAMPO(TDeclarados, impopeT2, impopeT2)
    TESMARN_CAMPO(TDeclarados, impopeT3, impopeT3)
    TESMARN_CAMPO(TDeclarados, impopeT4, impopeT4)
    TESMARN_CAMPO(TDeclarados, impmet, impmet)
    TESMARN_CAMPO(TDeclarados, impinm, impinm)
    TESMARN_CAMPO(TDeclarados, impanudevopecaj, impanudevopecaj)
    TESMARN_CAMPO(TDeclarados, impmobT1, impmobT1)
    TESMARN_CAMPO(TDeclarados, impmobT2, impmobT2)
    TESMARN_CAMPO(TDeclarados, impmobT3, impmobT3)
    TESMARN_CAMPO(TDeclarados, impmobT4, impmobT4)
    TESMARN_CAMPO(TDeclarados, ejerimp, ejerimpmet)
    TESMARN_CAMPO(TDeclarados, claverep, claverep)
    TESMARN_CAMPO(TDeclarados, opeseg, opeseg)
    TESMARN_CAMPO(TDeclarados, opearr, opearr)
    TESMARN_CAMPO(TDeclarados, siglaspaisintra, siglaspaisintra)
    TESMARN_CAMPO(TDeclarados, nifpaisintra, nifpaisintra)
    TESMARN_CAMPO(TDeclarados, opeivacaja, opeivacaja)
    TESMARN_CAMPO(TDeclarados, opeinvsujpas, opeinvsujpas)
    TESMARN_CAMPO(TDeclarados, operegposadu, operegposadu)

    // The 28-value save form of DatosDeclarado into the fields.
    FilaTabla& Fila() { return m_fila; }

    // Deletes every party of the declaration `lngDeclaracion`.
    bool Borrar(qint32 lngDeclaracion);
    // Another party of the declaration with the same NIF (trimmed), key,
    // flags and cash year; an empty text and a blank count as equal.
    bool DeclaradosCoincidentes();
    // Inserts the row and answers its new key.
    qint32 Insertar();
    qint32 MaxDeclarado();
    // Updates the row of the key; a key that matches no row is an error.
    bool Modificar();
    automation::Variant ObtenerDeclarados();
    automation::Variant ObtenerDeclaradosOpe();
    // The rows of ObtenerDeclaradosOpe in parts: at most `cuantos` whose key
    // follows `desde` (Null when none is left); `desde` comes back as the key
    // of the last one.
    automation::Variant ObtenerDeclaradosOpeTramo(qint32& desde, qint32 cuantos);
    qint32 ContarDeclarados();
    automation::Variant CargarDeclarado();
    bool EliminarDeclarado();
    // True when no party of the declaration carries a value in a field of 2014.
    bool SeImportanTodos(qint32 lngDeclaracion);
    // Copies the parties of `origen` into `nueva`, converting each row from
    // the record generation of year S to that of year T; with
    // `pesetasAEuros` every amount is converted too.
    void DuplicarDeclarados(qint32 nueva, qint32 origen, qint32 S, qint32 T, bool pesetasAEuros);
    automation::Variant ObtenerTotalOperaciones();
    automation::Variant ObtenerTotalDeclaradosVarDtes(const automation::Variant& vBuffer, qint32 lngEjercicio);

private:
    FilaTabla m_fila;
};

} // namespace tesmarn
