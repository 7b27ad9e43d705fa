#pragma once

#include "engine/validators/BufferValores.h"
#include "engine/validators/ListaErroresImportacion.h"
#include "engine/validators/ReglasImportacion.h"

namespace tesmarn::Importacion {

// Judges a lease record of a declaration of 2014 or later.
ListaErroresImportacion ValidarArrendamiento_2014(const BufferValores& buffer, const ParametrosValidacion& p,
                                                 ServiciosValidacion& servicios);

} // namespace tesmarn::Importacion
