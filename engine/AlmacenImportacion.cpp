/*
 * Looks up and stores declarants, declarations and their detail rows for an import, opening a
 * separate request on the database named by m_mdbmod for each operation. Public methods wrap their
 * work in Consultar when they only read and in EnTransaccion when they write. The lower-case
 * helpers open no request of their own: they work on the current connection, so a lookup and the
 * insert that depends on it can share one transaction.
 */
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
        // The work runs before the commit, so an exception from it skips the commit, and the
        // caller gets a result only once the commit has returned.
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

// Must be called from inside a request, since it reads through Conexion(). If several rows carry
// the same NIF, the lowest coddec wins, which keeps the answer stable between calls.
qint32 buscarDeclarante(const QString& nif)
{
    if (nif.isEmpty())
        return 0;
    dao::Recordset rs = Conexion().openRecordset(
        QStringLiteral("SELECT coddec FROM TDeclarante WHERE dni_cifd = ? ORDER BY coddec LIMIT 1"), {nif});
    return rs.eof() ? qint32(0) : rs.field(QStringLiteral("coddec")).toLong();
}

qint32 declaracionDelEjercicio(qint32 declarante, qint32 ejercicio)
{
    cTDeclaraciones tabla;
    tabla.datTDeclaraciones_CodDecr = declarante;
    tabla.datTDeclaraciones_Ejercicio = ejercicio;
    return tabla.ObtenerDeclaracion();
}

qint32 insertarDeclarante(const Variant& registro)
{
    cTDeclarante tabla;
    tabla.Fila().DesdeRegistro(registro);
    // The key is zeroed after the record is loaded, because loading first would let the record's
    // own slot 0 stand as the key.
    tabla.datTDeclarante_coddec(qint32(0));
    return tabla.Fila().Guardar();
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
    return Consultar(m_mdbmod, [&] { return buscarDeclarante(nif); });
}

qint32 AlmacenImportacion::DeclaracionDelEjercicio(qint32 declarante, qint32 ejercicio)
{
    return Consultar(m_mdbmod, [&] { return declaracionDelEjercicio(declarante, ejercicio); });
}

std::optional<AlmacenImportacion::Declaracion> AlmacenImportacion::LeerDeclaracion(qint32 clave)
{
    // Keys of zero or below are answered without opening a request.
    if (clave <= 0)
        return std::nullopt;
    return Consultar(m_mdbmod, [&]() -> std::optional<Declaracion> {
        // The left join keeps a declaration whose declarant row is gone; its dni_cifd then comes
        // back null, and texto turns that into an empty text.
        dao::Recordset rs = Conexion().openRecordset(
            QStringLiteral("SELECT d.ejercicio AS ejercicio, d.moneda AS moneda, t.dni_cifd AS dni_cifd FROM TDeclaraciones d "
                           "LEFT JOIN TDeclarante t ON t.coddec = d.coddecr WHERE d.coddecla = ?"),
            {clave});
        if (rs.eof())
            return std::nullopt;
        const auto texto = [&](const QString& campo) {
            const automation::Variant& v = rs.field(campo);
            return v.isNull() ? QString() : v.toString().trimmed();
        };
        return Declaracion{rs.field(QStringLiteral("ejercicio")).toLong(), texto(QStringLiteral("moneda")),
                           texto(QStringLiteral("dni_cifd"))};
    });
}

qint32 AlmacenImportacion::AltaDeclaranteNuevo(const Variant& registro)
{
    // The search and the insert share one write transaction: another
    // program importing the same declarant waits and then finds it.
    return EnTransaccion(m_mdbmod, [&]() -> qint32 {
        // The NIF is taken relative to the lower bound: index 1 when the array starts at 0, index
        // 2 when it starts at 1. An empty NIF matches nobody, so such a record is inserted.
        const qint32 existente = buscarDeclarante(registro.at(registro.lbound() + 1).toString());
        if (existente > 0)
            return existente;
        insertarDeclarante(registro);
        // The new key is dropped on purpose: a positive answer means the declarant was already
        // there.
        return 0;
    });
}

AlmacenImportacion::DeclaracionNueva AlmacenImportacion::AltaDeclaracionImportada(const Variant& registro,
                                                                                  qint32 ejercicio)
{
    // The check that the declarant has no declaration of the year and the
    // insert share one write transaction, so two imports of one file at the
    // same moment can never store two.
    return EnTransaccion(m_mdbmod, [&]() -> DeclaracionNueva {
        const QString nif = registro.at(registro.lbound() + 1).toString();
        const qint32 existente = buscarDeclarante(nif);
        if (existente == 0) {
            const qint32 declarante = insertarDeclarante(registro);
            return {DeclaracionNueva::DeclaranteNuevo, declarante, insertarDeclaracion(declarante, ejercicio)};
        }
        // This test comes before any write, so importing a year already declared leaves the stored
        // name as it was.
        if (declaracionDelEjercicio(existente, ejercicio) > 0)
            return {DeclaracionNueva::YaDeclarado, existente, 0};
        // The length is taken untrimmed. With 8 characters, for example, the declaration is added
        // but the stored name stays.
        if (nif.size() != 9)
            return {DeclaracionNueva::NifCorto, existente, insertarDeclaracion(existente, ejercicio)};
        // The line carries only the NIF and the name: the stored address,
        // phones and contact are kept.
        cTDeclarante tabla;
        // The key has to be set before Seleccionar, which uses it to find the row whose other
        // fields are carried over below.
        tabla.datTDeclarante_coddec(existente);
        tabla.Seleccionar();
        Variant guardado = tabla.Fila().ARegistro();
        guardado.at(guardado.lbound() + kTablaTDeclarante.Posicion("nombred")) =
            registro.at(registro.lbound() + 2);
        tabla.Fila().DesdeRegistro(guardado);
        tabla.Fila().Guardar();
        return {DeclaracionNueva::DeclaranteExistente, existente, insertarDeclaracion(existente, ejercicio)};
    });
}

void AlmacenImportacion::AltaDeclarado(const Variant& registro)
{
    EnTransaccion(m_mdbmod, [&] {
        cTDeclarados tabla;
        tabla.Fila().DesdeRegistro(registro);
        // EnTransaccion keeps the result in a variable, so the lambda must return a value even
        // though this method discards it.
        return tabla.Fila().Guardar();
    });
}

void AlmacenImportacion::AltaArrendamiento(const Variant& registro)
{
    EnTransaccion(m_mdbmod, [&] {
        cTArrendamientos tabla;
        // Unlike insertarDeclarante, nothing is reset after loading: the record is saved with
        // whatever key it brings, and no search for an equal row is made first.
        tabla.Fila().DesdeRegistro(registro);
        return tabla.Fila().Guardar();
    });
}

} // namespace tesmarn
