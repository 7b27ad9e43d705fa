/*
 * Reads, writes, totals and copies the declared parties of a declaration, one row each in
 * tOperadores. Single rows travel through m_fila, which holds the column values that the field
 * accessors expose; the lists and counts take the declaration from coddeclar, and the calls on one
 * party take its key from codope, so these are set beforehand. DuplicarDeclarados works apart from
 * those fields: it reads source rows, decides by the years S and T which ones survive and where
 * their amounts go, and inserts the results directly.
 */
#include "data/cTDeclarados.h"

#include "data/CargarBuffer.h"
#include "data/ColumnasListaCompleta.h"
#include "data/Ejercicios.h"
#include "data/ErroresAlmacen.h"
#include "data/Fachada.h"
#include "data/Importes.h"
#include "data/TablaPaises.h"
#include "platform/text/BasicStrings.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace tesmarn {

using automation::Variant;

namespace {

// The position in the table's own column order, where 0 is the key codope. It is not the position
// in a result list such as kListaCompletaDeclarado, which needs PosicionEn.
consteval int Col(std::string_view nombre)
{
    return kTablaTDeclarados.Posicion(nombre);
}

// The result tables of the members, in the column orders their callers read
// (the shared column lists).
const QString kCargar =
    QStringLiteral("SELECT ") + UnirColumnas(kCargaDeclarado) + QStringLiteral(" FROM tOperadores WHERE codope = ?");
const QString kListaCorta = QStringLiteral("SELECT ") + UnirColumnas(kListaDeclarados)
                            + QStringLiteral(" FROM tOperadores WHERE coddeclar = ? ORDER BY codope");
const QString kListaCompleta = QStringLiteral("SELECT ") + UnirColumnas(kListaCompletaDeclarado)
                               + QStringLiteral(" FROM tOperadores WHERE coddeclar = ? ORDER BY codope");
// Continues after a key instead of skipping a number of rows, so deleting rows already read
// doesn't shift the next part.
const QString kTramoListaCompleta = QStringLiteral("SELECT ") + UnirColumnas(kListaCompletaDeclarado)
                                    + QStringLiteral(" FROM tOperadores WHERE coddeclar = ? AND codope > ?"
                                                     " ORDER BY codope LIMIT ?");
// Goes to CargarTabla together with either list, so its parameter and condition must stay the same
// as theirs.
const QString kContar = QStringLiteral("SELECT count(*) FROM tOperadores WHERE coddeclar = ?");

// The NIF range lets the index on (coddeclar, nifo, claveopo) find the
// candidates; a stored NIF with leading blanks sorts among the blanks.
const QString kCoincidentes = QStringLiteral(
    "SELECT codope FROM tOperadores"
    " WHERE coddeclar = ?1"
    " AND ((nifo >= ?2 AND nifo < ?3) OR (nifo >= ' ' AND nifo < '!'))"
    " AND trim(nifo) = ?4"
    " AND claveopo = ?5"
    " AND trim(opearr) = trim(?6) AND trim(opeseg) = trim(?7) AND trim(claverep) = trim(?8)"
    " AND ejerimpmet = ?9 AND codope <> ?10"
    " AND trim(opeivacaja) = trim(?11) AND trim(opeinvsujpas) = trim(?12) AND trim(operegposadu) = trim(?13)"
    " LIMIT 1");

// EXISTS answers 1 or 0 and can stop at the first party that has one of these values.
const QString kConValores2014 = QStringLiteral(
    "SELECT EXISTS (SELECT 1 FROM tOperadores WHERE coddeclar = ?"
    " AND (trim(coalesce(opeivacaja, '')) <> '' OR trim(coalesce(siglaspaisintra, '')) <> ''"
    " OR trim(coalesce(opeinvsujpas, '')) <> '' OR trim(coalesce(operegposadu, '')) <> ''"
    " OR coalesce(impanudevopecaj, 0) > 0))");

// The country code of a copied party, by the direction of the copy.
QString PaisCopiado(const QString& paiso, qint32 S, qint32 T)
{
    // An empty code must leave here, since back() below needs at least one character.
    if (paiso.isEmpty())
        return paiso;
    // The last character alone tells which form the code is in.
    const QChar ultimo = paiso.back();
    // Equal years count as a forward copy.
    const bool haciaAtras = S > T;
    // Going back to a year with numeric codes, a code in letters is converted and one already
    // numeric is kept.
    if (haciaAtras && PaisesNumericos(T) && !TieneCamposIntracomunitarios(S))
        return EnFormaLetras(ultimo) ? ConvertirCodigoPais(paiso, 1) : paiso;
    // Going forward into a year with numeric codes, the source's code is taken as it stands.
    if (!haciaAtras && PaisesNumericos(T))
        return paiso;
    // A numeric code that gets this far is turned into letters; one in letters passes unchanged.
    return EnFormaNumerica(ultimo) ? ConvertirCodigoPais(paiso, 0) : paiso;
}

// The totals by operation key; SQL selects the columns of kTotalesClave.
Variant Totales(const QString& sql, const automation::Arguments& valores)
{
    dao::Recordset rs = Conexion().openRecordset(sql, valores);
    return CargarBuffer(rs, FormaTabla);
}

} // namespace

