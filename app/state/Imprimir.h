#pragma once

namespace ulmora::Imprimir {

// Draft sheets of the declared parties of cListaDeclaraciones.CodDecla;
// nothing when there are none.
void ImprimirBorradorDeclarados();
// Draft sheets of its leases; one blank sheet when there are none.
void ImprimirBorradorArrendamientos();

// The output cImprGrabar.Impreso names (0 label, 1 draft, 2 interested
// party's copy, 3 administration's copy) for the run's declarants, with the
// presenter's sheet after them in a collective run.
void ImprimirDeclaraciones();

} // namespace ulmora::Imprimir
