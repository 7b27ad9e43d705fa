#pragma once

#include "data/RegistroPersona.h"

namespace tesmarn {

// The table TPresentador: the presenter, held as its first row.
class cTPresentador
{
public:
    cTPresentador();

    TESMARN_CAMPO_PERSONA(TPresentador, codpres, 0)
    TESMARN_CAMPO_PERSONA(TPresentador, dni_cif, 1)
    TESMARN_CAMPO_PERSONA(TPresentador, nombre, 2)
    TESMARN_CAMPO_PERSONA(TPresentador, domicilio, 4)
    TESMARN_CAMPO_PERSONA(TPresentador, via, 3)
    TESMARN_CAMPO_PERSONA(TPresentador, numero, 5)
    TESMARN_CAMPO_PERSONA(TPresentador, letra, 6)
    TESMARN_CAMPO_PERSONA(TPresentador, escalera, 7)
    TESMARN_CAMPO_PERSONA(TPresentador, piso, 8)
    TESMARN_CAMPO_PERSONA(TPresentador, mano, 9)
    TESMARN_CAMPO_PERSONA(TPresentador, cod, 10)
    TESMARN_CAMPO_PERSONA(TPresentador, municipio, 12)
    TESMARN_CAMPO_PERSONA(TPresentador, codpostal, 11)
    TESMARN_CAMPO_PERSONA(TPresentador, prefijo, 13)
    TESMARN_CAMPO_PERSONA(TPresentador, telefono, 14)
    TESMARN_CAMPO_PERSONA(TPresentador, nombrep, 15)
    TESMARN_CAMPO_PERSONA(TPresentador, prefijop, 16)
    TESMARN_CAMPO_PERSONA(TPresentador, telefonop, 17)

    FilaPersona& Fila() { return m_fila; }

    qint32 Insertar();
    bool Borrar();
    bool Modificar();
    // Reads the first row (lowest key); False, fields untouched, when the
    // table is empty.
    bool Seleccionar();
    // The key of the row whose whole NIF equals the field, without case.
    qint32 ExisteNif();

private:
    FilaPersona m_fila;
};

} // namespace tesmarn
