#pragma once

#include "data/Fachada.h"

namespace tesmarn {

// Leases of business premises of a declaration.
class cArrendamiento : public automation::DispatchObject<cArrendamiento>, public RutasBD
{
public:
    static const std::vector<automation::Member<cArrendamiento>>& members();

    // The import's save for the layouts before 2008: the same as GuardarArrendamiento.
    qint32 GuardarArrendamiento_2007(const automation::Variant& vBufferResultado);
    // Slot 0 equal to 0 inserts; any other key updates its row. Answers the key. With vLeido, what the caller read
    // (the record CargarArrendamiento handed out, Null for a new one): nothing is stored when another copy of the
    // program changed the lease since (error 3197), and after a save vLeido comes back as the record now stored.
    // Without it the save goes ahead as ever.
    qint32 GuardarArrendamiento(const automation::Variant& vBufferResultado, automation::Variant* vLeido = nullptr);
    automation::Variant ObtenerArrendamientos(qint32 lngDeclaracion);
    automation::Variant ObtenerTodosLosArr(qint32 lngDeclaracion);
    // ObtenerTodosLosArr in parts: at most `lngCuantos` leases after the one
    // of key `lngDesde` named `vDesdeNombre` (from the start when `lngDesde`
    // is 0), Null when none is left; both come back as those of the part's
    // last lease, to be handed to the next call.
    automation::Variant ObtenerTodosLosArrTramo(qint32 lngDeclaracion, automation::Variant& vDesdeNombre,
                                                qint32& lngDesde, qint32 lngCuantos);
    // How many leases the declaration has.
    qint32 ContarArrendamientos(qint32 lngDeclaracion);
    automation::Variant CargarArrendamiento(qint32 lngArrenamiento);
    void EliminarArrendamiento(qint32 lngArrendamiento);
};

} // namespace tesmarn
