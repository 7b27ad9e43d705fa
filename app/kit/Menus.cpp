/*
 * Keeps two callbacks that FijarMenus installs and the other two functions run, so screens can
 * change the menus without depending on the main window.
 */
#include "kit/Menus.h"

#include <utility>

namespace ulmora {

namespace {

struct Menus
{
    std::function<void()> deshabilitar;
    std::function<void()> habilitarPorEstado;
};

Menus& menus()
{
    // Built on first use, so installing is possible even during static initialisation.
    static Menus instalados;
    return instalados;
}

} // namespace

namespace General {

void DeshabilitarMenus()
{
    if (menus().deshabilitar)
        menus().deshabilitar();
}

void FijarMenus(std::function<void()> deshabilitar, std::function<void()> habilitarPorEstado)
{
    menus().deshabilitar = std::move(deshabilitar);
    menus().habilitarPorEstado = std::move(habilitarPorEstado);
}

} // namespace General

namespace MenusPorEstado {

void HabilitarMenu()
{
    // Calling an empty std::function would throw.
    if (menus().habilitarPorEstado)
        menus().habilitarPorEstado();
}

} // namespace MenusPorEstado

} // namespace ulmora
