/*
 * Builds the one shared declaration list on first use.
 */
#include "declarants/cListaDeclaraciones.h"

namespace ulmora {

cListaDeclaraciones& cListaDeclaraciones::instancia()
{
    static cListaDeclaraciones objeto;
    return objeto;
}

} // namespace ulmora
