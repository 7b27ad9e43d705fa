/*
 * Gives callers one writable mode for the whole run, starting at browsing.
 */
#include "state/ModoDeclaracion.h"

namespace ulmora {

std::int32_t& ModoDeclaracionCompartido()
{
    static std::int32_t modo = 0;
    return modo;
}

} // namespace ulmora