cTDeclarados::cTDeclarados()
    : m_fila(kTablaTDeclarados)
{
}

bool cTDeclarados::Borrar(qint32 lngDeclaracion)
{
    Conexion().execute(QStringLiteral("DELETE FROM tOperadores WHERE coddeclar = ?"), {lngDeclaracion});
    return true;
}

// The SQL narrows the rows by a range on nifo, then compares the trimmed values exactly. The row
// with this object's own codope is left out, so a stored party doesn't count as its own double.
bool cTDeclarados::DeclaradosCoincidentes()
{
    const QString nif = text::Trim(datTDeclarados_nifo().toString());
    // An empty NIF sorts first: every stored blank or empty NIF lies below "!".
    const QString desde = nif.isEmpty() ? QString() : nif;
    // The two surrogates form U+10FFFF, the highest code point, so the range takes in whatever
    // starts with the NIF. For "A1" it finds "A1" and "A1 " with a trailing blank, but also "A1X",
    // which the trim(nifo) comparison then drops.
    const QString hasta = nif.isEmpty() ? QStringLiteral("!") : nif + QChar(0xDBFF) + QChar(0xDFFF);
    const Variant encontrado = Conexion().BaseDatos().scalar(
        kCoincidentes, {datTDeclarados_coddeclar(), desde, hasta, nif, datTDeclarados_claveopo(),
                        datTDeclarados_opearr(), datTDeclarados_opeseg(), datTDeclarados_claverep(),
                        datTDeclarados_ejerimp(), datTDeclarados_codope(), datTDeclarados_opeivacaja(),
                        datTDeclarados_opeinvsujpas(), datTDeclarados_operegposadu()});
    // The scalar is empty only when no row matched.
    return !encontrado.isEmpty();
}

qint32 cTDeclarados::Insertar()
{
    return m_fila.Insertar();
}

// The highest key of the whole table, not of one declaration; 0 when the table is empty.
qint32 cTDeclarados::MaxDeclarado()
{
    return Conexion().BaseDatos().scalar(QStringLiteral("SELECT coalesce(max(codope), 0) FROM tOperadores")).toLong();
}

// A failed save arrives as an error from Guardar, so true is the only answer.
bool cTDeclarados::Modificar()
{
    m_fila.Guardar();
    return true;
}

Variant cTDeclarados::ObtenerDeclarados()
{
    return ConEtiqueta("cTDeclarados.ObtenerDeclarados ", [&] {
        return Conexion().CargarTabla(kListaCorta, {datTDeclarados_coddeclar()}, kContar);
    });
}

Variant cTDeclarados::ObtenerDeclaradosOpe()
{
    return ConEtiqueta("cTDeclarados.ObtenerDeclaradosOpe ", [&] {
        return Conexion().CargarTabla(kListaCompleta, {datTDeclarados_coddeclar()}, kContar);
    });
}

// Call it with 0 first and pass `desde` back unchanged. With keys 3, 5, 9 and 12 and `cuantos` 2,
// the first call reads 3 and 5 and leaves 5, the second reads 9 and 12 and leaves 12, and the
// third returns Null.
Variant cTDeclarados::ObtenerDeclaradosOpeTramo(qint32& desde, qint32 cuantos)
{
    return ConEtiqueta("cTDeclarados.ObtenerDeclaradosOpeTramo ", [&] {
        // A count below 1 is raised to 1: LIMIT 0 would look like the end of the list, and SQLite
        // takes a negative LIMIT as no limit.
        dao::Recordset rs =
            Conexion().openRecordset(kTramoListaCompleta, {datTDeclarados_coddeclar(), desde, std::max<qint32>(cuantos, 1)});
        Variant tramo = CargarBuffer(rs, FormaTabla);
        // Rows are the second dimension, so its upper bound is the last party read. Without rows
        // `desde` keeps its value.
        if (tramo.isArray())
            desde = tramo.at(PosicionEn(kListaCompletaDeclarado, "codope"), tramo.ubound(2)).toLong();
        return tramo;
    });
}

qint32 cTDeclarados::ContarDeclarados()
{
    return Conexion().BaseDatos().scalar(kContar, {datTDeclarados_coddeclar()}).toLong();
}

