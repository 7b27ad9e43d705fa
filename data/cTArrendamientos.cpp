#include "data/cTArrendamientos.h"

#include "data/CargarBuffer.h"
#include "data/ColumnasListaCompleta.h"
#include "data/Ejercicios.h"
#include "data/Fachada.h"
#include "data/Importes.h"
#include "data/TablaPaises.h"

#include <algorithm>
#include <array>

namespace tesmarn {

using automation::Variant;

namespace {

consteval int Col(std::string_view nombre)
{
    return kTablaTArrendamientos.Posicion(nombre);
}

// By name, then key: the list's order, which a part continues from the
// name and key of the lease before it. A name may be missing (Null), which
// sorts first. The index TArrendamientos_coddeclar_razon holds each
// declaration's leases in that order: a part is read from where the one
// before ended, without a sort, and costs the same wherever it lies.
const QString kOrdenTodos = QStringLiteral(" ORDER BY razon, codarr");
const QString kTodos = QStringLiteral("SELECT ") + UnirColumnas(kListaCompletaArrendamiento)
                       + QStringLiteral(" FROM TArrendamientos WHERE coddeclar = ?1");
// Each statement takes the same four parameters (declaration, name, key,
// count), whether it reads them all or not.
const QString kTramoInicio = kTodos + kOrdenTodos + QStringLiteral(" LIMIT ?4");
const QString kTramoTrasNombre =
    kTodos + QStringLiteral(" AND (razon, codarr) > (?2, ?3)") + kOrdenTodos + QStringLiteral(" LIMIT ?4");
// After a lease without a name: the rest of those without one, then those
// with one.
const QString kTramoTrasSinNombre = kTodos + QStringLiteral(" AND razon IS NULL AND codarr > ?3 UNION ALL ") + kTodos
                                    + QStringLiteral(" AND razon IS NOT NULL") + kOrdenTodos
                                    + QStringLiteral(" LIMIT ?4");

} // namespace

cTArrendamientos::cTArrendamientos()
    : m_fila(kTablaTArrendamientos)
{
}

bool cTArrendamientos::Borrar(qint32 lngDeclaracion)
{
    Conexion().execute(QStringLiteral("DELETE FROM TArrendamientos WHERE coddeclar = ?"), {lngDeclaracion});
    return true;
}

void cTArrendamientos::DuplicarArrendamientos(qint32 nueva, qint32 origen, qint32 T, bool pesetasAEuros)
{
    dao::Recordset rs =
        Conexion().openRecordset(m_fila.SqlSeleccionar() + QStringLiteral(" WHERE coddeclar = ? ORDER BY codarr"), {origen});
    const QString insertar = m_fila.SqlInsertar();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        QString paiso = rs.field(Col("paiso")).isNull() ? QString() : rs.field(Col("paiso")).toString();
        if (!paiso.isEmpty()) {
            if (PaisesNumericos(T) && EnFormaLetras(paiso.back()))
                paiso = ConvertirCodigoPais(paiso, 1);
            else if (!PaisesNumericos(T) && EnFormaNumerica(paiso.back()))
                paiso = ConvertirCodigoPais(paiso, 0);
        }
        const double importe = rs.field(Col("importe")).isNull() ? 0.0 : rs.field(Col("importe")).toDouble();
        // Every other column is copied as stored.
        automation::Arguments valores;
        for (int c = 1; c < kTablaTArrendamientos.Cuenta; ++c)
            valores << rs.field(c);
        valores[Col("coddeclar") - 1] = nueva;
        valores[Col("paiso") - 1] = paiso;
        valores[Col("importe") - 1] = pesetasAEuros ? PesetasAEuros(importe) : importe;
        Conexion().execute(insertar, valores);
    }
}

Variant cTArrendamientos::CargarArrendamiento()
{
    return ConEtiqueta("cTArrendamientos.CargarArrendamiento ", [&] {
        dao::Recordset rs = Conexion().openRecordset(
            QStringLiteral("SELECT ") + UnirColumnas(kCargaArrendamiento) + QStringLiteral(" FROM TArrendamientos WHERE codarr = ?"),
            {datTArrendamientos_codarr()});
        return CargarBuffer(rs, FormaUnaFila);
    });
}

namespace {

// The leases of a declaration, counted through the index on coddeclar.
const QString kContar = QStringLiteral("SELECT count(*) FROM TArrendamientos WHERE coddeclar = ?");

} // namespace

Variant cTArrendamientos::ObtenerArrendamientos()
{
    return ConEtiqueta("cTArrendamientos.ObtenerArrendamientos ", [&] {
        return Conexion().CargarTabla(QStringLiteral("SELECT ") + UnirColumnas(kListaArrendamientos)
                                          + QStringLiteral(" FROM TArrendamientos WHERE coddeclar = ? ORDER BY codarr"),
                                      {datTArrendamientos_coddeclar()}, kContar);
    });
}

Variant cTArrendamientos::ObtenerTodosLosArr()
{
    return ConEtiqueta("cTArrendamientos.ObtenerTodosLosArr ", [&] {
        return Conexion().CargarTabla(kTodos + kOrdenTodos, {datTArrendamientos_coddeclar()}, kContar);
    });
}

Variant cTArrendamientos::ObtenerTodosLosArrTramo(Variant& desdeNombre, qint32& desde, qint32 cuantos)
{
    return ConEtiqueta("cTArrendamientos.ObtenerTodosLosArrTramo ", [&] {
        const Variant nombre = desde > 0 && !desdeNombre.isEmpty() ? desdeNombre : Variant::null();
        dao::Recordset rs = Conexion().openRecordset(
            SqlTramo(nombre, desde), {datTArrendamientos_coddeclar(), nombre, desde, std::max<qint32>(cuantos, 1)});
        Variant tramo = CargarBuffer(rs, FormaTabla);
        if (tramo.isArray()) {
            rs.moveLast();
            desdeNombre = rs.field(QStringLiteral("razon"));
            desde = rs.field(QStringLiteral("codarr")).toLong();
        }
        return tramo;
    });
}

const QString& cTArrendamientos::SqlTramo(const Variant& desdeNombre, qint32 desde)
{
    if (desde <= 0)
        return kTramoInicio;
    return desdeNombre.isNull() || desdeNombre.isEmpty() ? kTramoTrasSinNombre : kTramoTrasNombre;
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
    Conexion().execute(QStringLiteral("DELETE FROM TArrendamientos WHERE codarr = ?"), {datTArrendamientos_codarr()});
    return true;
}

qint32 cTArrendamientos::ObtenerTotalArrendamientos()
{
    return Conexion()
        .BaseDatos()
        .scalar(QStringLiteral("SELECT count(codarr) FROM TArrendamientos WHERE coddeclar = ?"), {datTArrendamientos_coddeclar()})
        .toLong();
}

} // namespace tesmarn
