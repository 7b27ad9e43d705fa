#pragma once

// The years the system knows and what the form of each year holds. The
// library and the program both ask here, so a new year or a new form is
// taught in one place: callers ask for what a year has, not which year it is.
// Header-only and free of Qt, so the program may include it without linking
// the library.

#include <cstdint>

namespace tesmarn {

// The years a declaration may have.
inline constexpr std::int32_t PrimerEjercicio = 1996;
inline constexpr std::int32_t UltimoEjercicio = 2017;

constexpr bool EjercicioAdmitido(std::int32_t ejercicio)
{
    return ejercicio >= PrimerEjercicio && ejercicio <= UltimoEjercicio;
}

// Declarations of this year or later are kept in euros only; earlier ones may
// be in pesetas.
inline constexpr std::int32_t PrimerEjercicioEnEuros = 2002;

constexpr bool EjercicioEnEuros(std::int32_t ejercicio)
{
    return ejercicio >= PrimerEjercicioEnEuros;
}

// The earliest year a cash amount may have been received in.
inline constexpr std::int32_t PrimerEjercicioMetalico = 1900;

// Printed copies and submission files may not carry a presentation date
// before the first day of this year.
inline constexpr std::int32_t PrimerAnoPresentacion = 2003;

// The layout generations of the submission file, in order: each one holds
// what the ones before it hold, plus what its own year added.
enum class FormatoEjercicio { Hasta2007, De2008a2010, De2011a2013, Desde2014 };

constexpr FormatoEjercicio FormatoDeEjercicio(std::int32_t ejercicio)
{
    if (ejercicio >= 2014)
        return FormatoEjercicio::Desde2014;
    if (ejercicio >= 2011)
        return FormatoEjercicio::De2011a2013;
    if (ejercicio >= 2008)
        return FormatoEjercicio::De2008a2010;
    return FormatoEjercicio::Hasta2007;
}

constexpr bool FormatoDesde(std::int32_t ejercicio, FormatoEjercicio formato)
{
    return FormatoDeEjercicio(ejercicio) >= formato;
}

// Countries are held as numeric codes (letters from 2008 on).
constexpr bool PaisesNumericos(std::int32_t ejercicio)
{
    return !FormatoDesde(ejercicio, FormatoEjercicio::De2008a2010);
}

// The operation keys F and G exist (before, only A to E).
constexpr bool TieneClavesFG(std::int32_t ejercicio)
{
    return FormatoDesde(ejercicio, FormatoEjercicio::De2008a2010);
}

// A party carries an amount received in cash and an annual property-transfer
// amount.
constexpr bool TieneImporteMetalico(std::int32_t ejercicio)
{
    return FormatoDesde(ejercicio, FormatoEjercicio::De2008a2010);
}

constexpr bool TieneImporteInmuebles(std::int32_t ejercicio)
{
    return FormatoDesde(ejercicio, FormatoEjercicio::De2008a2010);
}

// The year the cash amount was received in goes with it.
constexpr bool TieneEjercicioMetalico(std::int32_t ejercicio)
{
    return FormatoDesde(ejercicio, FormatoEjercicio::De2011a2013);
}

// A party's amounts are given per quarter, and its amounts and the
// declarant's totals may be negative.
constexpr bool TieneTrimestres(std::int32_t ejercicio)
{
    return FormatoDesde(ejercicio, FormatoEjercicio::De2011a2013);
}

constexpr bool ImportesDeclaradoConSigno(std::int32_t ejercicio)
{
    return FormatoDesde(ejercicio, FormatoEjercicio::De2011a2013);
}

// A lease's amount may be negative.
constexpr bool ImporteArrendamientoConSigno(std::int32_t ejercicio)
{
    return FormatoDesde(ejercicio, FormatoEjercicio::Desde2014);
}

// A party carries the EU country and VAT number and the reverse-charge and
// customs-regime flags.
constexpr bool TieneCamposIntracomunitarios(std::int32_t ejercicio)
{
    return FormatoDesde(ejercicio, FormatoEjercicio::Desde2014);
}

// A party carries the cash-criterion flag and its VAT amount; an "H"
// declarant types annual figures instead of quarters.
constexpr bool TieneCriterioCaja(std::int32_t ejercicio)
{
    return FormatoDesde(ejercicio, FormatoEjercicio::Desde2014);
}

} // namespace tesmarn
