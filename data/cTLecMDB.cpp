/*
 * Turns codes into display texts from the catalogue database. The caller sets the language and the
 * code field its lookup uses, then calls the method. Each description method passes a Spanish and
 * a Basque query to descripcion, which picks one and keeps its answer. The two readers of tgeneral
 * query afresh at every call.
 */
#include "data/cTLecMDB.h"

#include "data/cConexionDAO.h"

namespace tesmarn {

using automation::Variant;

namespace {

// One description lookup: the column of the language from the table where the
// code matches, upper-cased; the empty text when no row matches. The
// catalogue is read-only: each answer is read once and then kept.
QString descripcion(const char* spanishSql, const char* basqueSql, qint32 idioma, const Variant& code)
{
    // Only 0 selects Spanish; 1, 2 or a negative value all give Basque.
    const char* sql = idioma == 0 ? spanishSql : basqueSql;
    // The SQL text stands for both table and language in the key. The type number keeps the number
    // 5 apart from the text 5, and the 0x1F separators stop neighbouring parts from running
    // together.
    const QString clave = QString::fromLatin1(sql) + QChar(0x1F) + QString::number(int(code.type())) + QChar(0x1F)
                          + code.toString();
    return Conexion().BaseDatos().rememberedText(clave, [&] {
        dao::Recordset rs = Conexion().openRecordset(QString::fromLatin1(sql), {code});
        if (rs.recordCount() == 0)
            return QString();
        return rs.field(0).toString().toUpper();
    });
}

} // namespace

QString cTLecMDB::ObtenerDescriVia()
{
    return descripcion("SELECT CAS FROM TSIGLASVIA WHERE codigo = ?", "SELECT EUS FROM TSIGLASVIA WHERE codigo = ?",
                       datTIdioma, datTViaCod);
}

QString cTLecMDB::ObtenerNombreProvincia()
{
    return descripcion("SELECT PRO_CAS FROM TPROVINCIAS WHERE PRO_ID = ?",
                       "SELECT PRO_EUS FROM TPROVINCIAS WHERE PRO_ID = ?", datTIdioma, datTProvCod);
}

QString cTLecMDB::ObtenerDesClave()
{
    return descripcion("SELECT descripcionc FROM TOperaciones WHERE codigo = ?",
                       "SELECT descripcione FROM TOperaciones WHERE codigo = ?", datTIdioma, datTClaveCod);
}

QString cTLecMDB::ObtenerDesPais()
{
    return descripcion("SELECT PAISCAS FROM TPaises WHERE codigo = ?", "SELECT PAISEUS FROM TPaises WHERE codigo = ?",
                       datTIdioma, Variant(datTPaisCod));
}

QString cTLecMDB::ObtenerNombrePaisIntra()
{
    return descripcion("SELECT PAIS FROM TSiglasPais WHERE SIGLASPAIS = ?",
                       "SELECT paiseus FROM TSiglasPais WHERE SIGLASPAIS = ?", datTIdioma, datTPaisIntra);
}

QString cTLecMDB::RecogerRutaURL(quint8 btRegistro)
{
    dao::Recordset rs = Conexion().openRecordset(QStringLiteral("SELECT * FROM tgeneral"));
    // The value 1 stays on the first row; any other, 0 or 3 included, moves on just one row, to
    // the second.
    if (btRegistro != 1)
        rs.moveNext();
    // With SELECT * this is the first column in the table's own order, so that order matters here.
    return rs.field(0).toString();
}

QString cTLecMDB::URLAct()
{
    dao::Recordset rs = Conexion().openRecordset(QStringLiteral("SELECT URLAct FROM tgeneral"));
    if (rs.recordCount() == 0)
        return QString();
    return rs.field(0).toString();
}

} // namespace tesmarn
