#pragma once

namespace ulmora {

class MDI347;

namespace impresion {

// The print and record screen, opened by name and from the main window's
// "Grabar y/o imprimir oficial".
void Registrar(MDI347& principal);

} // namespace impresion
} // namespace ulmora
