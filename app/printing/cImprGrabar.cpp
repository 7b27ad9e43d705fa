/*
 * Holds the one run object, built on first use and shared by reference, and clears its year and
 * currency on request.
 */
#include "printing/cImprGrabar.h"

namespace ulmora {

cImprGrabar& cImprGrabar::instancia()
{
    static cImprGrabar objeto;
    return objeto;
}

void cImprGrabar::InicializarDatos()
{
    Ejercicio = 0;
    Moneda.clear();
}

void cImprGrabar::TotalDeclarados() {}

void cImprGrabar::GrabarDeclaraciones(QWidget*, bool& completo)
{
    completo = false;
}

void cImprGrabar::ExportarDte() {}

} // namespace ulmora
