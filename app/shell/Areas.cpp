#include "shell/Areas.h"

#include "declarants/Registrar.h"
#include "exchange/Registrar.h"
#include "leases/Registrar.h"
#include "parties/Registrar.h"
#include "printing/Registrar.h"

namespace ulmora {

// Each area exports one `Registrar(VentanaPrincipal&)` in its own namespace and adds
// one line here.
void RegistrarAreas(VentanaPrincipal& principal)
{
    declarantes::Registrar(principal);
    declarados::Registrar(principal);
    arrendamientos::Registrar(principal);
    impresion::Registrar(principal);
    intercambio::Registrar(principal);
}

} // namespace ulmora
