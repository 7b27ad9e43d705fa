#include "shell/Areas.h"

#include "shell/MDI347.h"

#include "leases/Registrar.h"

namespace ulmora {

// Each area exports one `Registrar(MDI347&)` in its own namespace and adds
// one line here.
void RegistrarAreas(MDI347& principal)
{
    arrendamientos::Registrar(principal);
}

} // namespace ulmora
