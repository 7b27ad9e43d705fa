#include "data/cArrendamiento.h"

#include "data/cTArrendamientos.h"
#include "platform/automation/ClassRegistry.h"

namespace tesmarn {

using automation::Arguments;
using automation::CallKind;
using automation::requiredArgument;
using automation::Variant;

AUTOMATION_CLASS(cArrendamiento, "Tesmarn.cArrendamiento");

const std::vector<automation::Member<cArrendamiento>>& cArrendamiento::members()
{
    using Self = cArrendamiento;
    static const auto list = MiembrosConRutas<Self>({
        {"GuardarArrendamiento_2007", CallKind::Method,
         [](Self& s, Arguments& a) { return Variant(s.GuardarArrendamiento_2007(requiredArgument(a, 0))); }},
        {"GuardarArrendamiento", CallKind::Method,
         [](Self& s, Arguments& a) { return Variant(s.GuardarArrendamiento(requiredArgument(a, 0))); }},
        {"ObtenerArrendamientos", CallKind::Method,
         [](Self& s, Arguments& a) { return s.ObtenerArrendamientos(requiredArgument(a, 0).toLong()); }},
        {"ObtenerTodosLosArr", CallKind::Method,
         [](Self& s, Arguments& a) { return s.ObtenerTodosLosArr(requiredArgument(a, 0).toLong()); }},
        {"CargarArrendamiento", CallKind::Method,
         [](Self& s, Arguments& a) { return s.CargarArrendamiento(requiredArgument(a, 0).toLong()); }},
        {"EliminarArrendamiento", CallKind::Method,
         [](Self& s, Arguments& a) {
             s.EliminarArrendamiento(requiredArgument(a, 0).toLong());
             return Variant();
         }},
    });
    return list;
}

qint32 cArrendamiento::GuardarArrendamiento_2007(const Variant& vBufferResultado)
{
    return GuardarArrendamiento(vBufferResultado);
}

qint32 cArrendamiento::GuardarArrendamiento(const Variant& vBufferResultado)
{
    cTArrendamientos tabla;
    tabla.Fila().DesdeRegistro(vBufferResultado);
    // The save leaves the working database open.
    return Atender({nullptr, bd347mod, mdbmod, AlTerminar::DejarAbierta}, [&] { return tabla.Fila().Guardar(); });
}

Variant cArrendamiento::ObtenerArrendamientos(qint32 lngDeclaracion)
{
    return Atender({"cArrendamiento.ObtenerArrendamientos ", bd347mod, mdbmod}, [&] {
        cTArrendamientos tabla;
        tabla.datTArrendamientos_coddeclar(lngDeclaracion);
        return tabla.ObtenerArrendamientos();
    });
}

Variant cArrendamiento::ObtenerTodosLosArr(qint32 lngDeclaracion)
{
    return Atender({"cArrendamiento.ObtenerTodosLosArr ", bd347mod, mdbmod}, [&] {
        cTArrendamientos tabla;
        tabla.datTArrendamientos_coddeclar(lngDeclaracion);
        return tabla.ObtenerTodosLosArr();
    });
}

Variant cArrendamiento::CargarArrendamiento(qint32 lngArrenamiento)
{
    return Atender({"cArrendamiento.CargarArrendamiento ", bd347mod, mdbmod}, [&] {
        cTArrendamientos tabla;
        tabla.datTArrendamientos_codarr(lngArrenamiento);
        return tabla.CargarArrendamiento();
    });
}

void cArrendamiento::EliminarArrendamiento(qint32 lngArrendamiento)
{
    Atender({"clArrendamientos.EliminarArrendamiento ", bd347mod, mdbmod}, [&] {
        cTArrendamientos tabla;
        tabla.datTArrendamientos_codarr(lngArrendamiento);
        return tabla.EliminarArrendamiento();
    });
}

} // namespace tesmarn
