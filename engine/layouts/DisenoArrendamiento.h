/*
 * Builds the four lease layouts at compile time by joining shared rows with Unir. The header rows
 * start every layout; the older ones add a common tail around a country row passed in, and the
 * 2014 one adds its own tail. DisenoBienFormado checks each finished table, so a wrong column or
 * width stops the build. The DisenoRegistro constants at the end only view these arrays through a
 * span, which is why the arrays are constants of the namespace.
 */
#pragma once

#include "engine/layouts/DisenoRegistro.h"

// Lease record (kind 3) of the submission file. Before 2014 the amount has no
// sign; the 2011 to 2013 record is the 2008 to 2010 record followed by 320
// blanks; from 2014 the sign column moves every later field one column right.
// The country field is fixed: "000" before 2008, blanks afterwards.
namespace tesmarn::disenos {

using enum FormaCampo;

// The header ends at column 68 (29 + 40 - 1), so whatever is joined to it must start at 69.
inline constexpr auto CamposArrendamientoCabecera = std::to_array<CampoRegistro>({
    {"TipoRegistro", 1, 1, Literal, "3"},
    {"Modelo", 2, 3, Literal, "347"},
    {"Ejercicio", 5, 4, Digitos},
    {"CodProv", 9, 2, Digitos},
    {"NIFDeclarante", 11, 9, Texto},
    {"NIFPRE", 20, 9, Texto},
    {"Nombre", 29, 40, Texto},
});

// Columns 69 to 180 before 2014, given the country field.
template <std::size_t N>
constexpr auto CamposArrendamientoAntiguos(const std::array<CampoRegistro, N>& pais)
{
    // The joins follow column order, because the layout check expects each row to start where the
    // previous one ended. The country rows passed in must cover exactly columns 86 to 88: the
    // province ends at 85 and the municipality starts at 89.
    return Unir(Unir(Unir(CamposArrendamientoCabecera, std::to_array<CampoRegistro>({
                              {"Importe", 69, 15, Importe},
                              {"Prov", 84, 2, Digitos},
                          })),
                     pais),
                std::to_array<CampoRegistro>({
                    {"Municipio", 89, 24, Texto},
                    {"RefCat", 113, 25, Texto},
                    {"Via", 138, 2, Texto},
                    {"Domicilio", 140, 25, Texto},
                    {"Numero", 165, 5, Digitos},
                    {"Escalera", 170, 2, Texto},
                    {"Piso", 172, 2, Texto},
                    {"Puerta", 174, 2, Texto},
                    {"Relleno", 176, 5, Blancos},
                }));
}

// A Literal row must bring text as long as its width, here three characters for three columns.
inline constexpr auto CamposArrendamiento2007 =
    CamposArrendamientoAntiguos(std::to_array<CampoRegistro>({{"Pais", 86, 3, Literal, "000"}}));
static_assert(DisenoBienFormado(CamposArrendamiento2007, 180));

// A Blancos row has no literal text; the layout check refuses one on any form but Literal.
inline constexpr auto CamposArrendamiento2008 =
    CamposArrendamientoAntiguos(std::to_array<CampoRegistro>({{"Pais", 86, 3, Blancos}}));
static_assert(DisenoBienFormado(CamposArrendamiento2008, 180));

// Joined to a layout that is already complete at 180, so the filler runs from 181 to 500 (181 +
// 320 - 1). It needs a name other than "Relleno", which column 176 already uses, since names must
// be unique.
inline constexpr auto CamposArrendamiento2011 =
    Unir(CamposArrendamiento2008, std::to_array<CampoRegistro>({{"RellenoAmpliado", 181, 320, Blancos}}));
static_assert(DisenoBienFormado(CamposArrendamiento2011, 500));

// The amount is a sign column plus 15 digits, so it ends at 84 and the province starts at 85. The
// older tail has fixed columns and cannot be reused here. The filler closes the record: 177 + 324
// - 1 = 500.
inline constexpr auto CamposArrendamiento2014 = Unir(CamposArrendamientoCabecera, std::to_array<CampoRegistro>({
    {"Importe", 69, 16, ImporteSigno},
    {"Prov", 85, 2, Digitos},
    {"Pais", 87, 3, Blancos},
    {"Municipio", 90, 24, Texto},
    {"RefCat", 114, 25, Texto},
    {"Via", 139, 2, Texto},
    {"Domicilio", 141, 25, Texto},
    {"Numero", 166, 5, Digitos},
    {"Escalera", 171, 2, Texto},
    {"Piso", 173, 2, Texto},
    {"Puerta", 175, 2, Texto},
    {"Relleno", 177, 324, Blancos},
}));
static_assert(DisenoBienFormado(CamposArrendamiento2014, 500));

// The length is typed again here and the asserts above do not read it; FormatoEjercicio.h compares
// it with the length of the generation. Keep it equal to the one in the assert.
inline constexpr DisenoRegistro Arrendamiento2007{"Arrendamiento2007", 180, CamposArrendamiento2007};
inline constexpr DisenoRegistro Arrendamiento2008{"Arrendamiento2008", 180, CamposArrendamiento2008};
inline constexpr DisenoRegistro Arrendamiento2011{"Arrendamiento2011", 500, CamposArrendamiento2011};
inline constexpr DisenoRegistro Arrendamiento2014{"Arrendamiento2014", 500, CamposArrendamiento2014};

} // namespace tesmarn::disenos
