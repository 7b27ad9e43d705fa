#pragma once

#include "data/ColumnasPersona.h"
#include "data/FilaTabla.h"

namespace tesmarn {

// The table TPresentador: the presenter, held as its first row. A working
// file saved by two copies of the program at once may hold a second row; the
// first is the one shown, saved to and filed, as it always was.
class cTPresentador
{
public:
    cTPresentador();

    TESMARN_CAMPO(TPresentador, codpres, codpres)
    TESMARN_CAMPO(TPresentador, dni_cif, dni_cif)
    TESMARN_CAMPO(TPresentador, nombre, nombre)
    TESMARN_CAMPO(TPresentador, domicilio, domicilio)
    TESMARN_CAMPO(TPresentador, via, via)
    TESMARN_CAMPO(TPresentador, numero, numero)
    TESMARN_CAMPO(TPresentador, letra, letra)
    TESMARN_CAMPO(TPresentador, escalera, escalera)
    TESMARN_CAMPO(TPresentador, piso, piso)
    TESMARN_CAMPO(TPresentador, mano, mano)
    TESMARN_CAMPO(TPresentador, cod, cod)
    TESMARN_CAMPO(TPresentador, municipio, municipio)
    TESMARN_CAMPO(TPresentador, codpostal, codpostal)
    TESMARN_CAMPO(TPresentador, prefijo, prefijo)
    TESMARN_CAMPO(TPresentador, telefono, telefono)
    TESMARN_CAMPO(TPresentador, nombrep, nombrep)
    TESMARN_CAMPO(TPresentador, prefijop, prefijop)
    TESMARN_CAMPO(TPresentador, telefonop, telefonop)

    FilaTabla& Fila() { return m_fila; }

    qint32 Insertar();
    bool Borrar();
    bool Modificar();
    // Reads the first row (lowest key); False, fields untouched, when the
    // table is empty.
    bool Seleccionar();
    // Stores the fields. There is one presenter: a key of 0 saves over the
    // stored one, if any, rather than adding a second. With `leido`, what
    // the caller read (FilaTabla::GuardarLeido), a presenter stored or
    // changed by another copy since is not saved over (RegistroCambiado).
    qint32 Guardar(automation::Variant* leido);
    // The key of the row whose whole NIF equals the field, without case.
    qint32 ExisteNif();

private:
    FilaTabla m_fila;
};

} // namespace tesmarn
