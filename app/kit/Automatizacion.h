#pragma once

#include "platform/automation/Object.h"

#include <QString>

namespace ulmora {

// One library request: create Tesmarn.<clase>, give it the database paths
// it needs from the program-wide values, call, release (end of scope).
enum class RutasPeticion { Ninguna, Mod, Lec, Ambas };

automation::Object CrearObjetoBiblioteca(const QString& clase, RutasPeticion rutas);

// Lends the library the program's busy cursor and message box. Called once by
// the start-up, before the first request.
void InstalarGanchosBiblioteca();

// The busy cursor lent to the library: it takes the wait cursor around each
// of its steps, in pairs that nest; each "off" gives back the newest level
// its "on" took, never a level of the screen that runs the job.
void CursorBiblioteca(bool ocupado);

} // namespace ulmora
