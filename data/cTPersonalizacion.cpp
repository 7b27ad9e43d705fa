#include "data/cTPersonalizacion.h"

#include "data/cConexionDAO.h"

namespace tesmarn {

namespace {

// A file without its settings row (restored from an older release, or
// damaged) gets the fresh database's row first, so that the value written
// is kept instead of silently updating nothing.
void GuardarEnLaFila(const QString& sql, const automation::Variant& valor)
{
    dao::Transaction transaccion(Conexion().BaseDatos());
    Conexion().execute(QStringLiteral("INSERT INTO tGeneral (Idioma, ActOnline) SELECT 'C', -1"
                                      " WHERE NOT EXISTS (SELECT 1 FROM tGeneral)"));
    Conexion().execute(sql, {valor});
    transaccion.commit();
}

} // namespace

void cTPersonalizacion::GuardarActOnline()
{
    GuardarEnLaFila(QStringLiteral("UPDATE tGeneral SET ActOnline = ?"), ActOnline);
}

qint16 cTPersonalizacion::ObtenerActOnline()
{
    dao::Recordset rs = Conexion().openRecordset(QStringLiteral("SELECT ActOnline FROM tGeneral"));
    if (rs.recordCount() == 0)
        return 0;
    return automation::Variant(rs.field(0).toString().trimmed()).toInteger();
}

QString cTPersonalizacion::ObtenerIdioma()
{
    dao::Recordset rs = Conexion().openRecordset(QStringLiteral("SELECT Idioma FROM tGeneral"));
    if (rs.recordCount() == 0)
        return QStringLiteral("C");
    return rs.field(0).toString().trimmed();
}

void cTPersonalizacion::GuardarIdioma()
{
    GuardarEnLaFila(QStringLiteral("UPDATE tGeneral SET Idioma = ?"), Idioma);
}

} // namespace tesmarn
