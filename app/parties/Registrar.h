#pragma once

namespace ulmora {
class VentanaPrincipal;
}

namespace ulmora::declarados {

// Registers the declared-party screen, opened by name from the declarations
// and lease screens.
void Registrar(VentanaPrincipal& principal);

} // namespace ulmora::declarados
