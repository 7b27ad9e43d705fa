/*
 * Finds a control's entry in an enable plan and derives a list screen's command flags from whether
 * it has rows and changes.
 */
#include "kit/PlanHabilitacion.h"

#include <cstring>

namespace ulmora {

// Names compare by content and the first match wins; the pointer is into `plan`, so it lasts only
// while the plan is unchanged.
const EstadoControl* EstadoDe(const PlanHabilitacion& plan, const char* control)
{
    for (const EstadoControl& e : plan) {
        if (std::strcmp(e.control, control) == 0)
            return &e;
    }
    return nullptr;
}

PlanComandos CalcularPlanComandos(bool hayFilas, bool modificado)
{
    PlanComandos plan;
    if (!hayFilas) {
        plan.editar = false;
        plan.eliminar = false;
        plan.guardar = modificado;
    }
    return plan;
}

} // namespace ulmora
