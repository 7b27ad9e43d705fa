#include "data/cTPresentador.h"

#include "data/cConexionDAO.h"

namespace tesmarn {


cTPresentador::cTPresentador()
    : m_fila(kTablaTPresentador)
{
}

qint32 cTPresentador::Insertar()
{
    return m_fila.Insertar();
}

bool cTPresentador::Borrar()
{
    m_fila.Borrar();
    return true;
}

bool cTPresentador::Modificar()
{
    m_fila.Guardar();
    return true;
}

bool cTPresentador::Seleccionar()
{
    dao::Recordset rs = Conexion().openRecordset(m_fila.SqlSeleccionar() + QStringLiteral(" ORDER BY codpres LIMIT 1"));
    if (rs.recordCount() == 0)
        return false;
    m_fila.Cargar(rs);
    return true;
}

qint32 cTPresentador::ExisteNif()
{
    const QString nif = datTPresentador_dni_cif().toString();
    if (nif.isEmpty())
        return 0;
    const automation::Variant clave = Conexion().BaseDatos().scalar(
        QStringLiteral("SELECT codpres FROM TPresentador WHERE dni_cif = ? ORDER BY codpres LIMIT 1"), {nif});
    return clave.isEmpty() ? 0 : clave.toLong();
}

} // namespace tesmarn
