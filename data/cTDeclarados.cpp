#include "data/cTDeclarados.h"

#include "data/CargarBuffer.h"
#include "data/ErroresAlmacen.h"
#include "data/Fachada.h"
#include "data/Importes.h"
#include "data/TablaPaises.h"
#include "platform/text/BasicStrings.h"

#include <QStringList>

#include <array>

namespace tesmarn {

using automation::Variant;

namespace {

using namespace abreviaturas;

// In the order of the save record, which is also the order of the insert.
const std::array<ColumnaTabla, 28> kColumnas = {{
    {"codope", kEntero, kSin},           {"coddeclar", kEntero, kSin},       {"provo", kEntero, kSin},
    {"paiso", kTexto, kSin},             {"nifo", kTexto, kBlanco},          {"razon", kTexto, kComillas},
    {"claveopo", kTexto, kBlanco},       {"importe", kImporte, kSin},        {"impmet", kImporte, kSin},
    {"impinm", kImporte, kSin},          {"claverep", kTexto, kBlanco},      {"opeseg", kTexto, kBlanco},
    {"opearr", kTexto, kBlanco},         {"impopeT1", kImporte, kSin},       {"impopeT2", kImporte, kSin},
    {"impopeT3", kImporte, kSin},        {"impopeT4", kImporte, kSin},       {"impmobT1", kImporte, kSin},
    {"impmobT2", kImporte, kSin},        {"impmobT3", kImporte, kSin},       {"impmobT4", kImporte, kSin},
    {"ejerimpmet", kEntero, kSin},       {"siglaspaisintra", kTexto, kBlanco}, {"nifpaisintra", kTexto, kBlanco},
    {"opeivacaja", kTexto, kBlanco},     {"opeinvsujpas", kTexto, kBlanco},  {"operegposadu", kTexto, kBlanco},
    {"impanudevopecaj", kImporte, kSin},
}};

const QString kCargar = QStringLiteral(
    "SELECT coddeclar, provo, paiso, nifo, razon, claveopo, importe, impmet, impinm, claverep, opeseg, opearr,"
    " impopeT1, impopeT2, impopeT3, impopeT4, impmobT1, impmobT2, impmobT3, impmobT4, ejerimpmet,"
    " siglaspaisintra, nifpaisintra, opeivacaja, opeinvsujpas, operegposadu, impanudevopecaj"
    " FROM tOperadores WHERE codope = ?");

const QString kListaCorta =
    QStringLiteral("SELECT codope, nifo, razon, claveopo, importe FROM tOperadores WHERE coddeclar = ? ORDER BY codope");

const QString kListaCompleta = QStringLiteral(
    "SELECT codope, coddeclar, provo, paiso, nifo, razon, claveopo, importe, claverep, opeseg, opearr, impmet, impinm,"
    " impopeT1, impopeT2, impopeT3, impopeT4, impmobT1, impmobT2, impmobT3, impmobT4, ejerimpmet,"
    " siglaspaisintra, nifpaisintra, opeivacaja, opeinvsujpas, operegposadu, impanudevopecaj"
    " FROM tOperadores WHERE coddeclar = ? ORDER BY codope");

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

const QString kConValores2014 = QStringLiteral(
    "SELECT EXISTS (SELECT 1 FROM tOperadores WHERE coddeclar = ?"
    " AND (trim(coalesce(opeivacaja, '')) <> '' OR trim(coalesce(siglaspaisintra, '')) <> ''"
    " OR trim(coalesce(opeinvsujpas, '')) <> '' OR trim(coalesce(operegposadu, '')) <> ''"
    " OR coalesce(impanudevopecaj, 0) > 0))");

const QString kOrigenCopia = QStringLiteral(
    "SELECT provo, coalesce(paiso, ''), nifo, razon, claveopo, coalesce(importe, 0), coalesce(impmet, 0),"
    " coalesce(impinm, 0), claverep, opeseg, opearr,"
    " coalesce(impopeT1, 0), coalesce(impopeT2, 0), coalesce(impopeT3, 0), coalesce(impopeT4, 0),"
    " coalesce(impmobT1, 0), coalesce(impmobT2, 0), coalesce(impmobT3, 0), coalesce(impmobT4, 0),"
    " coalesce(ejerimpmet, 0), trim(coalesce(siglaspaisintra, '')), trim(coalesce(nifpaisintra, '')),"
    " trim(coalesce(opeivacaja, '')), trim(coalesce(opeinvsujpas, '')), trim(coalesce(operegposadu, '')),"
    " coalesce(impanudevopecaj, 0)"
    " FROM tOperadores WHERE coddeclar = ? ORDER BY codope");

// The country code of a copied party, by the direction of the copy.
QString PaisCopiado(const QString& paiso, qint32 S, qint32 T)
{
    if (paiso.isEmpty())
        return paiso;
    const QChar ultimo = paiso.back();
    const bool haciaAtras = S > T;
    if (haciaAtras && T < 2008 && S < 2014)
        return EnFormaLetras(ultimo) ? ConvertirCodigoPais(paiso, 1) : paiso;
    if (!haciaAtras && T < 2008)
        return paiso;
    return EnFormaNumerica(ultimo) ? ConvertirCodigoPais(paiso, 0) : paiso;
}

Variant Totales(const QString& sql, const automation::Arguments& valores)
{
    dao::Recordset rs = Conexion().openRecordset(sql, valores);
    return CargarBuffer(rs, FormaTabla);
}

} // namespace

cTDeclarados::cTDeclarados()
    : m_fila(kColumnas, "tOperadores")
{
}

bool cTDeclarados::Borrar(qint32 lngDeclaracion)
{
    Conexion().execute(QStringLiteral("DELETE FROM tOperadores WHERE coddeclar = ?"), {lngDeclaracion});
    return true;
}

bool cTDeclarados::DeclaradosCoincidentes()
{
    const QString nif = text::Trim(m_fila.Leer(4).toString());
    // An empty NIF sorts first: every stored blank or empty NIF lies below "!".
    const QString desde = nif.isEmpty() ? QString() : nif;
    const QString hasta = nif.isEmpty() ? QStringLiteral("!") : nif + QChar(0xDBFF) + QChar(0xDFFF);
    const Variant encontrado = Conexion().BaseDatos().scalar(
        kCoincidentes, {m_fila.Leer(1), desde, hasta, nif, m_fila.Leer(6), m_fila.Leer(12), m_fila.Leer(11),
                        m_fila.Leer(10), m_fila.Leer(21), m_fila.Leer(0), m_fila.Leer(24), m_fila.Leer(25),
                        m_fila.Leer(26)});
    return !encontrado.isEmpty();
}

qint32 cTDeclarados::Insertar()
{
    return m_fila.Insertar();
}

qint32 cTDeclarados::MaxDeclarado()
{
    return Conexion().BaseDatos().scalar(QStringLiteral("SELECT coalesce(max(codope), 0) FROM tOperadores")).toLong();
}

bool cTDeclarados::Modificar()
{
    m_fila.Guardar();
    return true;
}

Variant cTDeclarados::ObtenerDeclarados()
{
    return ConEtiqueta("cTDeclarados.ObtenerDeclarados ", [&] {
        dao::Recordset rs = Conexion().openRecordset(kListaCorta, {m_fila.Leer(1)});
        return CargarBuffer(rs, FormaTabla);
    });
}

Variant cTDeclarados::ObtenerDeclaradosOpe()
{
    return ConEtiqueta("cTDeclarados.ObtenerDeclaradosOpe ", [&] {
        dao::Recordset rs = Conexion().openRecordset(kListaCompleta, {m_fila.Leer(1)});
        return CargarBuffer(rs, FormaTabla);
    });
}

Variant cTDeclarados::CargarDeclarado()
{
    return ConEtiqueta("cTDeclarados.CargarDeclarado ", [&] {
        dao::Recordset rs = Conexion().openRecordset(kCargar, {m_fila.Leer(0)});
        return CargarBuffer(rs, FormaUnaFila);
    });
}

bool cTDeclarados::EliminarDeclarado()
{
    Conexion().execute(QStringLiteral("DELETE FROM tOperadores WHERE codope = ?"), {m_fila.Leer(0)});
    return true;
}

bool cTDeclarados::SeImportanTodos(qint32 lngDeclaracion)
{
    return Conexion().BaseDatos().scalar(kConValores2014, {lngDeclaracion}).toLong() == 0;
}

void cTDeclarados::DuplicarDeclarados(qint32 nueva, qint32 origen, qint32 S, qint32 T, bool pesetasAEuros)
{
    dao::Recordset rs = Conexion().openRecordset(kOrigenCopia, {origen});
    const QString insertar = m_fila.SqlInsertar();
    const bool haciaAtras = S > T;
    auto importe = [&](int columna) {
        const double valor = rs.field(columna).toDouble();
        return pesetasAEuros ? PesetasAEuros(valor) : valor;
    };
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const double anual = rs.field(5).toDouble();
        const QString clave = text::Trim(rs.field(4).isNull() ? QString() : rs.field(4).toString());
        const bool con2014 = !rs.field(20).toString().isEmpty() || !rs.field(21).toString().isEmpty()
                             || !rs.field(22).toString().isEmpty() || !rs.field(23).toString().isEmpty()
                             || !rs.field(24).toString().isEmpty() || rs.field(25).toDouble() > 0;

        // impmet, impinm, impopeT1..4, impmobT1..4: columns 6 to 17 of the read; the cash year is 19.
        std::array<double, 10> trabajo{};
        qint32 ejercicioMetalico = 0;
        auto copiarTodo = [&] {
            trabajo[0] = importe(6);
            trabajo[1] = importe(7);
            for (int q = 0; q < 8; ++q)
                trabajo[std::size_t(2 + q)] = importe(11 + q);
            ejercicioMetalico = rs.field(19).toLong();
        };
        if (!haciaAtras) {
            if (S < 2008 && T >= 2011) {
                trabajo[5] = importe(5);
            } else if (S >= 2008 && T >= 2011 && T <= 2013) {
                trabajo[1] = importe(7);
                trabajo[5] = importe(5);
                trabajo[9] = importe(7);
            } else if (S >= 2011 && T >= 2014) {
                copiarTodo();
            }
        } else {
            if (T < 2008 && S < 2014 && (clave == QLatin1String("F") || clave == QLatin1String("G") || anual < 0))
                continue;
            if (S >= 2014 && T >= 2011 && T <= 2013 && con2014)
                continue;
            if (T < 2011) {
                if (anual < 0)
                    continue;
                trabajo[0] = importe(6);
                trabajo[1] = importe(7);
            } else {
                copiarTodo();
            }
        }

        const QString paiso = PaisCopiado(rs.field(1).toString(), S, T);
        automation::Arguments valores{nueva, rs.field(0), paiso, rs.field(2), rs.field(3), rs.field(4), importe(5),
                                      trabajo[0], trabajo[1], rs.field(8), rs.field(9), rs.field(10)};
        for (int q = 0; q < 8; ++q)
            valores << trabajo[std::size_t(2 + q)];
        valores << ejercicioMetalico << rs.field(20) << rs.field(21) << rs.field(22) << rs.field(23) << rs.field(24)
                << importe(25);
        Conexion().execute(insertar, valores);
    }
}

Variant cTDeclarados::ObtenerTotalOperaciones()
{
    return Totales(QStringLiteral("SELECT claveopo, sum(importe), count(codope) FROM tOperadores"
                                  " WHERE coddeclar = ? GROUP BY claveopo ORDER BY claveopo"),
                   {m_fila.Leer(1)});
}

Variant cTDeclarados::ObtenerTotalDeclaradosVarDtes(const Variant& vBuffer, qint32 lngEjercicio)
{
    // The keys travel as one bound list; a key given twice counts once.
    QStringList claves;
    for (int i = 0; i <= vBuffer.ubound(); ++i)
        claves << QString::number(vBuffer.at(i).toLong());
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
