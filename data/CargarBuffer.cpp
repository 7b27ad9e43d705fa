/*
 * Turns query rows into Variant arrays, passing each value through PonerComillas, so the lists
 * hold text only and a null becomes an empty string. CargarBuffer walks a recordset it is given
 * and moves its cursor, while CargarTabla fills its table from a row callback. QuitarComillas is
 * the opposite text conversion.
 */
#include "data/CargarBuffer.h"

#include <algorithm>
#include <vector>

namespace tesmarn {

using automation::Variant;

namespace {
const QChar kApostrophe = QLatin1Char('\'');
const QChar kAcute = QChar(0x00B4);
} // namespace

QString QuitarComillas(const QString& text)
{
    QString result = text;
    return result.replace(kApostrophe, kAcute);
}

QString PonerComillas(const Variant& value)
{
    if (value.isNull())
        return QString();
    QString result = value.toString();
    // Not an exact inverse: an acute accent that was in the text before QuitarComillas also comes
    // back as an apostrophe.
    return result.replace(kAcute, kApostrophe);
}

Variant CargarBuffer(dao::Recordset& rs, int forma)
{
    if (rs.recordCount() < 1)
        return Variant::null();
    // A DAO recordset may count only the rows visited so far, so the last row is reached before
    // the count sizes the array.
    rs.moveLast();
    rs.moveFirst();
    const int rows = rs.recordCount();
    const int columns = rs.fieldCount();

    if (forma == FormaPrimeraColumna) {
        Variant result = Variant::array(0, rows - 1);
        for (int r = 0; r < rows; ++r, rs.moveNext())
            result.at(r) = PonerComillas(rs.field(0));
        return result;
    }
    if (forma == FormaUnaFila) {
        Variant result = Variant::array(0, columns);
        for (int c = 0; c < columns; ++c)
            result.at(c) = PonerComillas(rs.field(c));
        return result;
    }
    Variant result = Variant::array(0, columns, 0, rows);
    for (int r = 1; r <= rows; ++r, rs.moveNext()) {
        for (int c = 0; c < columns; ++c)
            result.at(c, r) = PonerComillas(rs.field(c));
    }
    return result;
}

Variant CargarTabla(dao::Database& base, const QString& sql, const automation::Arguments& params,
                    const QString& contar)
{
    // The rows counted may differ from the rows read (another copy of the
    // program writes in between, a count of other rows): the table follows
    // the rows read.
    const int previstas = contar.isEmpty() ? base.countRows(sql, params) : base.scalar(contar, params).toLong();
    Variant tabla;
    int filas = 0;
    base.forEachRow(sql, params, [&](const std::vector<Variant>& fila) {
        const int columnas = int(fila.size());
        // The column count is known only once a row arrives; the minimum of 1 gives that row a
        // place even when the count was 0.
        if (!tabla.isArray())
            tabla = Variant::array(0, columnas, 0, std::max(previstas, 1));
        ++filas;
        if (filas > tabla.ubound(2))
            tabla.insertRows(filas, 1);
        for (int c = 0; c < columnas; ++c)
            tabla.at(c, filas) = PonerComillas(fila[std::size_t(c)]);
    });
    if (filas == 0)
        return Variant::null();
    // With 5 rows expected and 3 read, this removes 2 rows starting at row 4.
    if (filas < tabla.ubound(2))
        tabla.removeRows(filas + 1, tabla.ubound(2) - filas);
    return tabla;
}

} // namespace tesmarn
