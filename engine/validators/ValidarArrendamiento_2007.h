#pragma once

#include "engine/validators/BufferValores.h"
#include "engine/validators/ListaErroresImportacion.h"
#include "engine/validators/ReglasImportacion.h"

namespace tesmarn::Importacion {

// Judges a lease record of a declaration of before 2008.
ListaErroresImportacion ValidarArrendamiento_2007(const BufferValores& buffer, const ParametrosValidacion& p,
                                                 ServiciosValidacion& servicios);

} // namespace tesmarn::Importacion
