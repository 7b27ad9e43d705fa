#include "kit/VentanaPrincipal.h"

namespace ulmora {

namespace {
VentanaPrincipal* g_actual = nullptr;
} // namespace

VentanaPrincipal* VentanaPrincipal::actual()
{
    return g_actual;
}

void VentanaPrincipal::hacerActual(VentanaPrincipal* principal)
{
    g_actual = principal;
}

void VentanaPrincipal::dejarDeSerActual(VentanaPrincipal* principal)
{
    if (g_actual == principal)
        g_actual = nullptr;
}

namespace General {

QWidget* Principal()
{
    VentanaPrincipal* principal = VentanaPrincipal::actual();
    return principal ? principal->ventana() : nullptr;
}

} // namespace General

} // namespace ulmora
