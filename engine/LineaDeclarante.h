#pragma once

#include "engine/ValoresRegistro.h"

class QIODevice;

namespace tesmarn {

// The declarants-file line of a declarant (DatosDeclarante as loaded; the key
// is not written), 162 characters without line end.
QString LineaDeclarante(Ranuras declarante);

// Writes the declarant's line to `fichero` in Windows-1252 with CR LF. A
// character the code page cannot hold or a failed write raises an error;
// `errorSistema`, when given, gets the system's error number of a failed
// write (ENOSPC when the system refused it without one).
void EscribirDeclarante(QIODevice& fichero, Ranuras declarante, int* errorSistema = nullptr);

} // namespace tesmarn
