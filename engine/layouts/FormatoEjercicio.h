/*
 * Maps a record kind and a generation of years to the layout that applies, entirely at compile
 * time if the arguments are constants. DisenoDe returns references to the namespace constants of
 * the layout headers, so callers neither own nor copy them. The assert at the end ties the two
 * functions together by comparing lengths for every pair of kind and generation.
 */
#pragma once

#include "data/Ejercicios.h"
#include "engine/layouts/DisenoArrendamiento.h"
#include "engine/layouts/DisenoDeclarado.h"
#include "engine/layouts/DisenoDeclarante.h"
#include "engine/layouts/DisenoPresentador.h"

#include <QtGlobal>

namespace tesmarn {

// 180 characters before 2011, 500 from 2011.
constexpr int LongitudRegistro(FormatoEjercicio formato)
{
    // Only the two oldest generations are named; any other value gets 500.
    return formato == FormatoEjercicio::Hasta2007 || formato == FormatoEjercicio::De2008a2010 ? 180 : 500;
}

// The record kinds of the submission file, by the digit of column 1.
enum class TipoRegistro { Presentador = 0, Declarante = 1, Declarado = 2, Arrendamiento = 3 };

// The one place that says which layout a kind has in a generation.
constexpr const DisenoRegistro& DisenoDe(TipoRegistro tipo, FormatoEjercicio formato)
{
    using F = FormatoEjercicio;
    // The inner switches have no default, so a compiler can warn when a generation is added and
    // not handled. The newest generation breaks out to the return that follows, which gives every
    // path a result. Leases break out of the outer switch and are resolved by the last one.
    switch (tipo) {
    case TipoRegistro::Presentador:
        // One test is enough here: this kind has one layout per record size.
        return formato == F::Hasta2007 || formato == F::De2008a2010 ? disenos::Presentador2007
                                                                     : disenos::Presentador2011;
    case TipoRegistro::Declarante:
        switch (formato) {
        case F::Hasta2007:
        case F::De2008a2010: return disenos::Declarante2007;
        case F::De2011a2013: return disenos::Declarante2011;
        case F::Desde2014: break;
        }
        return disenos::Declarante2014;
    case TipoRegistro::Declarado:
        switch (formato) {
        case F::Hasta2007: return disenos::Declarado2007;
        case F::De2008a2010: return disenos::Declarado2008;
        // Both generations from 2011 share one declared-party layout, so they leave the switch
        // together.
        case F::De2011a2013:
        case F::Desde2014: break;
        }
        return disenos::Declarado2014;
    case TipoRegistro::Arrendamiento: break;
    }
    switch (formato) {
    case F::Hasta2007: return disenos::Arrendamiento2007;
    case F::De2008a2010: return disenos::Arrendamiento2008;
    case F::De2011a2013: return disenos::Arrendamiento2011;
    case F::Desde2014: break;
    }
    return disenos::Arrendamiento2014;
}

// Every layout of the submission file has its generation's length.
static_assert([] {
    // Runs through all 16 pairs during compilation. It catches a length mistyped in a
    // DisenoRegistro or a layout of the wrong size returned above, but not a wrong layout of the
    // right size.
    for (auto f : {FormatoEjercicio::Hasta2007, FormatoEjercicio::De2008a2010, FormatoEjercicio::De2011a2013,
                   FormatoEjercicio::Desde2014}) {
        for (auto t : {TipoRegistro::Presentador, TipoRegistro::Declarante, TipoRegistro::Declarado,
                       TipoRegistro::Arrendamiento}) {
            if (DisenoDe(t, f).longitud != LongitudRegistro(f))
                return false;
        }
    }
    return true;
}());

} // namespace tesmarn
