/*
 * Ties the name frmDeclarados_347 to a call that builds and shows that screen.
 */
#include "parties/Registrar.h"

#include "kit/Pantallas.h"
#include "parties/frmDeclarados_347.h"

namespace ulmora::declarados {

void Registrar(VentanaPrincipal&)
{
    General::RegistrarPantalla(NombrePantalla::frmDeclarados_347, [] { frmDeclarados_347::Mostrar(); });
}

} // namespace ulmora::declarados
