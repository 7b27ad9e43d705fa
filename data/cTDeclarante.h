#pragma once

#include "data/RegistroPersona.h"

namespace tesmarn {

// The table TDeclarante: one row per declarant.
class cTDeclarante
{
public:
    cTDeclarante();

    TESMARN_CAMPO_PERSONA(TDeclarante, coddec, 0)
    TESMARN_CAMPO_PERSONA(TDeclarante, dni_cifd, 1)
    TESMARN_CAMPO_PERSONA(TDeclarante, nombred, 2)
    TESMARN_CAMPO_PERSONA(TDeclarante, domiciliod, 4)
    TESMARN_CAMPO_PERSONA(TDeclarante, viad, 3)
    TESMARN_CAMPO_PERSONA(TDeclarante, numerod, 5)
    TESMARN_CAMPO_PERSONA(TDeclarante, letrad, 6)
    TESMARN_CAMPO_PERSONA(TDeclarante, escalerad, 7)
    TESMARN_CAMPO_PERSONA(TDeclarante, pisod, 8)
    TESMARN_CAMPO_PERSONA(TDeclarante, manod, 9)
    TESMARN_CAMPO_PERSONA(TDeclarante, cod, 10)
    TESMARN_CAMPO_PERSONA(TDeclarante, municipiod, 12)
    TESMARN_CAMPO_PERSONA(TDeclarante, codpostald, 11)
    TESMARN_CAMPO_PERSONA(TDeclarante, prefijod, 13)
    TESMARN_CAMPO_PERSONA(TDeclarante, telefonod, 14)
    TESMARN_CAMPO_PERSONA(TDeclarante, nombrepd, 15)
    TESMARN_CAMPO_PERSONA(TDeclarante, prefijopd, 16)
    TESMARN_CAMPO_PERSONA(TDeclarante, telefonopd, 17)

    // The whole row as the record DatosDeclarante, and back.
    FilaPersona& Fila() { return m_fila; }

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
    FilaPersona m_fila;
};

} // namespace tesmarn
