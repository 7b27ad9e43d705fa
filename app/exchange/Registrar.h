#pragma once

namespace ulmora {
class MDI347;
}

namespace ulmora::intercambio {

// The import, export and telematic menu items, and the file exchange
// screens by name.
void Registrar(MDI347& principal);

} // namespace ulmora::intercambio
