#include "data/cConexionDAO.h"

#include "data/CargarBuffer.h"
#include "data/Hooks.h"

namespace tesmarn {

bool cConexionDAO::trabajoSeleccionado() const
{
    // The two selections the library writes are answered without a
    // conversion; anything else converts as a number (an empty selection is
    // no number: type mismatch).
    if (Ddname == QLatin1String("0"))
        return true;
    if (Ddname == QLatin1String("1"))
        return false;
    return automation::Variant(Ddname).toLong() == 0;
}

dao::Database& cConexionDAO::BaseDatos()
{
    return trabajoSeleccionado() ? m_mod : m_lec;
}

void cConexionDAO::CrearWorkSpace()
{
    // SQLite has no workspaces; the handle cache stands in for the engine.
    BusyCursor busy;
}

void cConexionDAO::InicializaBD(const QString& sdbname)
{
    CrearWorkSpace();
    AbrirBD(sdbname);
}

void cConexionDAO::AbrirBD(const QString& m_dbname)
{
    BusyCursor busy;
    dao::Database& slot = BaseDatos();
    slot.close();
    // The catalogue is data shipped with the program: never written.
    slot = dao::Database::open(m_dbname, trabajoSeleccionado() ? dao::OpenMode::ReadWrite : dao::OpenMode::ReadOnly);
}

void cConexionDAO::Cerrar()
{
    BaseDatos().close();
}

void cConexionDAO::execute(const QString& sql, const automation::Arguments& params, int)
{
    BusyCursor busy;
    BaseDatos().execute(sql, params);
}

dao::Recordset cConexionDAO::openRecordset(const QString& sql, const automation::Arguments& params, int)
{
    BusyCursor busy;
    return BaseDatos().openRecordset(sql, params);
}

automation::Variant cConexionDAO::CargarTabla(const QString& sql, const automation::Arguments& params,
                                              const QString& contar)
{
    BusyCursor busy;
    return tesmarn::CargarTabla(BaseDatos(), sql, params, contar);
}

cConexionDAO& Conexion()
{
    thread_local cConexionDAO connection;
    return connection;
}

} // namespace tesmarn
