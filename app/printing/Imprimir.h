#pragma once

namespace ulmora::Imprimir {

// Draft sheets of the declared parties of cListaDeclaraciones.CodDecla;
// nothing when there are none.
void ImprimirBorradorDeclarados();
// Draft sheets of its leases; one blank sheet when there are none.
void ImprimirBorradorArrendamientos();

} // namespace ulmora::Imprimir
