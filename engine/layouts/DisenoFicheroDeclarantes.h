#pragma once

#include "engine/layouts/DisenoRegistro.h"

// A line of the declarants file: no record kind, no year, 162 characters.
// Only the street number is digits; the province, the phone prefixes and the
// postal code's last digits are the numbers' digits written as text.
namespace tesmarn::disenos {

using enum FormaCampo;

inline constexpr auto CamposFicheroDeclarantes = std::to_array<CampoRegistro>({
    {"NIF", 1, 9, Texto},
    {"Nombre", 10, 40, Texto},
    {"Siglas", 50, 2, Texto},
    {"Domicilio", 52, 20, Texto},
    {"Numero", 72, 5, Digitos},
    {"Letra", 77, 2, Texto},
    {"Escalera", 79, 2, Texto},
    {"Piso", 81, 2, Texto},
    {"Mano", 83, 3, Texto},
    {"Provincia", 86, 2, Texto},
    {"Municipio", 88, 12, Texto},
    {"CPFinal", 100, 3, Texto}, // the postal code's last three digits
    {"Prefijo", 103, 3, Texto},
    {"Telefono", 106, 7, Texto},
    {"NombrePD", 113, 40, Texto},
    {"PrefijoPD", 153, 3, Texto},
    {"TelefonoPD", 156, 7, Texto},
});
static_assert(DisenoBienFormado(CamposFicheroDeclarantes, 162));

inline constexpr DisenoRegistro FicheroDeclarantes{"FicheroDeclarantes", 162, CamposFicheroDeclarantes};

} // namespace tesmarn::disenos
