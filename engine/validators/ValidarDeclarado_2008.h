#pragma once

#include "engine/validators/BufferValores.h"
#include "engine/validators/ListaErroresImportacion.h"
#include "engine/validators/ReglasImportacion.h"

namespace tesmarn::Importacion {

// Judges a declared-party record of a declaration of 2008 to 2010.
ListaErroresImportacion ValidarDeclarado_2008(const BufferValores& buffer, const ParametrosValidacion& p,
                                              ServiciosValidacion& servicios);

namespace detalle {
// The rules of the 180-character layouts; before 2008 countries are numbers
// and there are no cash or property-transfer amounts. `validador` names
// the source of a failure.
ListaErroresImportacion ValidarDeclarado180(const char* validador, const BufferValores& buffer,
                                            const ParametrosValidacion& p, ServiciosValidacion& servicios,
                                            bool antesDe2008);
} // namespace detalle

} // namespace tesmarn::Importacion
