/*
 * Judges a record of the oldest layout: passing true to the rules shared with 2008 selects numeric
 * countries and the earlier duplicate test.
 */
#include "engine/validators/ValidarDeclarado_2007.h"

#include "engine/validators/ValidarDeclarado_2008.h"

namespace tesmarn::Importacion {

ListaErroresImportacion ValidarDeclarado_2007(const BufferValores& buffer, const ParametrosValidacion& p,
                                              ServiciosValidacion& servicios)
{
    return detalle::ValidarDeclarado180("ValidarDeclarado_2007", buffer, p, servicios, true);
}

} // namespace tesmarn::Importacion
