#pragma once

namespace ulmora {

class VentanaPrincipal;

namespace declarantes {

// The declarant, declarant list, declarations and presenter screens, and the
// main window's commands that open them.
void Registrar(VentanaPrincipal& principal);

} // namespace declarantes
} // namespace ulmora
