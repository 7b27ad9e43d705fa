/*
 * Defines the two draft-sheet functions; neither reads or changes state.
 */
#include "printing/Imprimir.h"

namespace ulmora::Imprimir {

void ImprimirBorradorDeclarados() {}

void ImprimirBorradorArrendamientos() {}

} // namespace ulmora::Imprimir
