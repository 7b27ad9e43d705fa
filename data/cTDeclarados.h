#pragma once

#include "data/FilaTabla.h"

namespace tesmarn {

// The table tOperadores: one row per declared party of a declaration.
class cTDeclarados
{
public:
    cTDeclarados();

    TESMARN_CAMPO(TDeclarados, codope, 0)
    TESMARN_CAMPO(TDeclarados, coddeclar, 1)
    TESMARN_CAMPO(TDeclarados, provo, 2)
    TESMARN_CAMPO(TDeclarados, paiso, 3)
    TESMARN_CAMPO(TDeclarados, nifo, 4)
    TESMARN_CAMPO(TDeclarados, razon, 5)
    TESMARN_CAMPO(TDeclarados, claveopo, 6)
    TESMARN_CAMPO(TDeclarados, importe, 7)
    TESMARN_CAMPO(TDeclarados, impopeT1, 13)
    TESMARN_CAMPO(TDeclarados, impopeT2, 14)
    TESMARN_CAMPO(TDeclarados, impopeT3, 15)
    TESMARN_CAMPO(TDeclarados, impopeT4, 16)
    TESMARN_CAMPO(TDeclarados, impmet, 8)
    TESMARN_CAMPO(TDeclarados, impinm, 9)
    TESMARN_CAMPO(TDeclarados, impanudevopecaj, 27)
    TESMARN_CAMPO(TDeclarados, impmobT1, 17)
    TESMARN_CAMPO(TDeclarados, impmobT2, 18)
    TESMARN_CAMPO(TDeclarados, impmobT3, 19)
    TESMARN_CAMPO(TDeclarados, impmobT4, 20)
    TESMARN_CAMPO(TDeclarados, ejerimp, 21)
    TESMARN_CAMPO(TDeclarados, claverep, 10)
    TESMARN_CAMPO(TDeclarados, opeseg, 11)
    TESMARN_CAMPO(TDeclarados, opearr, 12)
    TESMARN_CAMPO(TDeclarados, siglaspaisintra, 22)
    TESMARN_CAMPO(TDeclarados, nifpaisintra, 23)
    TESMARN_CAMPO(TDeclarados, opeivacaja, 24)
    TESMARN_CAMPO(TDeclarados, opeinvsujpas, 25)
    TESMARN_CAMPO(TDeclarados, operegposadu, 26)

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
