/*
 * Holds the single shared declaration object, built on the first call to instancia; its integer
 * queries answer 0, its Variant queries answer Null, and the remaining methods have empty bodies.
 */
#include "declarants/cDeclaracion.h"

namespace ulmora {

cDeclaracion& cDeclaracion::instancia()
{
    static cDeclaracion objeto;
    return objeto;
}

void cDeclaracion::InicializarValores() {}

std::int32_t cDeclaracion::ObtenerDeclaracion(std::int32_t, std::int32_t)
{
    return 0;
}

void cDeclaracion::ObtenerTotalDeclarados() {}

automation::Variant cDeclaracion::ObtenerTotalDeclaradosVarDtes(const automation::Variant&)
{
    return automation::Variant::null();
}

std::int32_t cDeclaracion::ObtenerTotalArrendamientos()
{
    return 0;
}

automation::Variant cDeclaracion::MaxEjerMon(bool, std::int32_t)
{
    return automation::Variant::null();
}

} // namespace ulmora
