#include "exchange/Registrar.h"

#include "declarants/cPresentador.h"
#include "exchange/Ventanas.h"
#include "exchange/frmImpContraste.h"
#include "exchange/frmImpDtes_347.h"
#include "exchange/frmImpSoporte_347.h"
#include "exchange/frmSelFichero_347.h"
#include "kit/Pantallas.h"
#include "printing/cImprGrabar.h"
#include "shell/MDI347.h"

namespace ulmora::intercambio {

void Registrar(MDI347& principal)
{
    General::RegistrarPantalla(QStringLiteral("frmSelFichero_347"), [] { frmSelFichero_347::Mostrar(nullptr); });
    General::RegistrarPantalla(QStringLiteral("frmImpContraste"), [] { frmImpContraste::Mostrar(nullptr); });
    General::RegistrarPantalla(QStringLiteral("frmImpSoporte_347"),
                               [] { Intercambio::MostrarEnPrincipal(new frmImpSoporte_347); });
    General::RegistrarPantalla(QStringLiteral("frmImpDtes_347"),
                               [] { Intercambio::MostrarEnPrincipal(new frmImpDtes_347); });

    principal.asignarAccion(QStringLiteral("mnuImpSop"), [] { General::MostrarPantalla(QStringLiteral("frmImpSoporte_347")); });
    principal.asignarAccion(QStringLiteral("mnuImpDec"), [] { General::MostrarPantalla(QStringLiteral("frmImpDtes_347")); });
}

} // namespace ulmora::intercambio
