#pragma once

#include "engine/validators/BufferValores.h"
#include "engine/validators/ListaErroresImportacion.h"
#include "engine/validators/ServiciosValidacion.h"

namespace tesmarn::Importacion {

// Judges an imported declarant (a declarants-file line or the declarant
// record of a submission file) before it is stored.
ListaErroresImportacion ValidarDte(const BufferValores& buffer, int limite, ServiciosValidacion& servicios);

} // namespace tesmarn::Importacion
