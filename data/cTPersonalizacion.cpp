#include "data/cTPersonalizacion.h"

#include "data/cConexionDAO.h"

namespace tesmarn {

void cTPersonalizacion::GuardarActOnline()
{
    Conexion().execute(QStringLiteral("UPDATE tGeneral SET ActOnline = ?"), {ActOnline});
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
    Conexion().execute(QStringLiteral("UPDATE tGeneral SET Idioma = ?"), {Idioma});
}

} // namespace tesmarn
