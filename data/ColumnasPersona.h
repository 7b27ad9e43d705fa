#pragma once

// The columns of a declarant and of the presenter: their tables, slot by slot
// of the 18-slot record DatosDeclarante that the library hands out and takes
// back for both, and the declarant list. The library writes and reads by
// them and the program builds and reads the same records by them, so both
// take each position by name from here.
// Header-only, so the program may include it without linking the library.

#include "data/DefinicionTabla.h"

namespace tesmarn {

// TDeclarante by slot of the record DatosDeclarante.
inline constexpr DefinicionTabla<18> kTablaTDeclarante = DefinicionPersona(
    "TDeclarante", {"coddec", "dni_cifd", "nombred", "viad", "domiciliod", "numerod", "letrad", "escalerad", "pisod",
                    "manod", "cod", "codpostald", "municipiod", "prefijod", "telefonod", "nombrepd", "prefijopd",
                    "telefonopd"});
static_assert(kTablaTDeclarante.Completa());

// TPresentador by slot of the record DatosDeclarante.
inline constexpr DefinicionTabla<18> kTablaTPresentador = DefinicionPersona(
    "TPresentador", {"codpres", "dni_cif", "nombre", "via", "domicilio", "numero", "letra", "escalera", "piso", "mano",
                     "cod", "codpostal", "municipio", "prefijo", "telefono", "nombrep", "prefijop", "telefonop"});
static_assert(kTablaTPresentador.Completa());

// The declarant list (ObtenerDeclarantes, ObtenerUltimosDeclarantes, and
// the declarants of a year): key, NIF and name.
inline constexpr auto kListaDeclarantes = ListaColumnas(kTablaTDeclarante, {"coddec", "dni_cifd", "nombred"});

} // namespace tesmarn
