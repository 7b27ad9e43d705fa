#pragma once

#include "platform/automation/DispatchObject.h"

namespace drellwick {

// The outside component's miscellany: identity-number checks, cleaning of
// imported lines and the online assistance. The assistance needs windows, so
// the program installs it; without it those two members do nothing.
class cMiscelaneos : public automation::DispatchObject<cMiscelaneos>
{
public:
    struct AsistenciaEnLinea
    {
        void (*acceso)(int idioma) = nullptr;
        void (*informacion)(int idioma, qintptr parent) = nullptr;
    };
    static void instalarAsistencia(const AsistenciaEnLinea& asistencia);

    static const std::vector<automation::Member<cMiscelaneos>>& members();

    int idioma = 0;
    qintptr Parent = 0;
};

} // namespace drellwick
