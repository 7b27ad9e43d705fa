#pragma once

// The columns of a declared party: the table's, in the order of the save
// record DatosDeclarado, those of the load form CargarDeclarado answers and
// those of the party list.
// The library writes and reads by them and the program builds and reads the
// same records by them, so both take each position by name from here.
// Header-only, so the program may include it without linking the library.

#include "data/DefinicionTabla.h"

namespace tesmarn {

// tOperadores, in the order of the save record DatosDeclarado.
inline constexpr DefinicionTabla<28> kTablaTDeclarados{
    "tOperadores",
    {{
        {"codope", TipoColumna::Entero},
        {"coddeclar", TipoColumna::Entero},
        {"provo", TipoColumna::Entero},
        {"paiso", TipoColumna::Texto},
        {"nifo", TipoColumna::Texto, ReglaTexto::BlancoSiVacio},
        {"razon", TipoColumna::Texto, ReglaTexto::BlancoSinComillas},
        {"claveopo", TipoColumna::Texto, ReglaTexto::BlancoSiVacio},
        {"importe", TipoColumna::Importe},
        {"impmet", TipoColumna::Importe},
        {"impinm", TipoColumna::Importe},
        {"claverep", TipoColumna::Texto, ReglaTexto::BlancoSiVacio},
        {"opeseg", TipoColumna::Texto, ReglaTexto::BlancoSiVacio},
        {"opearr", TipoColumna::Texto, ReglaTexto::BlancoSiVacio},
        {"impopeT1", TipoColumna::Importe},
        {"impopeT2", TipoColumna::Importe},
        {"impopeT3", TipoColumna::Importe},
        {"impopeT4", TipoColumna::Importe},
        {"impmobT1", TipoColumna::Importe},
        {"impmobT2", TipoColumna::Importe},
        {"impmobT3", TipoColumna::Importe},
        {"impmobT4", TipoColumna::Importe},
        {"ejerimpmet", TipoColumna::Entero},
        {"siglaspaisintra", TipoColumna::Texto, ReglaTexto::BlancoSiVacio},
        {"nifpaisintra", TipoColumna::Texto, ReglaTexto::BlancoSiVacio},
        {"opeivacaja", TipoColumna::Texto, ReglaTexto::BlancoSiVacio},
        {"opeinvsujpas", TipoColumna::Texto, ReglaTexto::BlancoSiVacio},
        {"operegposadu", TipoColumna::Texto, ReglaTexto::BlancoSiVacio},
        {"impanudevopecaj", TipoColumna::Importe},
    }}};
static_assert(kTablaTDeclarados.Completa());

// The load form: the save record without the key, in the same order.
inline constexpr auto kCargaDeclarado = ListaColumnas(
    kTablaTDeclarados,
    {"coddeclar", "provo", "paiso", "nifo", "razon", "claveopo", "importe", "impmet", "impinm", "claverep", "opeseg",
     "opearr", "impopeT1", "impopeT2", "impopeT3", "impopeT4", "impmobT1", "impmobT2", "impmobT3", "impmobT4",
     "ejerimpmet", "siglaspaisintra", "nifpaisintra", "opeivacaja", "opeinvsujpas", "operegposadu",
     "impanudevopecaj"});

// The party list of a declaration (ObtenerDeclarados): key, NIF, name,
// operation key and amount.
inline constexpr auto kListaDeclarados = ListaColumnas(kTablaTDeclarados, {"codope", "nifo", "razon", "claveopo", "importe"});

} // namespace tesmarn
