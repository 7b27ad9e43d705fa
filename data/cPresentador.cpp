/*
 * Loads, saves and deletes the presenter for automation callers and looks up its NIF, handing each
 * request to a fresh cTPresentador under Atender. As with declarants, the record travels as one
 * Variant in both directions.
 */
#include "data/cPresentador.h"

#include "data/cTPresentador.h"
#include "platform/automation/ClassRegistry.h"

namespace tesmarn {

using automation::Arguments;
using automation::CallKind;
using automation::requiredArgument;
using automation::Variant;

AUTOMATION_CLASS(cPresentador, "Tesmarn.cPresentador");

const std::vector<automation::Member<cPresentador>>& cPresentador::members()
{
    using Self = cPresentador;
    static const auto list = MiembrosConRutas<Self>({
        {"CargarPresentador", CallKind::Method,
         [](Self& s, Arguments& a) {
             // Checks that the argument is present and drops the value; a[0] is then passed as a
             // reference, since the loaded record is written into it.
             requiredArgument(a, 0);
             s.CargarPresentador(a[0]);
             return Variant();
         }},
        {"GuardarPresentador", CallKind::Method,
         [](Self& s, Arguments& a) { return GuardarConLeido(s, a, &Self::GuardarPresentador); }},
        {"EliminarPresentador", CallKind::Method,
         [](Self& s, Arguments& a) {
             s.EliminarPresentador(requiredArgument(a, 0).toLong());
             return Variant();
         }},
        {"NifRepetido", CallKind::Method,
         [](Self& s, Arguments& a) { return Variant(s.NifRepetido(requiredArgument(a, 0).toString())); }},
    });
    return list;
}

void cPresentador::CargarPresentador(Variant& vBufferResultado)
{
    Atender({nullptr, bd347mod, mdbmod}, [&] {
        cTPresentador tabla;
        // No key is set before this call, and the method has no parameter for one. Only after it
        // succeeds is the caller's buffer replaced.
        tabla.Seleccionar();
        vBufferResultado = tabla.Fila().ARegistro();
    });
}

qint32 cPresentador::GuardarPresentador(const Variant& vBufferResultado, Variant* vLeido)
{
    // The save leaves the working database open.
    return Atender({nullptr, bd347mod, mdbmod, AlTerminar::DejarAbierta}, [&] {
        cTPresentador tabla;
        tabla.Fila().DesdeRegistro(vBufferResultado);
        // The save goes through the table's own Guardar(), not directly through
        // Fila().GuardarLeido() as for declarants and parties, so changes to that path belong in
        // cTPresentador.
        return tabla.Guardar(vLeido);
    });
}

void cPresentador::EliminarPresentador(qint32 lngCodpres)
{
    Atender({"cPresentador.EliminarPresentador ", bd347mod, mdbmod}, [&] {
        cTPresentador tabla;
        tabla.datTPresentador_codpres(lngCodpres);
        tabla.Borrar();
    });
}

qint32 cPresentador::NifRepetido(const QString& strNif)
{
    return Atender({nullptr, bd347mod, mdbmod}, [&] {
        cTPresentador tabla;
        tabla.datTPresentador_dni_cif(strNif);
        return tabla.ExisteNif();
    });
}

} // namespace tesmarn
