#pragma once

#include "engine/layouts/FormatoEjercicio.h"
#include "engine/validators/BufferValores.h"

namespace tesmarn {

// The store's records built from a validated field buffer.

// The 18-slot declarant record (slot 0, the key, 0); texts trimmed and the
// numeric slots as numbers (a blank one 0).
automation::Variant RegistroDeclarante(const BufferValores& buffer);
// The 28-slot declared-party record of the declaration `declaracion`.
automation::Variant RegistroDeclarado(const BufferValores& buffer, FormatoEjercicio formato, qint32 declaracion);
// The 16-slot lease record of the declaration `declaracion`.
automation::Variant RegistroArrendamiento(const BufferValores& buffer, FormatoEjercicio formato, qint32 declaracion);

} // namespace tesmarn
