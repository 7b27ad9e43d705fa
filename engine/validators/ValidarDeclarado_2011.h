#pragma once

#include "engine/validators/BufferValores.h"
#include "engine/validators/ListaErroresImportacion.h"
#include "engine/validators/ReglasImportacion.h"

namespace tesmarn::Importacion {

// Judges a declared-party record of a declaration of 2011 to 2013.
ListaErroresImportacion ValidarDeclarado_2011(const BufferValores& buffer, const ParametrosValidacion& p,
                                              ServiciosValidacion& servicios);

} // namespace tesmarn::Importacion
