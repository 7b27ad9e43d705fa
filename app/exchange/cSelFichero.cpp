/*
 * Holds the program's single file choice, created on first use.
 */
#include "exchange/cSelFichero.h"

namespace ulmora {

cSelFichero& cSelFichero::instancia()
{
    static cSelFichero objeto;
    return objeto;
}

} // namespace ulmora
