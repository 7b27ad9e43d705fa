/*
 * Runs the lease rules shared by the yearly validators with the Hasta2007 format, which together
 * with the name passed is all that sets it apart.
 */
#include "engine/validators/ValidarArrendamiento_2007.h"

#include "engine/validators/ReglasArrendamiento.h"

namespace tesmarn::Importacion {

ListaErroresImportacion ValidarArrendamiento_2007(const BufferValores& buffer, const ParametrosValidacion& p,
                                                 ServiciosValidacion& servicios)
{
    return detalle::ValidarArrendamiento("ValidarArrendamiento_2007", buffer, p, servicios,
                                         FormatoEjercicio::Hasta2007);
}

} // namespace tesmarn::Importacion
