#pragma once

#include "kit/Menus.h"
#include "platform/automation/Variant.h"

namespace ulmora {

class VentanaPrincipal;

// The menu state of the main window, worked out from the stored data.
namespace General {

// The three sweeps over the main window's menu items (names beginning with
// "mnu" but not "mnuSep") and toolbar buttons. They change enabled state only.
void HabilitarTodosLosMenus();
void DeshabilitarTodosLosMenus();
// DeshabilitarMenus (kit/Menus.h) is this file's, installed as the program
// loads.

} // namespace General

// What the menus depend on.
struct EstadoMenus
{
    qint32 NumDecla = 0;
    // Up to four declarants, highest keys first: (column, row) key, NIF,
    // name, rows from 1; Null when there is none.
    automation::Variant ultimos = automation::Variant::null();
    bool hayDeclaraciones = false;
};

namespace MenusPorEstado {

// The number of declarants in the working database (cGeneral.NumDecla).
qint32 NumDecla();
void InicializarContadores();

// Asks the library for the state.
EstadoMenus LeerEstado();

// Enables and fills the main window's menus for `estado`.
void Aplicar(VentanaPrincipal& ventana, const EstadoMenus& estado);

// HabilitarMenu (kit/Menus.h), cGeneral.HabilitarMenu, is this file's too:
// it counts, reads the state and applies it to the main window.

} // namespace MenusPorEstado

} // namespace ulmora
