#pragma once

#include "data/ColumnasPersona.h"
#include "data/FilaTabla.h"

namespace tesmarn {

// The table TDeclarante: one row per declarant.
class cTDeclarante
{
public:
    cTDeclarante();

    TESMARN_CAMPO(TDeclarante, coddec, coddec)
    TESMARN_CAMPO(TDeclarante, dni_cifd, dni_cifd)
    TESMARN_CAMPO(TDeclarante, nombred, nombred)
    TESMARN_CAMPO(TDeclarante, domiciliod, domiciliod)
    TESMARN_CAMPO(TDeclarante, viad, viad)
    TESMARN_CAMPO(TDeclarante, numerod, numerod)
    TESMARN_CAMPO(TDeclarante, letrad, letrad)
    TESMARN_CAMPO(TDeclarante, escalerad, escalerad)
    TESMARN_CAMPO(TDeclarante, pisod, pisod)
    TESMARN_CAMPO(TDeclarante, manod, manod)
    TESMARN_CAMPO(TDeclarante, cod, cod)
    TESMARN_CAMPO(TDeclarante, municipiod, municipiod)
    TESMARN_CAMPO(TDeclarante, codpostald, codpostald)
    TESMARN_CAMPO(TDeclarante, prefijod, prefijod)
    TESMARN_CAMPO(TDeclarante, telefonod, telefonod)
    TESMARN_CAMPO(TDeclarante, nombrepd, nombrepd)
    TESMARN_CAMPO(TDeclarante, prefijopd, prefijopd)
    TESMARN_CAMPO(TDeclarante, telefonopd, telefonopd)

    // The whole row as the record DatosDeclarante, and back.
    FilaTabla& Fila() { return m_fila; }

    // Inserts the row and answers its new key.
    qint32 Insertar();
    bool Borrar();
    // Updates the row of the key; a key that matches no row is an error.
    bool Modificar();
    // Reads the row of the key; False for a key below 1, an error for a key
    // that matches no row.
    bool Seleccionar();
    qint32 MaxDeclarante();
    automation::Variant ObtenerDeclarantes();
    automation::Variant ObtenerUltimosDeclarantes();
    // The key of a declarant whose NIF begins with the field's text, taken
    // literally; 0 when none or when the field is empty.
    qint32 ExisteNif();

private:
    FilaTabla m_fila;
};

} // namespace tesmarn
