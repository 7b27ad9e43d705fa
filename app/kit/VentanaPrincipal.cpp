/*
 * Keeps the one pointer to the current main window, which it does not own, and reaches the
 * window's widget through it to announce a language change.
 */
#include "kit/VentanaPrincipal.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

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
    // A window that has already been replaced must not clear its successor.
    if (g_actual == principal)
        g_actual = nullptr;
}

namespace General {

QWidget* Principal()
{
    VentanaPrincipal* principal = VentanaPrincipal::actual();
    return principal ? principal->ventana() : nullptr;
}

void AvisarCambioIdioma()
{
    if (QWidget* principal = Principal()) {
        // Sent, not posted: it is handled before the call returns, so it can live on the stack.
        QEvent cambio(QEvent::LanguageChange);
        QCoreApplication::sendEvent(principal, &cambio);
    }
}

} // namespace General

} // namespace ulmora
