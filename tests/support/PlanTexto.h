#pragma once

#include "kit/PlanHabilitacion.h"

#include <string>
#include <vector>

// An enable plan as short text, for tables of expected plans: per control
// "name=" and three marks: A open / C closed, W white / G grey, x cleared,
// "." where the plan leaves that part alone; "---" for a control the plan
// does not name.
inline std::string PlanComoTexto(const ulmora::PlanHabilitacion& plan, const std::vector<const char*>& controles)
{
    std::string texto;
    for (const char* control : controles) {
        if (!texto.empty())
            texto += ' ';
        texto += control;
        texto += '=';
        const ulmora::EstadoControl* e = ulmora::EstadoDe(plan, control);
        if (!e) {
            texto += "---";
            continue;
        }
        texto += e->abierto ? (*e->abierto ? 'A' : 'C') : '.';
        texto += e->blanco ? (*e->blanco ? 'W' : 'G') : '.';
        texto += e->limpiar ? 'x' : '.';
    }
    return texto;
}

// The commands of a plan in the order crear, editar, eliminar, cancelar,
// sibling screen, cerrar, guardar: 1 on, 0 off, "." left as it is.
inline std::string ComandosComoTexto(const ulmora::PlanComandos& p)
{
    std::string texto;
    for (bool b : {p.crear, p.editar, p.eliminar, p.cancelar, p.otraPantalla, p.cerrar})
        texto += b ? '1' : '0';
    texto += p.guardar ? (*p.guardar ? '1' : '0') : '.';
    return texto;
}
