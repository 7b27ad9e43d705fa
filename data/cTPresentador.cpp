#include "data/cTPresentador.h"

#include "data/ErroresAlmacen.h"
#include "data/cConexionDAO.h"

namespace tesmarn {

namespace {

// The key of a presenter's record as read; 0 for none.
qint32 LeidaClave(const automation::Variant& leido)
{
    return leido.isArray() ? automation::Variant(leido.at(leido.lbound())).toLong() : 0;
}

} // namespace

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

qint32 cTPresentador::Guardar(automation::Variant* leido)
{
    // The look for a stored presenter and the write hold the database
    // together: two copies saving a first presenter at once store one.
    dao::Transaction transaccion(Conexion().BaseDatos());
    if (m_fila.Clave() == 0) {
        const automation::Variant primero =
            Conexion().BaseDatos().scalar(QStringLiteral("SELECT min(codpres) FROM TPresentador"));
        const qint32 guardado = primero.isEmpty() || primero.isNull() ? 0 : primero.toLong();
        if (guardado != 0) {
            // A caller that read no presenter, or another one, learns that
            // another copy has stored one since.
            if (FilaTabla::ConLectura(leido) && LeidaClave(*leido) != guardado)
                throw RegistroCambiado(m_fila.Tabla(), guardado);
            datTPresentador_codpres(guardado);
        }
    }
    const qint32 clave = m_fila.GuardarLeido(leido, [this] { return m_fila.RegistroGuardado(); });
    transaccion.commit();
    return clave;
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
