/*
 * Holds the one shared lease object, built on the first call to instancia().
 */
#include "leases/cArrendamiento.h"

namespace ulmora {

cArrendamiento& cArrendamiento::instancia()
{
    static cArrendamiento objeto;
    return objeto;
}

void cArrendamiento::ObtenerTodosLosArr(std::int32_t) {}

void cArrendamiento::InicializarArrendamiento() {}

} // namespace ulmora
