#include "engine/AlmacenImportacion.h"

#include "data/Fachada.h"
#include "data/cTArrendamientos.h"
#include "data/cTDeclaraciones.h"
#include "data/cTDeclarados.h"
#include "data/cTDeclarante.h"
#include "platform/dao/Database.h"

namespace tesmarn {

using automation::Variant;

namespace {

// One request on the working database; `cambios` run in one transaction.
template <class Trabajo>
auto EnTransaccion(const QString& mdbmod, Trabajo&& trabajo) -> decltype(trabajo())
{
    return Atender({nullptr, bd347mod, mdbmod}, [&] {
        dao::Transaction transaccion(Conexion().BaseDatos());
        auto resultado = trabajo();
        transaccion.commit();
        return resultado;
    });
}

template <class Trabajo>
auto Consultar(const QString& mdbmod, Trabajo&& trabajo) -> decltype(trabajo())
{
    return Atender({nullptr, bd347mod, mdbmod}, trabajo);
}

qint32 insertarDeclaracion(qint32 declarante, qint32 ejercicio)
{
    cTDeclaraciones tabla;
    tabla.datTDeclaraciones_Ejercicio = ejercicio;
    tabla.datTDeclaraciones_Moneda = QStringLiteral("E");
    tabla.datTDeclaraciones_CodDecr = declarante;
    return tabla.Insertar();
}

} // namespace

AlmacenImportacion::AlmacenImportacion(QString mdbmod)
    : m_mdbmod(std::move(mdbmod))
{
}

qint32 AlmacenImportacion::BuscarDeclarante(const QString& nif)
{
    if (nif.isEmpty())
        return 0;
    return Consultar(m_mdbmod, [&] {
        dao::Recordset rs = Conexion().openRecordset(
            QStringLiteral("SELECT coddec FROM TDeclarante WHERE dni_cifd = ? ORDER BY coddec LIMIT 1"), {nif});
        return rs.eof() ? qint32(0) : rs.field(0).toLong();
    });
}

qint32 AlmacenImportacion::DeclaracionDelEjercicio(qint32 declarante, qint32 ejercicio)
{
    return Consultar(m_mdbmod, [&] {
        cTDeclaraciones tabla;
        tabla.datTDeclaraciones_CodDecr = declarante;
        tabla.datTDeclaraciones_Ejercicio = ejercicio;
        return tabla.ObtenerDeclaracion();
    });
}

std::optional<AlmacenImportacion::Declaracion> AlmacenImportacion::LeerDeclaracion(qint32 clave)
{
    if (clave <= 0)
        return std::nullopt;
    return Consultar(m_mdbmod, [&]() -> std::optional<Declaracion> {
        dao::Recordset rs = Conexion().openRecordset(
            QStringLiteral("SELECT ejercicio, moneda FROM TDeclaraciones WHERE coddecla = ?"), {clave});
        if (rs.eof())
            return std::nullopt;
        return Declaracion{rs.field(0).toLong(), rs.field(1).isNull() ? QString() : rs.field(1).toString().trimmed()};
    });
}

qint32 AlmacenImportacion::AltaDeclarante(const Variant& registro)
{
    return EnTransaccion(m_mdbmod, [&] {
        cTDeclarante tabla;
        tabla.Fila().DesdeRegistro(registro);
        tabla.datTDeclarante_coddec(qint32(0));
        return tabla.Fila().Guardar();
    });
}

qint32 AlmacenImportacion::AltaDeclaranteYDeclaracion(const Variant& registro, qint32 ejercicio)
{
    return EnTransaccion(m_mdbmod, [&] {
        cTDeclarante tabla;
        tabla.Fila().DesdeRegistro(registro);
        tabla.datTDeclarante_coddec(qint32(0));
        const qint32 declarante = tabla.Fila().Guardar();
        return insertarDeclaracion(declarante, ejercicio);
    });
}

qint32 AlmacenImportacion::AltaDeclaracion(qint32 declarante, qint32 ejercicio, const std::optional<QString>& nombre)
{
    return EnTransaccion(m_mdbmod, [&] {
        if (nombre) {
            cTDeclarante tabla;
            tabla.datTDeclarante_coddec(declarante);
            tabla.Seleccionar();
            Variant registro = tabla.Fila().ARegistro();
            registro.at(registro.lbound() + kTablaTDeclarante.Posicion("nombred")) = Variant(*nombre);
            tabla.Fila().DesdeRegistro(registro);
            tabla.Fila().Guardar();
        }
        return insertarDeclaracion(declarante, ejercicio);
    });
}

void AlmacenImportacion::AltaDeclarado(const Variant& registro)
{
    EnTransaccion(m_mdbmod, [&] {
        cTDeclarados tabla;
        tabla.Fila().DesdeRegistro(registro);
        return tabla.Fila().Guardar();
    });
}

void AlmacenImportacion::AltaArrendamiento(const Variant& registro)
{
    EnTransaccion(m_mdbmod, [&] {
        cTArrendamientos tabla;
        tabla.Fila().DesdeRegistro(registro);
        return tabla.Fila().Guardar();
    });
}

} // namespace tesmarn
