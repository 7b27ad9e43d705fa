#pragma once

namespace ulmora {

class MDI347;

namespace arrendamientos {

// Registers the lease screen, which the declared-party screen opens by name.
void Registrar(MDI347& principal);

} // namespace arrendamientos

} // namespace ulmora
