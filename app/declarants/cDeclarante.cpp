/*
 * Provides the one shared declarant, built on first use; GuardarDeclarante answers the key that
 * CODDEC already holds.
 */
#include "declarants/cDeclarante.h"

namespace ulmora {

cDeclarante& cDeclarante::instancia()
{
    static cDeclarante objeto;
    return objeto;
}

void cDeclarante::ObtenerDeclarantes() {}

void cDeclarante::CargarDeclarante(std::int32_t, const automation::Variant&) {}

std::int32_t cDeclarante::GuardarDeclarante()
{
    return CODDEC;
}

} // namespace ulmora
