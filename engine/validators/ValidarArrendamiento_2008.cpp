/*
 * Hands a lease record to the same shared rules as its sibling validators, choosing the
 * De2008a2010 format and passing its own name along with it.
 */
#include "engine/validators/ValidarArrendamiento_2008.h"

#include "engine/validators/ReglasArrendamiento.h"

namespace tesmarn::Importacion {

ListaErroresImportacion ValidarArrendamiento_2008(const BufferValores& buffer, const ParametrosValidacion& p,
                                                 ServiciosValidacion& servicios)
{
    return detalle::ValidarArrendamiento("ValidarArrendamiento_2008", buffer, p, servicios,
                                         FormatoEjercicio::De2008a2010);
}

} // namespace tesmarn::Importacion
