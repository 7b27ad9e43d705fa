#pragma once

// The totals of a declaration's parties by operation key, as the library's
// ObtenerTotalDeclarados and ObtenerTotalDeclaradosVarDtes answer them: one
// row per key with the key, the sum of its amounts (hundredths) and the
// number of its parties. Readers take each position by name from here.
// Header-only, so the program may include it without linking the library.

#include "data/DefinicionTabla.h"

namespace tesmarn {

inline constexpr std::array<const char*, 3> kTotalesPorClave = {"claveopo", "importe", "cuenta"};

} // namespace tesmarn
