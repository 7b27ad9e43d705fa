#include "engine/validators/ValidarArrendamiento_2008.h"

#include "engine/validators/ReglasArrendamiento.h"

namespace tesmarn::Importacion {

ListaErroresImportacion ValidarArrendamiento_2008(const BufferValores& buffer, const ParametrosValidacion& p,
                                                 ServiciosValidacion& servicios)
{
    return detalle::ValidarArrendamiento("ValidarArrendamiento_2008", buffer, p, servicios,
                                         detalle::GeneracionArrendamiento::Desde2008);
}

} // namespace tesmarn::Importacion
