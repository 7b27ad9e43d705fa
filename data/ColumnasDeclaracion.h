#pragma once

// The columns of the result tables the library hands out about declarations:
// the declaration list, the latest year with its currency, and the parties'
// totals by operation key. The library builds them and the program reads
// them by these names, so both take each position from here.
// Header-only, so the program may include it without linking the library.

#include "data/DefinicionTabla.h"

#include <array>

namespace tesmarn {

// ObtenerDeclaraciones: key, year, currency, number of parties and of
// leases; the table has one empty column after them.
inline constexpr std::array<const char*, 5> kListaDeclaraciones{"coddecla", "ejercicio", "moneda", "declarados",
                                                                "arrendamientos"};

// MaxEjerMon: the latest year and its currency.
inline constexpr std::array<const char*, 2> kEjercicioMoneda{"ejercicio", "moneda"};

// ObtenerTotalDeclarados and ObtenerTotalDeclaradosVarDtes: per operation
// key, the sum of the amounts (hundredths) and the number of parties.
inline constexpr std::array<const char*, 3> kTotalesClave{"claveopo", "importe", "numero"};

} // namespace tesmarn
