#include "data/cTPersonalizacion.h"

#include "data/cConexionDAO.h"
#include "platform/automation/AutomationError.h"

#include <optional>

namespace tesmarn {

namespace {

// The settings are the first row's: another program may have left more
// rows, which are neither read nor written.
const QString kPrimeraFila = QStringLiteral(" WHERE rowid = (SELECT min(rowid) FROM tGeneral)");

// What a file without the row starts with once its language is stored:
// Spanish and the update check not chosen yet, so that the first-run window
// asks. A value another program left that cannot be read counts as that.
const QString kIdiomaSinValor = QStringLiteral("C");
constexpr qint16 kActOnlineSinValor = -1;

// A file without its settings row (restored from an older release, or
// damaged) gets the fresh database's row first, so that the value written
// is kept instead of silently updating nothing.
void GuardarEnLaFila(const QString& sql, const automation::Variant& valor)
{
    dao::Transaction transaccion(Conexion().BaseDatos());
    Conexion().execute(QStringLiteral("INSERT INTO tGeneral (Idioma, ActOnline) SELECT 'C', -1"
                                      " WHERE NOT EXISTS (SELECT 1 FROM tGeneral)"));
    Conexion().execute(sql + kPrimeraFila, {valor});
    transaccion.commit();
}

// The first row's value of the column; nothing when the table has no row.
std::optional<automation::Variant> LeerDeLaFila(const QString& columna)
{
    dao::Recordset rs =
        Conexion().openRecordset(QStringLiteral("SELECT ") + columna + QStringLiteral(" FROM tGeneral") + kPrimeraFila);
    if (rs.recordCount() == 0)
        return std::nullopt;
    return rs.field(0);
}

} // namespace

void cTPersonalizacion::GuardarActOnline()
{
    GuardarEnLaFila(QStringLiteral("UPDATE tGeneral SET ActOnline = ?"), ActOnline);
}

qint16 cTPersonalizacion::ObtenerActOnline()
{
    const std::optional<automation::Variant> valor = LeerDeLaFila(QStringLiteral("ActOnline"));
    if (!valor)
        return 0;
    if (valor->isNull())
        return kActOnlineSinValor;
    try {
        return automation::Variant(valor->toString().trimmed()).toInteger();
    } catch (const automation::Error&) {
        // Text, or a number beyond the setting's range.
        return kActOnlineSinValor;
    }
}

QString cTPersonalizacion::ObtenerIdioma()
{
    const std::optional<automation::Variant> valor = LeerDeLaFila(QStringLiteral("Idioma"));
    if (!valor)
        return QStringLiteral("C");
    if (valor->isNull())
        return kIdiomaSinValor;
    return valor->toString().trimmed();
}

void cTPersonalizacion::GuardarIdioma()
{
    GuardarEnLaFila(QStringLiteral("UPDATE tGeneral SET Idioma = ?"), Idioma);
}

} // namespace tesmarn
