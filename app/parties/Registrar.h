#pragma once

namespace ulmora {
class MDI347;
}

namespace ulmora::declarados {

// Registers the declared-party screen, opened by name from the declarations
// and lease screens.
void Registrar(MDI347& principal);

} // namespace ulmora::declarados