Variant cTDeclarados::CargarDeclarado()
{
    return ConEtiqueta("cTDeclarados.CargarDeclarado ", [&] {
        dao::Recordset rs = Conexion().openRecordset(kCargar, {datTDeclarados_codope()});
        return CargarBuffer(rs, FormaUnaFila);
    });
}

// A key that matches no row deletes nothing and still answers true.
bool cTDeclarados::EliminarDeclarado()
{
    Conexion().execute(QStringLiteral("DELETE FROM tOperadores WHERE codope = ?"), {datTDeclarados_codope()});
    return true;
}

// The query asks the opposite question, so 0 means true. A declaration without parties gives true
// as well.
bool cTDeclarados::SeImportanTodos(qint32 lngDeclaracion)
{
    return Conexion().BaseDatos().scalar(kConValores2014, {lngDeclaracion}).toLong() == 0;
}

// The declaration `nueva` must already exist. Rows are inserted in the key order of the source,
// and some are left out when copying to an earlier year. No transaction is opened here, so a
// caller who wants the copy whole or not at all must hold one.
void cTDeclarados::DuplicarDeclarados(qint32 nueva, qint32 origen, qint32 S, qint32 T, bool pesetasAEuros)
{
    dao::Recordset rs =
        Conexion().openRecordset(m_fila.SqlSeleccionar() + QStringLiteral(" WHERE coddeclar = ? ORDER BY codope"), {origen});
    const QString insertar = m_fila.SqlInsertar();
    const bool haciaAtras = S > T;
    // A missing amount or year counts as 0, a missing text as empty.
    auto numero = [&](int columna) { return rs.field(columna).isNull() ? 0.0 : rs.field(columna).toDouble(); };
    // For amounts that get stored. Tests on the sign use numero, as they need no conversion.
    auto importe = [&](int columna) {
        const double valor = numero(columna);
        return pesetasAEuros ? PesetasAEuros(valor) : valor;
    };
    auto texto = [&](int columna) {
        return rs.field(columna).isNull() ? QString() : text::Trim(rs.field(columna).toString());
    };
    // Entry q names the column that receives trabajo[q]. The branches below use fixed indexes, 0
    // impmet, 1 impinm, 5 impopeT4 and 9 impmobT4, so the order here must not change on its own.
    constexpr std::array<int, 10> kTrabajo = {Col("impmet"),   Col("impinm"),   Col("impopeT1"), Col("impopeT2"),
                                              Col("impopeT3"), Col("impopeT4"), Col("impmobT1"), Col("impmobT2"),
                                              Col("impmobT3"), Col("impmobT4")};
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const double anual = numero(Col("importe"));
        const QString clave = texto(Col("claveopo"));
        // True when the party uses a field that years before the intracommunity ones can't hold;
        // it decides below whether the row can go back to such a year.
        const bool con2014 = !texto(Col("siglaspaisintra")).isEmpty() || !texto(Col("nifpaisintra")).isEmpty()
                             || !texto(Col("opeivacaja")).isEmpty() || !texto(Col("opeinvsujpas")).isEmpty()
                             || !texto(Col("operegposadu")).isEmpty() || numero(Col("impanudevopecaj")) > 0;

        // impmet, impinm, impopeT1..4, impmobT1..4 of the new row, in that order.
        std::array<double, 10> trabajo{};
        // Stays 0 unless copiarTodo runs, as do the amounts that no branch sets.
        qint32 ejerimp = 0;
        auto copiarTodo = [&] {
            for (std::size_t q = 0; q < trabajo.size(); ++q)
                trabajo[q] = importe(kTrabajo[q]);
            const Variant& ejercicio = rs.field(Col("ejerimpmet"));
            ejerimp = ejercicio.isNull() ? 0 : ejercicio.toLong();
        };
        if (!haciaAtras) {
            if (!TieneImporteInmuebles(S) && TieneTrimestres(T)) {
                // The source year has no quarterly figures to offer, so the annual amount goes
                // whole into the fourth quarter: 4000 gives impopeT4 = 4000 and 0 in the other
                // three.
                trabajo[5] = importe(Col("importe"));
            } else if (TieneImporteInmuebles(S) && TieneTrimestres(T) && !TieneCamposIntracomunitarios(T)) {
                // The property amount is kept and also placed in its own fourth quarter. An
                // importe of 4000 with an impinm of 1000 gives impinm 1000, impopeT4 4000 and
                // impmobT4 1000.
                trabajo[1] = importe(Col("impinm"));
                trabajo[5] = importe(Col("importe"));
                trabajo[9] = importe(Col("impinm"));
            } else if (TieneTrimestres(S) && TieneCamposIntracomunitarios(T)) {
                copiarTodo();
            }
        } else {
            // The target year doesn't know the keys F and G, so such parties are left out rather
            // than stored under a key it lacks; negative annual amounts go the same way.
            if (!TieneClavesFG(T) && !TieneCamposIntracomunitarios(S) && (clave == QLatin1String("F") || clave == QLatin1String("G") || anual < 0))
                continue;
            // A party with values in the newer fields would lose them in this year, so the whole
            // row is skipped.
            if (TieneCamposIntracomunitarios(S) && TieneTrimestres(T) && !TieneCamposIntracomunitarios(T) && con2014)
                continue;
            // Without quarters in the target year only impmet and impinm are carried over, next to
            // the annual importe set further down; the quarterly split and the cash year are
            // dropped. Parties with a negative annual amount are skipped.
            if (!TieneTrimestres(T)) {
                if (anual < 0)
                    continue;
                trabajo[0] = importe(Col("impmet"));
                trabajo[1] = importe(Col("impinm"));
            } else {
                copiarTodo();
            }
        }

        // Indexed by table position, as Col gives it. The slot of the key stays empty.
        std::array<Variant, kTablaTDeclarados.Cuenta> valores;
        // These are copied as stored, a Null included, unlike the trimmed texts further down.
        for (const int columna : {Col("provo"), Col("nifo"), Col("razon"), Col("claveopo"), Col("claverep"),
                                  Col("opeseg"), Col("opearr")})
            valores[std::size_t(columna)] = rs.field(columna);
        valores[Col("coddeclar")] = nueva;
        const Variant& paiso = rs.field(Col("paiso"));
        // A missing country becomes an empty text, which PaisCopiado hands back unchanged.
        valores[Col("paiso")] = PaisCopiado(paiso.isNull() ? QString() : paiso.toString(), S, T);
        valores[Col("importe")] = importe(Col("importe"));
        for (std::size_t q = 0; q < trabajo.size(); ++q)
            valores[std::size_t(kTrabajo[q])] = trabajo[q];
        valores[Col("ejerimpmet")] = ejerimp;
        // Trimmed, and a missing text becomes empty, so a Null in the source is not carried into
        // the copy.
        for (const int columna : {Col("siglaspaisintra"), Col("nifpaisintra"), Col("opeivacaja"), Col("opeinvsujpas"),
                                  Col("operegposadu")})
            valores[std::size_t(columna)] = texto(columna);
        valores[Col("impanudevopecaj")] = importe(Col("impanudevopecaj"));
        // Starts at position 1 to leave out the key; the rest must keep the table's column order,
        // which the insert statement expects.
        Conexion().execute(insertar, automation::Arguments(valores.begin() + 1, valores.end()));
    }
}

