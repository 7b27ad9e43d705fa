#pragma once

#include "data/ColumnasDeclaracion.h"
#include "platform/automation/Variant.h"
#include "state/ModoDeclaracion.h"

#include <cstdint>
#include <string_view>

namespace ulmora {

// A column of the totals by operation key (BufferTotalDeclarados) by its name.
consteval int ColumnaTotales(std::string_view columna)
{
    return tesmarn::PosicionEn(tesmarn::kTotalesClave, columna);
}

// A column of the latest year with its currency (MaxEjerMon) by its name.
consteval int ColumnaEjercicioMoneda(std::string_view columna)
{
    return tesmarn::PosicionEn(tesmarn::kEjercicioMoneda, columna);
}

// The current declaration: the screen mode shared by the declared-party and
// lease screens, and the declaration's totals.
class cDeclaracion
{
public:
    static cDeclaracion& instancia();

    // 0/1 browsing (parties/leases), 2/3 editing, 4/5 creating, 6/7 after a
    // deletion, 8/9 screen closed.
    std::int32_t& ModoDeclaracion = ModoDeclaracionCompartido();

    // Clears the party (2, 4) or lease (3, 5) record of the mode in force.
    void InicializarValores();

    // Key of the declarant's declaration of that year, 0 when there is none.
    std::int32_t ObtenerDeclaracion(std::int32_t lngCoddec, std::int32_t lngEjercicio);

    // Per-key totals of the declaration cImprGrabar.CodDecla.
    void ObtenerTotalDeclarados();
    automation::Variant BufferTotalDeclarados;
    std::int32_t NoTotalDeclarados = 0; // sum of the parties column of BufferTotalDeclarados
    // Per-key totals over the declarations of those declarants for the year
    // cImprGrabar.Ejercicio; Null when there is none.
    automation::Variant ObtenerTotalDeclaradosVarDtes(const automation::Variant& vDeclarantes);
    // Number of leases of the declaration cImprGrabar.CodDecla.
    std::int32_t ObtenerTotalArrendamientos();

    // Year (column 0) and currency (column 1) of the latest stored declaration
    // in row 1, or Null.
    automation::Variant MaxEjerMon(bool blnSoloEuros, std::int32_t intEjerMin);

private:
    cDeclaracion() = default;
};

} // namespace ulmora
