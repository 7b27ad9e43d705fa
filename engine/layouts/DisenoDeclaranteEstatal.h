#pragma once

#include "engine/layouts/DisenoRegistro.h"

// The declarant record of the state agency's file, as far as its conversion
// reads it: up to the name from 2008, up to the currency test (columns
// 108-110, "347" for a declaration in pesetas) up to 2007. The columns in
// between are not read.
namespace tesmarn::disenos {

using enum FormaCampo;

inline constexpr auto CamposDeclaranteEstatal2008 = std::to_array<CampoRegistro>({
    {"TipoRegistro", 1, 1, Literal, "1"},
    {"Modelo", 2, 3, Digitos},
    {"Ejercicio", 5, 4, Digitos},
    {"NIF", 9, 9, Texto},
    {"Nombre", 18, 40, Texto},
});
static_assert(DisenoBienFormado(CamposDeclaranteEstatal2008, 57));

inline constexpr auto CamposDeclaranteEstatal2007 = Unir(CamposDeclaranteEstatal2008, std::to_array<CampoRegistro>({
    {"NoLeido", 58, 50, Blancos},
    {"Moneda", 108, 3, Texto},
}));
static_assert(DisenoBienFormado(CamposDeclaranteEstatal2007, 110));

inline constexpr DisenoRegistro DeclaranteEstatal2007{"DeclaranteEstatal2007", 110, CamposDeclaranteEstatal2007};
inline constexpr DisenoRegistro DeclaranteEstatal2008{"DeclaranteEstatal2008", 57, CamposDeclaranteEstatal2008};

} // namespace tesmarn::disenos
