#pragma once

#include <functional>

namespace ulmora {

// The main window's menus as working screens change them. The main window's
// menu code installs both as the program loads; without it (a screen alone)
// they do nothing.
namespace General {

// What every working screen runs when it opens: only the help stays usable.
void DeshabilitarMenus();

// Installs the two commands below and above.
void FijarMenus(std::function<void()> deshabilitar, std::function<void()> habilitarPorEstado);

} // namespace General

namespace MenusPorEstado {

// Enables and fills the main window's menus from the stored data; errors
// reach the caller.
void HabilitarMenu();

} // namespace MenusPorEstado

} // namespace ulmora
