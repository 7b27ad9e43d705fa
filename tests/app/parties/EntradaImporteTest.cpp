/*
 * Checks the conversions between typed amounts and whole hundredths, in both directions, and the
 * filter for pasted text. Each conversion runs over a table whose row name or value is put in the
 * failure trace. Amounts are compared as 64-bit integers, so no floating-point tolerance is
 * involved.
 */
#include "kit/EntradaImporte.h"
#include "kit/FiltroTeclas.h"

#include <gtest/gtest.h>

#include <limits>

using namespace ulmora;

TEST(EntradaImporte, ReadsSpanishAmountsAsWholeHundredthsAndRefusesTheRest)
{
    struct Caso
    {
        const char* name;
        const char* texto;
        bool valido;
        std::int64_t centesimas;
    };
    const Caso casos[] = {
        {"empty is zero", "", true, 0},
        {"blank is zero", "  ", true, 0},
        {"decimal comma", "0,29", true, 29},
        {"grouped", "1.234,56", true, 123456},
        {"ungrouped", "1234,5", true, 123450},
        {"negative", "-7", true, -700},
        {"third decimal rounds half away", "1,005", true, 101},
        {"negative third decimal", "-1,005", true, -101},
        {"thirteen whole digits", "9.999.999.999.999,99", true, 999999999999999},
        {"other locale grouping", "1,234.56", false, 0},
        {"irregular grouping", "12.5", false, 0},
        {"letters", "12A", false, 0},
        {"sign alone", "-", false, 0},
        {"comma alone", ",", false, 0},
        {"too many digits", "12345678901234567", false, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        // The start value -1 is no row's expected amount, so the second check also proves that
        // refused text leaves the output variable untouched.
        std::int64_t v = -1;
        EXPECT_EQ(General::LeerCentesimas(QString::fromUtf8(c.texto), &v), c.valido);
        EXPECT_EQ(v, c.valido ? c.centesimas : -1);
    }
}

TEST(EntradaImporte, ShowsHundredthsTheSpanishWay)
{
    struct Caso
    {
        std::int64_t centesimas;
        bool vacioSiCero;
        const char* texto;
    };
    // The two limits matter because the lowest 64-bit value has no positive counterpart: a
    // conversion that simply negated it would overflow.
    const Caso casos[] = {
        {0, true, ""},
        {0, false, "0,00"},
        {5, true, "0,05"},
        {-5, true, "-0,05"},
        {99, true, "0,99"},
        {100, true, "1,00"},
        {99999, true, "999,99"},
        {100000, true, "1.000,00"},
        {-12345678, true, "-123.456,78"},
        {123456789, true, "1.234.567,89"},
        {std::numeric_limits<std::int64_t>::max(), true, "92.233.720.368.547.758,07"},
        {std::numeric_limits<std::int64_t>::min(), true, "-92.233.720.368.547.758,08"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.centesimas);
        EXPECT_EQ(General::TextoCentesimas(c.centesimas, c.vacioSiCero).toStdString(), c.texto);
    }
    // In binary, 0.29 * 100 comes out just below 29, so cutting off the decimals would give 28;
    // the conversion has to round.
    EXPECT_EQ(General::ACentesimas(0.29), 29);
    EXPECT_EQ(General::ACentesimas(-12.34), -1234);
}

TEST(EntradaImporte, PastedTextKeepsOnlyWhatTypingGives)
{
    EXPECT_EQ(General::TextoTecleado(QStringLiteral("b12\t34\"5'6ñ%")), QStringLiteral("B123456Ñ%"));
}
