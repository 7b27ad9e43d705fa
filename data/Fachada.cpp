#include "data/Fachada.h"

namespace tesmarn {

Peticion::Peticion(BD bd, const QString& path)
    : m_conexion(Conexion())
    , m_bd(bd)
{
    m_conexion.mdb(bd);
    m_conexion.InicializaBD(path);
}

void Peticion::Cerrar()
{
    // The work may have asked the other database meanwhile.
    m_conexion.mdb(m_bd);
    m_conexion.Cerrar();
}

} // namespace tesmarn
