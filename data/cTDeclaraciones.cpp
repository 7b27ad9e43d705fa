/*
 * Manages the yearly declarations of declarants in TDeclaraciones. The caller fills the public dat
 * fields first, and the methods take from them the key, declarant, year or currency they need.
 * DuplicarDeclaracion looks up the source row and hands over to Insertar, which checks the
 * declarant and the year before it writes; the parties and leases are copied by cTDeclarados and
 * cTArrendamientos, not from here. Deletion goes through Borrar, called directly or once per
 * declaration by BorrarTodas, and takes the dependent rows along.
 */
#include "data/cTDeclaraciones.h"

#include "data/CargarBuffer.h"
#include "data/ColumnasDeclaracion.h"
#include "data/Ejercicios.h"
#include "data/ErroresAlmacen.h"
#include "data/Fachada.h"
#include "data/cTArrendamientos.h"
#include "data/cTDeclarados.h"

namespace tesmarn {

using automation::Variant;

namespace {

// Resolved at compile time, so the list is filled by column name and follows a change in the order
// of kListaDeclaraciones.
consteval int Col(std::string_view nombre)
{
    return PosicionEn(kListaDeclaraciones, nombre);
}

// Columns of the declaration list, with the empty last column.
constexpr int kColumnasLista = int(kListaDeclaraciones.size());

} // namespace

Variant cTDeclaraciones::ObtenerDeclaraciones()
{
    return ConEtiqueta("cTDeclaraciones.ObtenerDeclaraciones ", [&] {
        // The order by year, then key, fixes the row numbers of the result. Each declaration costs
        // two more count queries: three declarations take 1 + 3 * 2 = 7 statements.
        dao::Recordset rs = Conexion().openRecordset(
            QStringLiteral("SELECT coddecla, ejercicio, moneda FROM TDeclaraciones WHERE coddecr = ?"
                           " ORDER BY ejercicio, coddecla"),
            {datTDeclaraciones_CodDecr});
        if (rs.recordCount() == 0)
            return Variant::null();
        // Columns come first, rows second. Data starts in row 1, so row 0 stays unfilled, as does
        // the last column.
        Variant lista = Variant::array(0, kColumnasLista, 0, rs.recordCount());
        int fila = 1;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++fila) {
            const qint32 clave = rs.field(0).toLong();
            lista.at(Col("coddecla"), fila) = rs.field(0);
            lista.at(Col("ejercicio"), fila) = rs.field(1);
            lista.at(Col("moneda"), fila) = rs.field(2);
            lista.at(Col("declarados"), fila) = ContarDeclarados(clave);
            lista.at(Col("arrendamientos"), fila) = ContarArrendamientos(clave);
        }
        return lista;
    });
}

qint32 cTDeclaraciones::ContarDeclarados(qint32 coddecla)
{
    return ConEtiqueta("cTDeclaraciones.ContarDeclarados ", [&] {
        return Conexion()
            .BaseDatos()
            .scalar(QStringLiteral("SELECT count(*) FROM tOperadores WHERE coddeclar = ?"), {coddecla})
            .toLong();
    });
}

qint32 cTDeclaraciones::ContarArrendamientos(qint32 coddecla)
{
    return ConEtiqueta("cTDeclaraciones.ContarArrendamientos ", [&] {
        return Conexion()
            .BaseDatos()
            .scalar(QStringLiteral("SELECT count(*) FROM TArrendamientos WHERE coddeclar = ?"), {coddecla})
            .toLong();
    });
}

qint32 cTDeclaraciones::ObtenerDeclaracion()
{
    return ConEtiqueta("cTDeclaraciones.ObtenerDeclaracion ", [&] {
        // Should an older file hold two declarations of the same year, the one with the lowest key
        // is answered.
        const Variant clave = Conexion().BaseDatos().scalar(
            QStringLiteral("SELECT coddecla FROM TDeclaraciones WHERE coddecr = ? AND ejercicio = ?"
                           " ORDER BY coddecla LIMIT 1"),
            {datTDeclaraciones_CodDecr, datTDeclaraciones_Ejercicio});
        // An empty result means that no row matched; 0 stands for that.
        return clave.isEmpty() ? 0 : clave.toLong();
    });
}

// On entry CodDecla names the source, while Ejercicio and Moneda already describe the new
// declaration. CodDecr is overwritten with the source's declarant, and CodDecla still names the
// source afterwards. Since Insertar allows one declaration per year, giving the source's own year
// ends in DeclaracionRepetida.
qint32 cTDeclaraciones::DuplicarDeclaracion()
{
    dao::Recordset origen = Conexion().openRecordset(
        QStringLiteral("SELECT coddecr, moneda FROM TDeclaraciones WHERE coddecla = ?"), {datTDeclaraciones_CodDecla});
    if (origen.recordCount() == 0)
        throw RegistroInexistente("TDeclaraciones", datTDeclaraciones_CodDecla);
    // Kept apart from datTDeclaraciones_Moneda, which holds the currency of the new row. It is set
    // before the insert, so it is filled even when Insertar throws.
    m_monedaOrigen = origen.field(1).isNull() ? QString() : origen.field(1).toString();
    datTDeclaraciones_CodDecr = origen.field(0).toLong();
    return Insertar();
}

