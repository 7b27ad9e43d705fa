/*
 * Applies the shared lease rules with the Desde2014 format; a change to the rules themselves
 * belongs in detalle::ValidarArrendamiento, which the other lease validators call too.
 */
#include "engine/validators/ValidarArrendamiento_2014.h"

#include "engine/validators/ReglasArrendamiento.h"

namespace tesmarn::Importacion {

ListaErroresImportacion ValidarArrendamiento_2014(const BufferValores& buffer, const ParametrosValidacion& p,
                                                 ServiciosValidacion& servicios)
{
    return detalle::ValidarArrendamiento("ValidarArrendamiento_2014", buffer, p, servicios,
                                         FormatoEjercicio::Desde2014);
}

} // namespace tesmarn::Importacion