Variant cTDeclarados::ObtenerTotalOperaciones()
{
    return Totales(QStringLiteral("SELECT claveopo, sum(importe), count(codope) FROM tOperadores"
                                  " WHERE coddeclar = ? GROUP BY claveopo ORDER BY claveopo"),
                   {datTDeclarados_coddeclar()});
}

// Adds up one year across several declarants, with one result row per operation key. The keys go
// through TDeclarante, so one without a declarant there adds nothing.
Variant cTDeclarados::ObtenerTotalDeclaradosVarDtes(const Variant& vBuffer, qint32 lngEjercicio)
{
    // The keys travel as one bound list; a key given twice counts once.
    QStringList claves;
    // The upper bound is inclusive and the first key sits at index 0. Keys 4, 7 and 4 become the
    // text [4,7,4], which json_each unfolds into rows, so one parameter serves however many keys
    // are given.
    for (int i = 0; i <= vBuffer.ubound(); ++i)
        claves << QString::number(vBuffer.at(i).toLong());
    // An empty selection is refused instead of being answered with an empty table.
    if (claves.isEmpty())
        throw ArgumentoNoValido(QStringLiteral("ObtenerTotalDeclaradosVarDtes needs at least one declarant key."));
    return Totales(QStringLiteral("SELECT o.claveopo, sum(o.importe), count(o.codope)"
                                  " FROM TDeclaraciones d JOIN tOperadores o ON o.coddeclar = d.coddecla"
                                  " WHERE d.ejercicio = ?1 AND d.coddecr IN"
                                  " (SELECT t.coddec FROM TDeclarante t WHERE t.coddec IN"
                                  " (SELECT value FROM json_each(?2)))"
                                  " GROUP BY o.claveopo ORDER BY o.claveopo"),
                   {lngEjercicio, QStringLiteral("[") + claves.join(QLatin1Char(',')) + QStringLiteral("]")});
}

} // namespace tesmarn
