#pragma once

namespace ulmora {

class VentanaPrincipal;

namespace arrendamientos {

// Registers the lease screen, which the declared-party screen opens by name.
void Registrar(VentanaPrincipal& principal);

} // namespace arrendamientos

} // namespace ulmora
