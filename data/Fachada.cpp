#include "data/Fachada.h"

namespace tesmarn {

Peticion::Peticion(BD bd, const QString& path)
    : m_conexion(Conexion())
{
    m_conexion.mdb(bd);
    m_conexion.InicializaBD(path);
}

void Peticion::Cerrar()
{
    m_conexion.Cerrar();
}

} // namespace tesmarn
