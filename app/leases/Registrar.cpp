#include "leases/Registrar.h"

#include "kit/Pantallas.h"
#include "leases/frmArrendamientos_347.h"

namespace ulmora::arrendamientos {

void Registrar(VentanaPrincipal& principal)
{
    (void)principal; // the leases have no menu item of their own
    General::RegistrarPantalla(NombrePantalla::frmArrendamientos_347, [] { frmArrendamientos_347::Mostrar(); });
}

} // namespace ulmora::arrendamientos
