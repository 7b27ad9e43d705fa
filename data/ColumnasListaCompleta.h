#pragma once

// The all-columns lists of a declaration's parties and leases: the result
// tables of ObtenerDeclaradosOpe (and its parts) and ObtenerTodosLosArr,
// whose orders differ from the tables'. The library selects by them and the
// drafts read them by them, so both take each position by name from here.
// Header-only, so the program may include it without linking the library.

#include "data/ColumnasArrendamiento.h"
#include "data/ColumnasDeclarado.h"

namespace tesmarn {

// Every column of a party, the key first.
inline constexpr auto kListaCompletaDeclarado = ListaColumnas(
    kTablaTDeclarados,
    {"codope", "coddeclar", "provo", "paiso", "nifo", "razon", "claveopo", "importe", "claverep", "opeseg", "opearr",
     "impmet", "impinm", "impopeT1", "impopeT2", "impopeT3", "impopeT4", "impmobT1", "impmobT2", "impmobT3",
     "impmobT4", "ejerimpmet", "siglaspaisintra", "nifpaisintra", "opeivacaja", "opeinvsujpas", "operegposadu",
     "impanudevopecaj"});
static_assert(kListaCompletaDeclarado.size() == std::size_t(kTablaTDeclarados.Cuenta));

// Every column of a lease but the lessor's province, the key first and the
// premises' province (provi) third.
inline constexpr auto kListaCompletaArrendamiento = ListaColumnas(
    kTablaTArrendamientos, {"codarr", "coddeclar", "provi", "paiso", "nifa", "razon", "importe", "municipioa", "refcat",
                            "viaa", "domicilioa", "numeroa", "escaleraa", "pisoa", "puertaa"});

} // namespace tesmarn
