#include "data/cTPresentador.h"

#include "data/cConexionDAO.h"

namespace tesmarn {

namespace {

// The columns by record slot.
const DefinicionPersona kColumnas = DefinirPersona({
    "codpres", "dni_cif", "nombre", "via", "domicilio", "numero", "letra", "escalera", "piso", "mano", "cod",
    "codpostal", "municipio", "prefijo", "telefono", "nombrep", "prefijop", "telefonop",
});

} // namespace

cTPresentador::cTPresentador()
    : m_fila(kColumnas, "TPresentador")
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
    GuardarPersona(m_fila);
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
    const QString nif = m_fila.Leer(1).toString();
    if (nif.isEmpty())
        return 0;
    const automation::Variant clave = Conexion().BaseDatos().scalar(
        QStringLiteral("SELECT codpres FROM TPresentador WHERE dni_cif = ? ORDER BY codpres LIMIT 1"), {nif});
    return clave.isEmpty() ? 0 : clave.toLong();
}

} // namespace tesmarn
