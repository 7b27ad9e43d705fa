/*
 * Runs two read-only queries on the declarations of one year and currency: one returns declarants
 * as a table, the other counts the lines of chosen declarants. Both methods go through Conexion()
 * and do their work inside ConEtiqueta, which receives the method's own name. The key list of the
 * count passes through clavesComoJson first, so a malformed list throws before any statement runs.
 */
#include "engine/cTImpExp.h"

#include "data/CargarBuffer.h"
#include "data/Fachada.h"

#include <QStringList>

namespace tesmarn {

using automation::Variant;

namespace {

// The two placeholders are positional: the year is bound first, then the currency.
const QString SqlDeclarantes = QStringLiteral(
    "SELECT TDeclarante.coddec, TDeclarante.dni_cifd, TDeclarante.nombred "
    "FROM TDeclarante INNER JOIN TDeclaraciones ON TDeclarante.coddec = TDeclaraciones.coddecr "
    "WHERE TDeclaraciones.ejercicio = ? AND TDeclaraciones.moneda = ? ORDER BY TDeclarante.dni_cifd");

// The keys come as one bound JSON array, so that a list of any length is one
// parameter.
const QString SqlTotalDeclarados = QStringLiteral(
    "WITH declaraciones AS (SELECT coddecla FROM TDeclaraciones "
    "  WHERE coddecr IN (SELECT value FROM json_each(?1)) AND ejercicio = ?2 AND moneda = ?3) "
    "SELECT (SELECT COUNT(*) FROM tOperadores WHERE coddeclar IN (SELECT coddecla FROM declaraciones)) "
    "     + (SELECT COUNT(*) FROM TArrendamientos WHERE coddeclar IN (SELECT coddecla FROM declaraciones))");

// "1,2,3" as the JSON array "[1,2,3]"; anything but whole numbers is refused.
QString clavesComoJson(const QString& strDtes)
{
    // A blank list gives "[]", which matches no declarant, so the total is 0. A gap within a list,
    // as in "1,,2", is refused because an empty part is not a number.
    QStringList claves;
    if (!strDtes.trimmed().isEmpty()) {
        for (const QString& parte : strDtes.split(QLatin1Char(','))) {
            bool ok = false;
            const qint64 clave = parte.trimmed().toLongLong(&ok);
            if (!ok) {
                throw automation::Error(automation::ErrorNumber::TypeMismatch, QStringLiteral("Tesmarn"),
                                        QStringLiteral("«%1» no es una clave de declarante.").arg(parte));
            }
            // Written from the parsed number, not from the text: " 007" becomes 7, since JSON
            // allows no leading zeros.
            claves << QString::number(clave);
        }
    }
    return QLatin1Char('[') + claves.join(QLatin1Char(',')) + QLatin1Char(']');
}

} // namespace

Variant cTImpExp::ObtenerDeclarantes(qint32 lngEjercicio, const QString& strMoneda)
{
    return ConEtiqueta("cTImpExp.ObtenerDeclarantes ", [&] {
        dao::Recordset rs = Conexion().openRecordset(SqlDeclarantes, {lngEjercicio, strMoneda});
        return CargarBuffer(rs, FormaTabla);
    });
}

qint32 cTImpExp::TotalDeclarados(qint32 lngEjercicio, const QString& strMoneda, const QString& strDtes)
{
    return ConEtiqueta("cTImpExp.TotalDeclarados ", [&] {
        // The list order follows ?1, ?2 and ?3 in the statement: keys, year, currency.
        const Variant total = Conexion().BaseDatos().scalar(SqlTotalDeclarados,
                                                             {clavesComoJson(strDtes), lngEjercicio, strMoneda});
        return total.toLong(); // more than 32 bits of lines is an overflow
    });
}

} // namespace tesmarn
