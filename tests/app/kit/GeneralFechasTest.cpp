/*
 * Checks the helpers that validate a typed date, turn it into a number and back, and give the
 * Basque ending of a day. Two globals steer them: OffsetIdioma chooses between day/month/year and
 * year/month/day, and MascaraFecha is the text that stands for an empty date. Each test sets what
 * it needs and the fixture clears both.
 */
#include "kit/GeneralFechas.h"
#include "kit/Globales.h"

#include <gtest/gtest.h>

using namespace ulmora;

namespace {

class Fechas : public ::testing::Test
{
protected:
    // Cleared before as well as after, since both are globals that code outside this fixture may
    // have left set.
    void SetUp() override { OffsetIdioma = 0; MascaraFecha = QString(); }
    void TearDown() override { OffsetIdioma = 0; MascaraFecha = QString(); }
};

struct CasoFecha
{
    const char* name;
    int offset;
    const char* fecha;
    bool valida;
    // Year, month and day as one number, 29/02/2004 being 20040229; 0 for an empty date and -1 for
    // one that is not valid.
    int numero; // FechaANumero
};

TEST_F(Fechas, ValidationAndNumberFollowTheLanguageLayout)
{
    // The parts are read by position, so any separator passes, but "12/05/2005" fails in Basque,
    // where the first four characters must be the year.
    const CasoFecha cases[] = {
        {"leap day of a leap year", 0, "29/02/2004", true, 20040229},
        {"leap day of a common year", 0, "29/02/2003", false, -1},
        {"1900 is not leap", 0, "29/02/1900", false, -1},
        {"2000 is leap", 0, "29/02/2000", true, 20000229},
        {"31 April", 0, "31/04/2005", false, -1},
        {"30 April", 0, "30/04/2005", true, 20050430},
        {"day zero", 0, "00/05/2005", false, -1},
        {"month 13", 0, "12/13/2005", false, -1},
        {"separators not checked", 0, "12-05-2005", true, 20050512},
        {"points as separators", 0, "12.05.2005", true, 20050512},
        {"two-digit year", 0, "12/05/05", false, -1},
        {"three-digit year", 0, "12/05/0999", false, -1},
        {"letter in the day", 0, "1a/05/2005", false, -1},
        {"sign in the month", 0, "12/-5/2005", false, -1},
        {"year past 16 bits", 0, "12/05/40000", false, -1},
        {"last day of the year", 0, "31/12/2005", true, 20051231},
        {"Basque layout", 10000, "2005/05/12", true, 20050512},
        {"Spanish text in Basque", 10000, "12/05/2005", false, -1},
        {"Basque last day", 10000, "2005/12/31", true, 20051231},
        {"empty before the mask is set", 0, "", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OffsetIdioma = c.offset;
        const QString fecha = QString::fromUtf8(c.fecha);
        EXPECT_EQ(General::ValidarFecha(fecha), c.valida);
        EXPECT_EQ(General::FechaANumero(fecha), c.numero);
    }
}

TEST_F(Fechas, MaskIsAnEmptyDateAndMinimumYearCounts)
{
    // Once the mask is set it is the empty date, and a blank string, valid before, no longer is.
    // The minimum year itself is accepted.
    MascaraFecha = QStringLiteral("__/__/____");
    EXPECT_TRUE(General::ValidarFecha(MascaraFecha));
    EXPECT_EQ(General::FechaANumero(MascaraFecha), 0);
    EXPECT_FALSE(General::ValidarFecha(QString()));
    EXPECT_FALSE(General::ValidarFecha(QStringLiteral("01/01/2004"), 2005));
    EXPECT_TRUE(General::ValidarFecha(QStringLiteral("01/01/2005"), 2005));
}

TEST_F(Fechas, NumberToTextInTheCurrentLayout)
{
    // Whatever is not a real date comes back as the mask. With the last argument true the number
    // is read day first, 31122005 as 31, 12 and 2005.
    MascaraFecha = QStringLiteral("__/__/____");
    struct Case { const char* name; int offset; int numero; bool dia; const char* texto; };
    const Case cases[] = {
        {"Spanish", 0, 20051231, false, "31/12/2005"},
        {"Basque", 10000, 20051231, false, "2005/12/31"},
        {"zero", 0, 0, false, "__/__/____"},
        {"minus one", 0, -1, false, "__/__/____"},
        {"30 February", 0, 20050230, false, "__/__/____"},
        {"day first", 0, 31122005, true, "31/12/2005"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OffsetIdioma = c.offset;
        EXPECT_EQ(General::NumeroAFecha(c.numero, c.dia), QString::fromUtf8(c.texto));
    }
}

// Days outside 1 to 31 get no ending.
TEST_F(Fechas, BasqueDayEndings)
{
    struct Case { int dia; const char* sufijo; };
    const Case cases[] = {{1, "ean"}, {5, "ean"}, {30, "ean"}, {11, "n"}, {31, "n"},
                          {2, "an"},  {12, "an"}, {29, "an"}, {0, ""},    {32, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dia);
        EXPECT_EQ(General::SufijoDia(std::int16_t(c.dia)), QString::fromUtf8(c.sufijo));
    }
}

} // namespace
