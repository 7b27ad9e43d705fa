/*
 * Stores and looks up declarants in the table TDeclarante. One m_fila holds the fields: insert,
 * delete and update hand straight over to it, so the caller sets the fields beforehand, with the
 * key where a row must already exist. The two lists and the highest key query the table directly
 * and leave those fields alone.
 */
#include "data/cTDeclarante.h"

#include "data/CargarBuffer.h"
#include "data/ErroresAlmacen.h"
#include "data/Fachada.h"

namespace tesmarn {


cTDeclarante::cTDeclarante()
    : m_fila(kTablaTDeclarante)
{
}

qint32 cTDeclarante::Insertar()
{
    return m_fila.Insertar();
}

bool cTDeclarante::Borrar()
{
    m_fila.Borrar();
    return true;
}

bool cTDeclarante::Modificar()
{
    m_fila.Guardar();
    return true;
}

bool cTDeclarante::Seleccionar()
{
    const qint32 clave = m_fila.Clave();
    if (clave <= 0)
        return false;
    dao::Recordset rs = Conexion().openRecordset(m_fila.SqlSeleccionar() + QStringLiteral(" WHERE coddec = ?"), {clave});
    // Tested before Cargar, so a missing row throws with the fields still as the caller set them.
    if (rs.recordCount() == 0)
        throw RegistroInexistente("TDeclarante", clave);
    m_fila.Cargar(rs);
    return true;
}

qint32 cTDeclarante::MaxDeclarante()
{
    // Over an empty table max gives NULL, which coalesce turns into 0.
    return Conexion().BaseDatos().scalar(QStringLiteral("SELECT coalesce(max(coddec), 0) FROM TDeclarante")).toLong();
}

automation::Variant cTDeclarante::ObtenerDeclarantes()
{
    return ConEtiqueta("cTDeclarante.ObtenerDeclarantes ", [&] {
        dao::Recordset rs = Conexion().openRecordset(
            QStringLiteral("SELECT ") + UnirColumnas(kListaDeclarantes)
            + QStringLiteral(" FROM TDeclarante ORDER BY dni_cifd, coddec"));
        return CargarBuffer(rs, FormaTabla);
    });
}

// Newest keys first: with keys 1 to 6 the buffer holds 6, 5, 4 and 3.
automation::Variant cTDeclarante::ObtenerUltimosDeclarantes()
{
    return ConEtiqueta("cTDeclarante.ObtenerUltimosDeclarantes ", [&] {
        dao::Recordset rs = Conexion().openRecordset(
            QStringLiteral("SELECT ") + UnirColumnas(kListaDeclarantes)
            + QStringLiteral(" FROM TDeclarante ORDER BY coddec DESC LIMIT 4"));
        return CargarBuffer(rs, FormaTabla);
    });
}

// The lowest key wins, not the closest match: for the text 12, with 123A under key 7 and 12B under
// key 9, the answer is 7.
qint32 cTDeclarante::ExisteNif()
{
    const QString nif = datTDeclarante_dni_cifd().toString();
    if (nif.isEmpty())
        return 0;
    // A literal prefix: imported NIFs may hold '%', '_' or '*'. The range
    // lets the NIF index narrow the search; substr makes the match exact.
    const automation::Variant clave = Conexion().BaseDatos().scalar(
        QStringLiteral("SELECT coddec FROM TDeclarante"
                       " WHERE dni_cifd >= ?1 AND dni_cifd < ?1 || char(1114111)"
                       " AND substr(dni_cifd, 1, length(?1)) = ?1 COLLATE NOCASE"
                       " ORDER BY coddec LIMIT 1"),
        {nif});
    return clave.isEmpty() ? 0 : clave.toLong();
}

} // namespace tesmarn
