#pragma once

// The columns of a lease: the table's, in the order of the save record
// DatosArrendamiento, those of the load form CargarArrendamiento answers and
// those of the lease list.
// The library writes and reads by them and the program builds and reads the
// same records by them, so both take each position by name from here.
// Header-only, so the program may include it without linking the library.

#include "data/DefinicionTabla.h"

namespace tesmarn {

// TArrendamientos, in the order of the save record DatosArrendamiento.
inline constexpr DefinicionTabla<16> kTablaTArrendamientos{
    "TArrendamientos",
    {{
        {"codarr", TipoColumna::Entero},
        {"coddeclar", TipoColumna::Entero},
        {"prova", TipoColumna::Entero},
        {"paiso", TipoColumna::Texto},
        {"nifa", TipoColumna::Texto, ReglaTexto::BlancoSiVacio},
        {"razon", TipoColumna::Texto, ReglaTexto::BlancoSinComillas},
        {"importe", TipoColumna::Importe},
        {"municipioa", TipoColumna::Texto, ReglaTexto::BlancoSinComillas},
        {"refcat", TipoColumna::Texto, ReglaTexto::BlancoSinComillas},
        {"viaa", TipoColumna::Texto, ReglaTexto::BlancoSinComillas},
        {"domicilioa", TipoColumna::Texto, ReglaTexto::BlancoSinComillas},
        {"numeroa", TipoColumna::Entero},
        {"escaleraa", TipoColumna::Texto, ReglaTexto::BlancoSinComillas},
        {"pisoa", TipoColumna::Texto, ReglaTexto::BlancoSinComillas},
        {"puertaa", TipoColumna::Texto, ReglaTexto::BlancoSinComillas},
        {"provi", TipoColumna::Entero},
    }}};
static_assert(kTablaTArrendamientos.Completa());

// The load form: without the key, the premises' province (provi) second and
// the lessor's (prova) last.
inline constexpr auto kCargaArrendamiento = ListaColumnas(
    kTablaTArrendamientos, {"coddeclar", "provi", "paiso", "nifa", "razon", "importe", "municipioa", "refcat", "viaa",
                            "domicilioa", "numeroa", "escaleraa", "pisoa", "puertaa", "prova"});

// The lease list of a declaration (ObtenerArrendamientos): key, NIF, name,
// town and amount.
inline constexpr auto kListaArrendamientos =
    ListaColumnas(kTablaTArrendamientos, {"codarr", "nifa", "razon", "municipioa", "importe"});

} // namespace tesmarn
