#pragma once

#include <cstdint>

namespace ulmora {

// The screen mode shared by the declared-party screen (even values), the
// lease screen (odd values) and their records, which read it to decide
// whether to clear themselves. Held here, below the records, so that they
// need not know the declaration (cDeclaracion.ModoDeclaracion is this value).
std::int32_t& ModoDeclaracionCompartido();

// The modes: browsing, editing, creating, after a deletion, and the screen
// closed, each as the declared-party screen's value and the lease screen's.
enum ModoPantalla : std::int32_t {
    ModoDeclaradosConsulta = 0,
    ModoArrendamientosConsulta = 1,
    ModoDeclaradosEdicion = 2,
    ModoArrendamientosEdicion = 3,
    ModoDeclaradosAlta = 4,
    ModoArrendamientosAlta = 5,
    ModoDeclaradosBorrado = 6,
    ModoArrendamientosBorrado = 7,
    ModoDeclaradosCerrada = 8,
    ModoArrendamientosCerrada = 9,
};

// The declared-party screen holds a party open to be typed in: one being
// edited or created.
constexpr bool EditaDeclarado(std::int32_t modo)
{
    return modo == ModoDeclaradosEdicion || modo == ModoDeclaradosAlta;
}

} // namespace ulmora
