#pragma once

#include "engine/layouts/DisenoRegistro.h"

// Declared-party record (kind 2) of the submission file. Three layouts: before
// 2008 (old key set, numeric country), 2008 to 2010 (letter country, cash and
// property amounts), from 2011 (500 characters, signed amounts, quarters, EU
// VAT data), shared by 2011 to 2013 and from 2014. Field names are those of
// the import's field buffer; the declarant's NIF, which the buffer also calls
// "NIF", is "NIFDeclarante" here.
namespace tesmarn::disenos {

using enum FormaCampo;

inline constexpr auto CamposDeclaradoCabecera = std::to_array<CampoRegistro>({
    {"TipoRegistro", 1, 1, Literal, "2"},
    {"Modelo", 2, 3, Literal, "347"},
    {"Ejercicio", 5, 4, Digitos},
    {"CodProv", 9, 2, Digitos},
    {"NIFDeclarante", 11, 9, Texto},
    {"ClaveOpe", 20, 1, Texto},
    {"NIF", 21, 9, Texto},
    {"Nombre", 30, 40, Texto},
    {"ClaveRep", 70, 1, Texto},
    {"Prov", 71, 2, Digitos},
});

inline constexpr auto CamposDeclarado2007 = Unir(CamposDeclaradoCabecera, std::to_array<CampoRegistro>({
    {"Pais", 73, 3, Digitos},
    {"Importe", 76, 15, Importe},
    {"ClaveSeg", 91, 1, Texto},
    {"ClaveArr", 92, 1, Texto},
    {"Relleno", 93, 88, Blancos},
}));
static_assert(DisenoBienFormado(CamposDeclarado2007, 180));

inline constexpr auto CamposDeclarado2008 = Unir(CamposDeclaradoCabecera, std::to_array<CampoRegistro>({
    {"Pais", 73, 3, Texto},
    {"Importe", 76, 15, Importe},
    {"ClaveSeg", 91, 1, Texto},
    {"ClaveArr", 92, 1, Texto},
    {"ImpMet", 93, 15, Importe},
    {"ImpInm", 108, 15, Importe},
    {"Relleno", 123, 58, Blancos},
}));
static_assert(DisenoBienFormado(CamposDeclarado2008, 180));

inline constexpr auto CamposDeclarado2014 = Unir(CamposDeclaradoCabecera, std::to_array<CampoRegistro>({
    {"Pais", 73, 2, Texto, {}, '0'},
    {"Separador", 75, 1, Blancos},
    {"ImpOpe", 76, 16, ImporteSigno},
    {"ClaveSeg", 92, 1, Texto},
    {"ClaveArr", 93, 1, Texto},
    {"ImpMet", 94, 15, Importe},
    {"ImpTra", 109, 16, ImporteSigno},
    {"EjerMet", 125, 4, Digitos},
    {"ImpOpe1t", 129, 16, ImporteSigno},
    {"ImpTra1t", 145, 16, ImporteSigno},
    {"ImpOpe2t", 161, 16, ImporteSigno},
    {"ImpTra2t", 177, 16, ImporteSigno},
    {"ImpOpe3t", 193, 16, ImporteSigno},
    {"ImpTra3t", 209, 16, ImporteSigno},
    {"ImpOpe4t", 225, 16, ImporteSigno},
    {"ImpTra4t", 241, 16, ImporteSigno},
    {"SigIntra", 257, 2, Texto},
    {"NifIntra", 259, 15, Texto},
    {"OpeCaja", 274, 1, Texto},
    {"OpeInve", 275, 1, Texto},
    {"OpeRegm", 276, 1, Texto},
    {"ImpOpeCaja", 277, 16, ImporteSigno},
    {"Relleno", 293, 208, Blancos},
}));
static_assert(DisenoBienFormado(CamposDeclarado2014, 500));

inline constexpr DisenoRegistro Declarado2007{"Declarado2007", 180, CamposDeclarado2007};
inline constexpr DisenoRegistro Declarado2008{"Declarado2008", 180, CamposDeclarado2008};
inline constexpr DisenoRegistro Declarado2014{"Declarado2014", 500, CamposDeclarado2014};
inline constexpr const DisenoRegistro& Declarado2011 = Declarado2014;

} // namespace tesmarn::disenos
