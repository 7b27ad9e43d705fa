#include "shell/Areas.h"

#include "shell/MDI347.h"

#include "exchange/Registrar.h"

namespace ulmora {

// Each area exports one `Registrar(MDI347&)` in its own namespace and adds
// one line here.
void RegistrarAreas(MDI347& principal)
{
    intercambio::Registrar(principal);
}

} // namespace ulmora
