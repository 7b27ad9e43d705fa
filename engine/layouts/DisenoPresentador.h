/*
 * Defines the presenter layouts by joining one common set of rows to a filler of the length each
 * record size needs. Since the fields are written once, a change to them reaches both sizes, and
 * the asserts then require both fillers to be adjusted.
 */
#pragma once

#include "engine/layouts/DisenoRegistro.h"

// Presenter record (kind 0) of the submission file. Before 2011 the record
// has 180 characters, from 2011 500; the fields are the same.
namespace tesmarn::disenos {

using enum FormaCampo;

// The last field ends at column 127 (119 + 9 - 1), so both fillers start at 128.
inline constexpr auto CamposPresentadorComunes = std::to_array<CampoRegistro>({
    {"TipoRegistro", 1, 1, Literal, "0"},
    {"Modelo", 2, 3, Literal, "347"},
    {"Ejercicio", 5, 4, Digitos},
    {"CodProv", 9, 2, Digitos},
    {"NIF", 11, 9, Texto},
    {"Nombre", 20, 40, Texto},
    {"Siglas", 60, 2, Texto},
    {"Domicilio", 62, 20, Texto},
    {"Numero", 82, 5, Digitos},
    {"CP", 87, 5, Digitos},
    {"Municipio", 92, 12, Texto},
    {"Prefijo", 104, 3, Digitos},
    {"Telefono", 107, 7, Digitos},
    {"NumDeclarantes", 114, 5, Digitos},
    {"NumRegistros", 119, 9, Digitos},
});

// 128 + 53 - 1 = 180.
inline constexpr auto CamposPresentador2007 =
    Unir(CamposPresentadorComunes, std::to_array<CampoRegistro>({{"Relleno", 128, 53, Blancos}}));
static_assert(DisenoBienFormado(CamposPresentador2007, 180));

// 128 + 373 - 1 = 500.
inline constexpr auto CamposPresentador2011 =
    Unir(CamposPresentadorComunes, std::to_array<CampoRegistro>({{"Relleno", 128, 373, Blancos}}));
static_assert(DisenoBienFormado(CamposPresentador2011, 500));

inline constexpr DisenoRegistro Presentador2007{"Presentador2007", 180, CamposPresentador2007};
inline constexpr DisenoRegistro Presentador2011{"Presentador2011", 500, CamposPresentador2011};
// The generations that share a layout.
inline constexpr const DisenoRegistro& Presentador2008 = Presentador2007;
// References to the shared objects, so an error message that quotes `nombre` shows the name of the
// first generation.
inline constexpr const DisenoRegistro& Presentador2014 = Presentador2011;

} // namespace tesmarn::disenos
