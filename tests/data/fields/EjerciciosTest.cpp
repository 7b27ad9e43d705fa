/*
 * Pins which years are accepted and what the record of each year contains. One function gives the
 * layout of a year and the others answer yes or no for a single capability. The cases sit on both
 * sides of each change, so moving a limit by one year makes a row fail.
 */
#include "data/Ejercicios.h"

#include <gtest/gtest.h>

using namespace tesmarn;

namespace {

// Both ends are included: 1996 and 2017 pass, 1995 and 2018 do not. Zero stands for a year that
// was not filled in and is refused as well.
TEST(Ejercicios, TheRangeHoldsItsEndsOnly)
{
    struct Caso
    {
        const char* name;
        std::int32_t ejercicio;
        bool admitido;
    };
    const Caso casos[] = {
        {"zero", 0, false},
        {"year before the first", 1995, false},
        {"first year", 1996, true},
        {"last year", 2017, true},
        {"year after the last", 2018, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EjercicioAdmitido(c.ejercicio), c.admitido);
    }
    // The constants are checked against literals, so changing the range means changing this test
    // on purpose.
    EXPECT_EQ(PrimerEjercicio, 1996);
    EXPECT_EQ(UltimoEjercicio, 2017);
}

// Numeric countries are the exception to the name: they hold from the first year and stop after
// 2007.
TEST(Ejercicios, EachCapabilityStartsAtItsYear)
{
    struct Caso
    {
        const char* name;
        std::int32_t ejercicio;
        // The layout changes in 2008, 2011 and 2014. The euro does not follow it: it starts in
        // 2002, inside Hasta2007, so the layout alone does not tell the currency.
        FormatoEjercicio formato;
        bool euros;
        bool paisesNumericos;
        bool clavesFG;
        bool metalico;
        bool inmuebles;
        bool ejercicioMetalico;
        bool trimestres;
        bool declaradoConSigno;
        bool arrendamientoConSigno;
        bool intracomunitarios;
        bool criterioCaja;
    };
    using F = FormatoEjercicio;
    // Values are positional, so a new capability needs its member, its column and its check in the
    // same order. Signed amounts arrive in two steps: for the declared party in 2011, for leases
    // in 2014.
    const Caso casos[] = {
        // name                 year  layout          eur    num    F/G    cash   prop   cashY  qrt    sign   lsign  EU     crit
        {"first year",          1996, F::Hasta2007,   false, true,  false, false, false, false, false, false, false, false, false},
        {"last peseta year",    2001, F::Hasta2007,   false, true,  false, false, false, false, false, false, false, false, false},
        {"first euro year",     2002, F::Hasta2007,   true,  true,  false, false, false, false, false, false, false, false, false},
        {"last of the first",   2007, F::Hasta2007,   true,  true,  false, false, false, false, false, false, false, false, false},
        {"letter countries",    2008, F::De2008a2010, true,  false, true,  true,  true,  false, false, false, false, false, false},
        {"last 180 columns",    2010, F::De2008a2010, true,  false, true,  true,  true,  false, false, false, false, false, false},
        {"500 columns",         2011, F::De2011a2013, true,  false, true,  true,  true,  true,  true,  true,  false, false, false},
        {"last before EU data", 2013, F::De2011a2013, true,  false, true,  true,  true,  true,  true,  true,  false, false, false},
        {"EU data",             2014, F::Desde2014,   true,  false, true,  true,  true,  true,  true,  true,  true,  true,  true},
        {"last year",           2017, F::Desde2014,   true,  false, true,  true,  true,  true,  true,  true,  true,  true,  true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatoDeEjercicio(c.ejercicio), c.formato);
        EXPECT_EQ(EjercicioEnEuros(c.ejercicio), c.euros);
        EXPECT_EQ(PaisesNumericos(c.ejercicio), c.paisesNumericos);
        EXPECT_EQ(TieneClavesFG(c.ejercicio), c.clavesFG);
        EXPECT_EQ(TieneImporteMetalico(c.ejercicio), c.metalico);
        EXPECT_EQ(TieneImporteInmuebles(c.ejercicio), c.inmuebles);
        EXPECT_EQ(TieneEjercicioMetalico(c.ejercicio), c.ejercicioMetalico);
        EXPECT_EQ(TieneTrimestres(c.ejercicio), c.trimestres);
        EXPECT_EQ(ImportesDeclaradoConSigno(c.ejercicio), c.declaradoConSigno);
        EXPECT_EQ(ImporteArrendamientoConSigno(c.ejercicio), c.arrendamientoConSigno);
        EXPECT_EQ(TieneCamposIntracomunitarios(c.ejercicio), c.intracomunitarios);
        EXPECT_EQ(TieneCriterioCaja(c.ejercicio), c.criterioCaja);
    }
}

} // namespace
