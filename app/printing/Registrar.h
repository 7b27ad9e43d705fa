#pragma once

namespace ulmora {

class VentanaPrincipal;

namespace impresion {

// The print and record screen, opened by name and from the main window's
// "Grabar y/o imprimir oficial".
void Registrar(VentanaPrincipal& principal);

} // namespace impresion
} // namespace ulmora
