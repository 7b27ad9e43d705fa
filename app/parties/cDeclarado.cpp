/*
 * Provides the one shared cDeclarado, built on the first call to instancia().
 */
#include "parties/cDeclarado.h"

namespace ulmora {

cDeclarado& cDeclarado::instancia()
{
    static cDeclarado objeto;
    return objeto;
}

void cDeclarado::ObtenerDeclaradosOpe() {}

void cDeclarado::InicializarDeclarado() {}

} // namespace ulmora
