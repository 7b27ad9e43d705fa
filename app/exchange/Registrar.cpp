/*
 * Connects the exchange screens to the program in two steps: each screen name is registered with a
 * function that shows it, then menu commands are bound to actions that ask for a screen by name.
 * Nothing is shown during Registrar itself. The two submission commands open the same screen and
 * tell their cases apart through the shared cImprGrabar, which they fill in first.
 */
#include "exchange/Registrar.h"

#include "exchange/Ventanas.h"
#include "exchange/frmEnvTelematico_347.h"
#include "exchange/frmExporDtes_347.h"
#include "exchange/frmImpContraste.h"
#include "exchange/frmImpDtes_347.h"
#include "exchange/frmImpOpeArr_347.h"
#include "exchange/frmImpSoporte_347.h"
#include "exchange/frmSelFichero_347.h"
#include "kit/Pantallas.h"
#include "kit/VentanaPrincipal.h"
#include "state/cImprGrabar.h"
#include "state/cPresentador.h"

namespace ulmora::intercambio {

namespace {

template <typename Pantalla>
void registrarEnPrincipal(NombrePantalla nombre)
{
    // The screen is created inside the lambda, so every showing builds a new one and registering
    // builds none.
    General::RegistrarPantalla(nombre, [] { Intercambio::MostrarEnPrincipal(new Pantalla); });
}

void asignar(VentanaPrincipal& principal, ComandoMenu menu, NombrePantalla pantalla)
{
    // `pantalla` is captured by value because the action runs long after this function has
    // returned.
    principal.asignarAccion(menu, [pantalla] { General::MostrarPantalla(pantalla); });
}

} // namespace

void Registrar(VentanaPrincipal& principal)
{
    // These two are shown through their own static Mostrar with a null argument, not through
    // MostrarEnPrincipal.
    General::RegistrarPantalla(NombrePantalla::frmSelFichero_347, [] { frmSelFichero_347::Mostrar(nullptr); });
    General::RegistrarPantalla(NombrePantalla::frmImpContraste, [] { frmImpContraste::Mostrar(nullptr); });
    registrarEnPrincipal<frmImpSoporte_347>(NombrePantalla::frmImpSoporte_347);
    registrarEnPrincipal<frmImpDtes_347>(NombrePantalla::frmImpDtes_347);
    registrarEnPrincipal<frmImpOpeArr_347>(NombrePantalla::frmImpOpeArr_347);
    registrarEnPrincipal<frmExporDtes_347>(NombrePantalla::frmExporDtes_347);
    registrarEnPrincipal<frmEnvTelematico_347>(NombrePantalla::frmEnvTelematico_347);

    asignar(principal, ComandoMenu::mnuImpSop, NombrePantalla::frmImpSoporte_347);
    asignar(principal, ComandoMenu::mnuImpDec, NombrePantalla::frmImpDtes_347);
    asignar(principal, ComandoMenu::mnuImpDecArr, NombrePantalla::frmImpOpeArr_347);
    asignar(principal, ComandoMenu::mnuExpDec, NombrePantalla::frmExporDtes_347);
    // Submission without a certificate: one declarant, individual.
    principal.asignarAccion(ComandoMenu::mnuTelPar, [] {
        cImprGrabar& run = cImprGrabar::instancia();
        // Set before the screen is shown, since MostrarPantalla receives just a name and cannot
        // carry these choices.
        run.TipoEnvio = 1;
        run.IndCol = 0;
        run.UnDte = true;
        General::MostrarPantalla(NombrePantalla::frmEnvTelematico_347);
    });
    // With a certificate: collective, one declarant only while no presenter is held.
    principal.asignarAccion(ComandoMenu::mnuTelGes, [] {
        cImprGrabar& run = cImprGrabar::instancia();
        run.TipoEnvio = 2;
        run.IndCol = 1;
        // Evaluated at each menu choice, not at registration: CODPRES 0 gives true, any other
        // value false.
        run.UnDte = cPresentador::instancia().CODPRES == 0;
        General::MostrarPantalla(NombrePantalla::frmEnvTelematico_347);
    });
}

} // namespace ulmora::intercambio
