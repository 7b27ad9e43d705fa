/*
 * Ties the print and record screen to its name and to a menu command, which sets ProcImprimir to 0
 * first so that the screen opens with its declarant list.
 */
#include "printing/Registrar.h"

#include "kit/Pantallas.h"
#include "kit/VentanaPrincipal.h"
#include "printing/frmImprimirGrabar_347.h"
#include "state/cImprGrabar.h"

namespace ulmora::impresion {

void Registrar(VentanaPrincipal& principal)
{
    General::RegistrarPantalla(NombrePantalla::frmImprimirGrabar_347, [] { MostrarImprimirGrabar(); });
    principal.asignarAccion(ComandoMenu::mnuGraImpOfi, [] {
        cImprGrabar::instancia().ProcImprimir = 0;
        General::MostrarPantalla(NombrePantalla::frmImprimirGrabar_347);
    });
}

} // namespace ulmora::impresion