qint32 cTDeclaraciones::Insertar()
{
    // A declaration belongs to a declarant: one pointing at none could never
    // be listed, printed or deleted with it.
    dao::Recordset declarante = Conexion().openRecordset(
        QStringLiteral("SELECT 1 FROM TDeclarante WHERE coddec = ?"), {datTDeclaraciones_CodDecr});
    if (declarante.recordCount() == 0)
        throw RegistroInexistente("TDeclarante", datTDeclaraciones_CodDecr);
    // One declaration per declarant and year; older files may lack the index
    // that keeps it, so it is checked here too.
    dao::Recordset otra = Conexion().openRecordset(
        QStringLiteral("SELECT coddecla FROM TDeclaraciones WHERE coddecr = ? AND ejercicio = ?"),
        {datTDeclaraciones_CodDecr, datTDeclaraciones_Ejercicio});
    if (otra.recordCount() > 0)
        throw DeclaracionRepetida(datTDeclaraciones_CodDecr, datTDeclaraciones_Ejercicio);
    Conexion().execute(QStringLiteral("INSERT INTO TDeclaraciones (coddecr, ejercicio, moneda) VALUES (?, ?, ?)"),
                       {datTDeclaraciones_CodDecr, datTDeclaraciones_Ejercicio, datTDeclaraciones_Moneda});
    // Has to be read straight after the INSERT on the same connection, as a further insert would
    // replace the value.
    return qint32(Conexion().BaseDatos().lastInsertId());
}

// The outer transaction spans the whole loop, and each Borrar opens its own inside it, so this
// depends on transactions that can nest.
bool cTDeclaraciones::BorrarTodas(qint32 lngDeclarante)
{
    dao::Transaction transaccion(Conexion().BaseDatos());
    dao::Recordset rs = Conexion().openRecordset(
        QStringLiteral("SELECT coddecla FROM TDeclaraciones WHERE coddecr = ?"), {lngDeclarante});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        // A separate object carries the key, so the fields of this one keep their values.
        cTDeclaraciones una;
        una.datTDeclaraciones_CodDecla = rs.field(0).toLong();
        una.Borrar();
    }
    transaccion.commit();
    return true;
}

bool cTDeclaraciones::Borrar()
{
    // The three deletions belong together: parties and leases go first, so that none is left
    // pointing at a declaration that is gone. A key without a row deletes nothing and still
    // answers true.
    dao::Transaction transaccion(Conexion().BaseDatos());
    cTDeclarados().Borrar(datTDeclaraciones_CodDecla);
    cTArrendamientos().Borrar(datTDeclaraciones_CodDecla);
    Conexion().execute(QStringLiteral("DELETE FROM TDeclaraciones WHERE coddecla = ?"), {datTDeclaraciones_CodDecla});
    transaccion.commit();
    return true;
}

qint32 cTDeclaraciones::Seleccion_MAX()
{
    // max() over an empty table gives Null, which coalesce turns into 0. The statement stays
    // readable in the public field.
    SQL_MAX = QStringLiteral("SELECT coalesce(max(coddecla), 0) FROM TDeclaraciones");
    return Conexion().BaseDatos().scalar(SQL_MAX).toLong();
}

// Looks across the declarations of all declarants, not just the one in CodDecr. The bound
// intEjerMin counts only together with blnSoloEuros; without it the value is ignored.
Variant cTDeclaraciones::MaxEjerMon(bool blnSoloEuros, qint16 intEjerMin)
{
    QString sql = QStringLiteral("SELECT DISTINCT ") + UnirColumnas(kEjercicioMoneda) + QStringLiteral(" FROM TDeclaraciones");
    automation::Arguments valores;
    if (blnSoloEuros) {
        sql += QStringLiteral(" WHERE moneda = ?");
        valores << QStringLiteral("E");
        // Any positive bound means the first euro year, whatever it says.
        if (intEjerMin > 0) {
            sql += QStringLiteral(" AND ejercicio >= ?");
            valores << qint32(PrimerEjercicioEnEuros);
        }
    }
    // Newest year first, so the one row kept is the latest; when that year occurs with several
    // currencies, the first in sort order wins.
    sql += QStringLiteral(" ORDER BY ejercicio DESC, moneda LIMIT 1");
    dao::Recordset rs = Conexion().openRecordset(sql, valores);
    return CargarBuffer(rs, FormaTabla);
}

QString cTDeclaraciones::ObtenerMonedaDcion()
{
    const Variant moneda = Conexion().BaseDatos().scalar(
        QStringLiteral("SELECT moneda FROM TDeclaraciones WHERE coddecla = ?"), {datTDeclaraciones_CodDecla});
    // Empty means no such declaration, which is an error; a stored Null means a declaration
    // without a currency and gives an empty text.
    if (moneda.isEmpty())
        throw RegistroInexistente("TDeclaraciones", datTDeclaraciones_CodDecla);
    return moneda.isNull() ? QString() : moneda.toString();
}

qint32 cTDeclaraciones::ObtenerEjercicio()
{
    const Variant ejercicio = Conexion().BaseDatos().scalar(
        QStringLiteral("SELECT ejercicio FROM TDeclaraciones WHERE coddecla = ?"), {datTDeclaraciones_CodDecla});
    if (ejercicio.isEmpty())
        throw RegistroInexistente("TDeclaraciones", datTDeclaraciones_CodDecla);
    return ejercicio.toLong();
}

} // namespace tesmarn
