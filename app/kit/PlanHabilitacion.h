#pragma once

#include <optional>
#include <vector>

namespace ulmora {

// What a rule does to one control of a record frame: open or close it, paint
// it white (usable) or grey, clear it. Unset parts leave the control as it is.
struct EstadoControl
{
    const char* control; // objectName
    std::optional<bool> abierto;
    std::optional<bool> blanco;
    bool limpiar = false;
};

// An enable plan: worked out by a state object from its record and rules,
// applied to the screen's controls by name (PantallaListaRegistro).
using PlanHabilitacion = std::vector<EstadoControl>;

// The entry of `control` in the plan, or nullptr.
const EstadoControl* EstadoDe(const PlanHabilitacion& plan, const char* control);

// The commands of a list-plus-record screen while its list shows: with an
// empty list only creating (here or on the sibling screen), closing and
// cancelling stay, and saving only when something was changed. With rows
// every command but saving is on; saving is then left as it is.
struct PlanComandos
{
    bool crear = true;
    bool editar = true;
    bool eliminar = true;
    bool cancelar = true;
    bool otraPantalla = true; // create on the sibling screen
    bool cerrar = true;
    std::optional<bool> guardar;
};

PlanComandos CalcularPlanComandos(bool hayFilas, bool modificado);

} // namespace ulmora
