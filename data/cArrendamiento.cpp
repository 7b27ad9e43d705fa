/*
 * Answers the lease requests of an automation object by handing each one to a short-lived
 * cTArrendamientos inside Atender, with the working database selected. The member list maps call
 * names to typed methods and converts the arguments on the way in. Lists and counts are keyed by
 * declaration, loading and deletion by lease. These methods keep no lease data in the object
 * between calls; a listing in parts keeps its position in the caller's arguments.
 */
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
    // Built on the first call and kept for the whole run, so the reference returned stays valid.
    static const auto list = MiembrosConRutas<Self>({
        {"GuardarArrendamiento_2007", CallKind::Method,
         [](Self& s, Arguments& a) { return Variant(s.GuardarArrendamiento_2007(requiredArgument(a, 0))); }},
        {"GuardarArrendamiento", CallKind::Method,
         [](Self& s, Arguments& a) { return GuardarConLeido(s, a, &Self::GuardarArrendamiento); }},
        {"ObtenerArrendamientos", CallKind::Method,
         [](Self& s, Arguments& a) { return s.ObtenerArrendamientos(requiredArgument(a, 0).toLong()); }},
        {"ObtenerTodosLosArr", CallKind::Method,
         [](Self& s, Arguments& a) { return s.ObtenerTodosLosArr(requiredArgument(a, 0).toLong()); }},
        {"ObtenerTodosLosArrTramo", CallKind::Method,
         [](Self& s, Arguments& a) {
             // Local copies, because the method takes both by reference and moves them on to the
             // last lease of the part.
             Variant nombre = requiredArgument(a, 1);
             qint32 desde = requiredArgument(a, 2).toLong();
             Variant tramo = s.ObtenerTodosLosArrTramo(requiredArgument(a, 0).toLong(), nombre, desde,
                                                       requiredArgument(a, 3).toLong());
             // Writing both back is what lets the caller continue: start with key 0, then pass on
             // the name and key received. An error thrown above skips this and leaves the caller's
             // position as it was.
             a[1] = nombre;
             a[2] = Variant(desde);
             return tramo;
         }},
        {"ContarArrendamientos", CallKind::Method,
         [](Self& s, Arguments& a) { return Variant(s.ContarArrendamientos(requiredArgument(a, 0).toLong())); }},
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

qint32 cArrendamiento::GuardarArrendamiento(const Variant& vBufferResultado, Variant* vLeido)
{
    cTArrendamientos tabla;
    // The record is taken over before Atender begins, so an error while reading it ends the call
    // before the request starts.
    tabla.Fila().DesdeRegistro(vBufferResultado);
    // The save leaves the working database open.
    return Atender({nullptr, bd347mod, mdbmod, AlTerminar::DejarAbierta}, [&] {
        // The inner lambda gives GuardarLeido a way to reread the lease through the same table
        // object. vLeido is null when the caller supplied none, as on the path from
        // GuardarArrendamiento_2007.
        return tabla.Fila().GuardarLeido(vLeido, [&] { return tabla.CargarArrendamiento(); });
    });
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

Variant cArrendamiento::ObtenerTodosLosArrTramo(qint32 lngDeclaracion, Variant& vDesdeNombre, qint32& lngDesde,
                                                qint32 lngCuantos)
{
    return Atender({"cArrendamiento.ObtenerTodosLosArrTramo ", bd347mod, mdbmod}, [&] {
        cTArrendamientos tabla;
        tabla.datTArrendamientos_coddeclar(lngDeclaracion);
        return tabla.ObtenerTodosLosArrTramo(vDesdeNombre, lngDesde, lngCuantos);
    });
}

qint32 cArrendamiento::ContarArrendamientos(qint32 lngDeclaracion)
{
    return Atender({"cArrendamiento.ContarArrendamientos ", bd347mod, mdbmod}, [&] {
        cTArrendamientos tabla;
        tabla.datTArrendamientos_coddeclar(lngDeclaracion);
        return tabla.ObtenerTotalArrendamientos();
    });
}

Variant cArrendamiento::CargarArrendamiento(qint32 lngArrenamiento)
{
    return Atender({"cArrendamiento.CargarArrendamiento ", bd347mod, mdbmod}, [&] {
        cTArrendamientos tabla;
        // A lease key goes into codarr, unlike the declaration key that the lists put in
        // coddeclar. Both are plain qint32, so the compiler will not notice a mix-up.
        tabla.datTArrendamientos_codarr(lngArrenamiento);
        return tabla.CargarArrendamiento();
    });
}

void cArrendamiento::EliminarArrendamiento(qint32 lngArrendamiento)
{
    // Nothing is answered, so a caller can learn of a failure only through an error.
    Atender({"clArrendamientos.EliminarArrendamiento ", bd347mod, mdbmod}, [&] {
        cTArrendamientos tabla;
        tabla.datTArrendamientos_codarr(lngArrendamiento);
        return tabla.EliminarArrendamiento();
    });
}

} // namespace tesmarn
