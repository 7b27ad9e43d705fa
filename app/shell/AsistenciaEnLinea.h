#pragma once

#include <QUrl>

namespace ulmora {

// The online assistance that the outside component's cMiscelaneos offers:
// the program lends it the description window and the opening of the
// assistance address in the browser.
namespace AsistenciaEnLinea {

// Installs both into Drellwick.cMiscelaneos.
void Instalar();

// The assistance address: the setting "AsistenciaOnline/URL" of the
// program's settings, when it is a valid https address; the default
// otherwise.
QUrl Direccion();

} // namespace AsistenciaEnLinea

} // namespace ulmora
