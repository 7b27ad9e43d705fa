/*
 * Defines the declarant layouts as compile-time tables: a common header, then the five groups in
 * an unsigned or a signed version, then the end of the record. The signed groups are shared by the
 * 2011 and 2014 layouts, which differ only after column 185. A change to the header or to the
 * groups therefore moves every layout built on them, and the asserts fail until the columns fit
 * again.
 */
#pragma once

#include "engine/layouts/DisenoRegistro.h"

// Declarant record (kind 1) of the submission file: five groups of count and
// total, keys A to E. Before 2011 the totals have no sign and column 180 holds
// the currency mark; from 2011 each total has its sign in front.
namespace tesmarn::disenos {

using enum FormaCampo;

// Ends at column 59 (20 + 40 - 1); both versions of the groups start at 60.
inline constexpr auto CamposDeclaranteCabecera = std::to_array<CampoRegistro>({
    {"TipoRegistro", 1, 1, Literal, "1"},
    {"Modelo", 2, 3, Literal, "347"},
    {"Ejercicio", 5, 4, Digitos},
    {"CodProv", 9, 2, Digitos},
    {"NIF", 11, 9, Texto},
    {"Nombre", 20, 40, Texto},
});

// A group takes 24 columns, 9 for the count and 15 for the total: A starts at 60, B at 84, and E
// ends at 179, just before the mark.
inline constexpr auto CamposDeclarante2007 = Unir(CamposDeclaranteCabecera, std::to_array<CampoRegistro>({
    {"NumA", 60, 9, Digitos},
    {"ImporteA", 69, 15, Importe},
    {"NumB", 84, 9, Digitos},
    {"ImporteB", 93, 15, Importe},
    {"NumC", 108, 9, Digitos},
    {"ImporteC", 117, 15, Importe},
    {"NumD", 132, 9, Digitos},
    {"ImporteD", 141, 15, Importe},
    {"NumE", 156, 9, Digitos},
    {"ImporteE", 165, 15, Importe},
    {"Moneda", 180, 1, Literal, "E"},
}));
static_assert(DisenoBienFormado(CamposDeclarante2007, 180));

// The sign makes each group 25 columns wide, so the five end at 184 and the mark moves to 185.
// This table is only a part of a record; the check is made on the two layouts that complete it.
inline constexpr auto CamposDeclaranteGrupos2011 = Unir(CamposDeclaranteCabecera, std::to_array<CampoRegistro>({
    {"NumA", 60, 9, Digitos},
    {"ImporteA", 69, 16, ImporteSigno},
    {"NumB", 85, 9, Digitos},
    {"ImporteB", 94, 16, ImporteSigno},
    {"NumC", 110, 9, Digitos},
    {"ImporteC", 119, 16, ImporteSigno},
    {"NumD", 135, 9, Digitos},
    {"ImporteD", 144, 16, ImporteSigno},
    {"NumE", 160, 9, Digitos},
    {"ImporteE", 169, 16, ImporteSigno},
    {"Moneda", 185, 1, Literal, "E"},
}));

// Filler to the end of the record: 186 + 315 - 1 = 500.
inline constexpr auto CamposDeclarante2011 =
    Unir(CamposDeclaranteGrupos2011, std::to_array<CampoRegistro>({{"Relleno", 186, 315, Blancos}}));
static_assert(DisenoBienFormado(CamposDeclarante2011, 500));

// The filler is three columns shorter than in 2011 and ends at 497, which leaves 498 to 500 for
// the final mark.
inline constexpr auto CamposDeclarante2014 = Unir(CamposDeclaranteGrupos2011, std::to_array<CampoRegistro>({
    {"Relleno", 186, 312, Blancos},
    {"MarcaFinal", 498, 3, Literal, "AYU"},
}));
static_assert(DisenoBienFormado(CamposDeclarante2014, 500));

inline constexpr DisenoRegistro Declarante2007{"Declarante2007", 180, CamposDeclarante2007};
// A second name for the same object, not a copy: its `nombre` reads "Declarante2007".
inline constexpr const DisenoRegistro& Declarante2008 = Declarante2007;
inline constexpr DisenoRegistro Declarante2011{"Declarante2011", 500, CamposDeclarante2011};
inline constexpr DisenoRegistro Declarante2014{"Declarante2014", 500, CamposDeclarante2014};

} // namespace tesmarn::disenos
