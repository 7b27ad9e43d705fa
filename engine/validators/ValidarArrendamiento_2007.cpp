#include "engine/validators/ValidarArrendamiento_2007.h"

#include "engine/validators/ReglasArrendamiento.h"

namespace tesmarn::Importacion {

ListaErroresImportacion ValidarArrendamiento_2007(const BufferValores& buffer, const ParametrosValidacion& p,
                                                 ServiciosValidacion& servicios)
{
    return detalle::ValidarArrendamiento("ValidarArrendamiento_2007", buffer, p, servicios,
                                         detalle::GeneracionArrendamiento::Antes2008);
}

} // namespace tesmarn::Importacion
