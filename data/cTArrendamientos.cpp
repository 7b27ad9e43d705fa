#include "data/cTArrendamientos.h"

#include "data/CargarBuffer.h"
#include "data/Fachada.h"
#include "data/Importes.h"
#include "data/TablaPaises.h"

#include <array>

namespace tesmarn {

using automation::Variant;

namespace {

using namespace abreviaturas;

// In the order of the save record; the statements name every column.
const std::array<ColumnaTabla, 16> kColumnas = {{
    {"codarr", kEntero, kSin},        {"coddeclar", kEntero, kSin},   {"prova", kEntero, kSin},
    {"paiso", kTexto, kSin},          {"nifa", kTexto, kBlanco},      {"razon", kTexto, kComillas},
    {"importe", kImporte, kSin},      {"municipioa", kTexto, kComillas}, {"refcat", kTexto, kComillas},
    {"viaa", kTexto, kComillas},      {"domicilioa", kTexto, kComillas}, {"numeroa", kEntero, kSin},
    {"escaleraa", kTexto, kComillas}, {"pisoa", kTexto, kComillas},   {"puertaa", kTexto, kComillas},
    {"provi", kEntero, kSin},
}};

const QString kColumnasCopia = QStringLiteral(
    "coddeclar, provi, paiso, nifa, razon, importe, municipioa, refcat, viaa, domicilioa, numeroa,"
    " escaleraa, pisoa, puertaa, prova");

} // namespace

cTArrendamientos::cTArrendamientos()
    : m_fila(kColumnas, "TArrendamientos")
{
}

bool cTArrendamientos::Borrar(qint32 lngDeclaracion)
{
    Conexion().execute(QStringLiteral("DELETE FROM TArrendamientos WHERE coddeclar = ?"), {lngDeclaracion});
    return true;
}

void cTArrendamientos::DuplicarArrendamientos(qint32 nueva, qint32 origen, qint32 T, bool pesetasAEuros)
{
    dao::Recordset rs = Conexion().openRecordset(QStringLiteral("SELECT ") + kColumnasCopia
                                                     + QStringLiteral(" FROM TArrendamientos WHERE coddeclar = ?"
                                                                      " ORDER BY codarr"),
                                                 {origen});
    const QString insertar = QStringLiteral("INSERT INTO TArrendamientos (") + kColumnasCopia
                             + QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        QString paiso = rs.field(2).isNull() ? QString() : rs.field(2).toString();
        if (!paiso.isEmpty()) {
            if (T <= 2007 && EnFormaLetras(paiso.back()))
                paiso = ConvertirCodigoPais(paiso, 1);
            else if (T >= 2008 && EnFormaNumerica(paiso.back()))
                paiso = ConvertirCodigoPais(paiso, 0);
        }
        const double importe = rs.field(5).isNull() ? 0.0 : rs.field(5).toDouble();
        automation::Arguments valores{nueva, rs.field(1), paiso, rs.field(3), rs.field(4),
                                      pesetasAEuros ? PesetasAEuros(importe) : importe};
        for (int c = 6; c < 15; ++c)
            valores << rs.field(c);
        Conexion().execute(insertar, valores);
    }
}

Variant cTArrendamientos::CargarArrendamiento()
{
    return ConEtiqueta("cTArrendamientos.CargarArrendamiento ", [&] {
        dao::Recordset rs = Conexion().openRecordset(
            QStringLiteral("SELECT ") + kColumnasCopia + QStringLiteral(" FROM TArrendamientos WHERE codarr = ?"),
            {m_fila.Leer(0)});
        return CargarBuffer(rs, FormaUnaFila);
    });
}

Variant cTArrendamientos::ObtenerArrendamientos()
{
    return ConEtiqueta("cTArrendamientos.ObtenerArrendamientos ", [&] {
        dao::Recordset rs = Conexion().openRecordset(
            QStringLiteral("SELECT codarr, nifa, razon, municipioa, importe FROM TArrendamientos"
                           " WHERE coddeclar = ? ORDER BY codarr"),
            {m_fila.Leer(1)});
        return CargarBuffer(rs, FormaTabla);
    });
}

Variant cTArrendamientos::ObtenerTodosLosArr()
{
    return ConEtiqueta("cTArrendamientos.ObtenerTodosLosArr ", [&] {
        dao::Recordset rs = Conexion().openRecordset(
            QStringLiteral("SELECT codarr, coddeclar, provi, paiso, nifa, razon, importe, municipioa, refcat, viaa,"
                           " domicilioa, numeroa, escaleraa, pisoa, puertaa FROM TArrendamientos"
                           " WHERE coddeclar = ? ORDER BY razon, codarr"),
            {m_fila.Leer(1)});
        return CargarBuffer(rs, FormaTabla);
    });
}

qint32 cTArrendamientos::Insertar()
{
    return m_fila.Insertar();
}

qint32 cTArrendamientos::MaxArrendamiento()
{
    return Conexion().BaseDatos().scalar(QStringLiteral("SELECT coalesce(max(codarr), 0) FROM TArrendamientos")).toLong();
}

bool cTArrendamientos::Modificar()
{
    m_fila.Guardar();
    return true;
}

bool cTArrendamientos::EliminarArrendamiento()
{
    Conexion().execute(QStringLiteral("DELETE FROM TArrendamientos WHERE codarr = ?"), {m_fila.Leer(0)});
    return true;
}

qint32 cTArrendamientos::ObtenerTotalArrendamientos()
{
    return Conexion()
        .BaseDatos()
        .scalar(QStringLiteral("SELECT count(codarr) FROM TArrendamientos WHERE coddeclar = ?"), {m_fila.Leer(1)})
        .toLong();
}

} // namespace tesmarn
