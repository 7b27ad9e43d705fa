/*
 * Derives one progress step's actions from its counts. Cancelling needs a positive total and does
 * not skip the comparison below, so a cancelled unfinished step still pumps and sets the value.
 */
#include "kit/EstadoProgreso.h"

namespace ulmora {

EstadoProgreso EstadoProgreso::Paso(std::int32_t total, std::int32_t paso, bool cancelar)
{
    EstadoProgreso e;
    if (total > 0) {
        e.fijarMaximo = true;
        if (cancelar) {
            e.respuesta = true;
            e.cerrar = true;
        }
    }
    if (paso < total) {
        e.bombear = true;
        e.fijarValor = true;
    } else if (paso == total) {
        e.fijarValor = true;
        e.cerrar = true;
    } else {
        e.cerrar = true;
    }
    return e;
}

} // namespace ulmora
