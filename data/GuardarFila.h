#pragma once

#include "data/ErroresAlmacen.h"
#include "data/cConexionDAO.h"

namespace tesmarn {

// The save of one row, for FilaTabla and FilaPersona alike: a key of 0
// inserts and answers the new row's key; a key above 0 updates that row and
// fails when there is none; a negative key is refused.
template <class Fila>
qint32 GuardarFila(Fila& fila)
{
    const qint32 clave = fila.Clave();
    if (clave == 0)
        return fila.Insertar();
    if (clave > 0) {
        cConexionDAO& conexion = Conexion();
        automation::Arguments valores = fila.ValoresSinClave();
        valores << clave;
        conexion.execute(fila.SqlModificar(), valores);
        if (conexion.BaseDatos().changes() > 0)
            return clave;
    }
    throw RegistroInexistente(fila.Tabla(), clave);
}

} // namespace tesmarn
