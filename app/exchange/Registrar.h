#pragma once

namespace ulmora {
class VentanaPrincipal;
}

namespace ulmora::intercambio {

// The import, export and telematic menu items, and the file exchange
// screens by name.
void Registrar(VentanaPrincipal& principal);

} // namespace ulmora::intercambio
