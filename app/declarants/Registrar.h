#pragma once

namespace ulmora {

class MDI347;

namespace declarantes {

// The declarant, declarant list, declarations and presenter screens, and the
// main window's commands that open them.
void Registrar(MDI347& principal);

} // namespace declarantes
} // namespace ulmora
