/*
 * Loads, saves, deletes and lists declarants for automation callers, with cTDeclarante doing the
 * table work. Records travel as one Variant: loading turns the row into a record, and saving turns
 * the record back into the row. Deleting can take the declarant's declarations along, and is the
 * one operation here that begins its own transaction.
 */
#include "data/cDeclarante.h"

#include "data/cTDeclaraciones.h"
#include "data/cTDeclarante.h"
#include "platform/automation/ClassRegistry.h"

namespace tesmarn {

using automation::Arguments;
using automation::CallKind;
using automation::requiredArgument;
using automation::Variant;

AUTOMATION_CLASS(cDeclarante, "Tesmarn.cDeclarante");

const std::vector<automation::Member<cDeclarante>>& cDeclarante::members()
{
    using Self = cDeclarante;
    static const auto list = MiembrosConRutas<Self>({
        {"CargarDeclarante", CallKind::Method,
         [](Self& s, Arguments& a) {
             const qint32 clave = requiredArgument(a, 0).toLong();
             // Called only for its check that the argument is there; the value is not used. The
             // next line needs a[1] itself, because the method writes the loaded record into it.
             requiredArgument(a, 1);
             s.CargarDeclarante(clave, a[1]);
             return Variant();
         }},
        {"GuardarDeclarante", CallKind::Method,
         [](Self& s, Arguments& a) { return GuardarConLeido(s, a, &Self::GuardarDeclarante); }},
        {"EliminarDeclarante", CallKind::Method,
         [](Self& s, Arguments& a) {
             const qint32 clave = requiredArgument(a, 0).toLong();
             // Optional: an empty value counts as false, so a caller has to ask explicitly for the
             // declarations to be deleted.
             const Variant& todas = automation::argument(a, 1);
             s.EliminarDeclarante(clave, todas.isEmpty() ? false : todas.toBool());
             return Variant();
         }},
        {"ObtenerUltimosDeclarantes", CallKind::Method,
         [](Self& s, Arguments&) { return s.ObtenerUltimosDeclarantes(); }},
        {"NifRepetido", CallKind::Method,
         [](Self& s, Arguments& a) { return Variant(s.NifRepetido(requiredArgument(a, 0).toString())); }},
        {"ObtenerDeclarantes", CallKind::Method, [](Self& s, Arguments&) { return s.ObtenerDeclarantes(); }},
    });
    return list;
}

void cDeclarante::CargarDeclarante(qint32 lngCoddec, Variant& vBufferResultado)
{
    Atender({nullptr, bd347mod, mdbmod}, [&] {
        cTDeclarante tabla;
        tabla.datTDeclarante_coddec(lngCoddec);
        tabla.Seleccionar();
        // The assignment comes last, so if the lookup throws, the caller's buffer keeps what it
        // had.
        vBufferResultado = tabla.Fila().ARegistro();
    });
}

qint32 cDeclarante::GuardarDeclarante(const Variant& vBufferResultado, Variant* vLeido)
{
    // The save leaves the working database open.
    return Atender({nullptr, bd347mod, mdbmod, AlTerminar::DejarAbierta}, [&] {
        cTDeclarante tabla;
        tabla.Fila().DesdeRegistro(vBufferResultado);
        // The callback supplies the stored record for vLeido. It comes from the row object, not
        // from a load method of the table as in cDeclarado.
        return tabla.Fila().GuardarLeido(vLeido, [&] { return tabla.Fila().RegistroGuardado(); });
    });
}

void cDeclarante::EliminarDeclarante(qint32 SecDte, bool bDeclaraciones)
{
    Atender({"cDeclarante.EliminarDeclarante ", bd347mod, mdbmod}, [&] {
        // Covers both deletes. The declarations go before the declarant they belong to, and an
        // exception in either one skips commit(), so neither delete stays on its own.
        dao::Transaction transaccion(Conexion().BaseDatos());
        cTDeclarante tabla;
        tabla.datTDeclarante_coddec(SecDte);
        if (bDeclaraciones)
            cTDeclaraciones().BorrarTodas(SecDte);
        tabla.Borrar();
        transaccion.commit();
    });
}

Variant cDeclarante::ObtenerUltimosDeclarantes()
{
    return Atender({"cDeclarante.ObtenerUltimosDeclarantes ", bd347mod, mdbmod},
                   [] { return cTDeclarante().ObtenerUltimosDeclarantes(); });
}

qint32 cDeclarante::NifRepetido(const QString& strNif)
{
    return Atender({nullptr, bd347mod, mdbmod}, [&] {
        cTDeclarante tabla;
        tabla.datTDeclarante_dni_cifd(strNif);
        // ExisteNif() answers a qint32, which is passed on as it is and not reduced to true or
        // false.
        return tabla.ExisteNif();
    });
}

Variant cDeclarante::ObtenerDeclarantes()
{
    return Atender({"cDeclarante.ObtenerDeclarantes ", bd347mod, mdbmod},
                   [] { return cTDeclarante().ObtenerDeclarantes(); });
}

} // namespace tesmarn
