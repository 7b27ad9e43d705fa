/*
 * Runs ValidarDeclarado_2014 over a valid 2014 buffer changed row by row, and compares the
 * returned pairs of code and value with the expected ones in order. Separate tests cover
 * residents, non-residents, the duplicate lookup and the length limit. Besides the faults, the
 * counters and the last match kept by ServiciosFalsos show which outside checks were made and with
 * what values. For this reason a case starts with a new ServiciosFalsos.
 */
#include "engine/validators/ValidarDeclarado_2014.h"
#include "BuffersDeclarado.h"
#include "support/ImportacionServiciosFalsos.h"

#include <gtest/gtest.h>

using namespace tesmarn;
using namespace tesmarn::Importacion;

namespace {

using pruebas::cero;
using pruebas::importe;
using pruebas::buffer2014;


// The year range ends at 2017, which is why 2018 in row 2 is a fault. The last value, 7, must come
// back as the declaracion of the duplicate lookup, so changing it here breaks that check.
ParametrosValidacion parametros()
{
    return {500, 2017, 1996, 7};
}

struct Caso
{
    const char* name;
    BufferValores buffer;
    ListaEsperada esperado;
};

// A year of 20X5 gives 43 alone, because text that is not a number never reaches the range test,
// while 2018 gives 44. An unreadable total in row 11 brings three faults: 56 for the sign or 36
// for the digits, then 53 because the quarters still hold their amount, then 55. So a filled
// quarter does not keep 55 away. A sign and a digit that are both wrong share the single 56.
TEST(ValidarDeclarado_2014, FaultsInRowOrder)
{
    // Code 65 takes the place of 53 when row 4 holds H1234567A. With X in row 27, a quarter of 100
    // beside a zero total also gives 65 instead of 53, whether the quarter is positive or
    // negative. 2147483648 is one more than a signed 32-bit integer can hold, so it shows that
    // amounts are kept wider. When the line stops inside row 30, 41 carries the remaining text
    // with its leading blank; when nothing is left, it carries no text.
    const Caso casos[] = {
        {"valid", buffer2014(), {}},
        {"blank form number", buffer2014({{1, QStringLiteral("   ")}}), {{25, QString()}}},
        {"form number 348", buffer2014({{1, QStringLiteral("348")}}), {{25, QStringLiteral("348")}}},
        {"form number not a number", buffer2014({{1, QStringLiteral("ABC")}}), {{25, QStringLiteral("ABC")}}},
        {"year above the range", buffer2014({{2, QStringLiteral("2018")}}), {{44, QStringLiteral("2018")}}},
        {"year with a letter skips the range test", buffer2014({{2, QStringLiteral("20X5")}}),
         {{43, QStringLiteral("20X5")}}},
        {"blank key", buffer2014({{5, QStringLiteral(" ")}}), {{17, QString()}, {50, QString()}}},
        {"key H", buffer2014({{5, QStringLiteral("H")}}), {{50, QStringLiteral("H")}}},
        {"representative r passes", buffer2014({{8, QStringLiteral("r")}}), {}},
        {"representative X", buffer2014({{8, QStringLiteral("X")}}), {{34, QStringLiteral("X")}}},
        {"resident with a country", buffer2014({{10, QStringLiteral("FR")}}), {{35, QStringLiteral("FR")}}},
        {"resident with 00", buffer2014({{10, QStringLiteral("00")}}), {}},
        {"resident with blank province", buffer2014({{9, QStringLiteral("  ")}}),
         {{20, QStringLiteral("  ")}, {4, QStringLiteral("  ")}, {4, QString()}}},
        {"resident in an unknown province", buffer2014({{9, QStringLiteral("77")}}), {{4, QString()}}},
        {"resident wrong NIF", buffer2014({{6, QStringLiteral("12345678A")}}), {{32, QStringLiteral("12345678A")}}},
        {"NIF of zeros however spaced", buffer2014({{6, QStringLiteral("000000   ")}}),
         {{32, QStringLiteral("000000")}}},
        {"lease of premises with key C", buffer2014({{5, QStringLiteral("C")}, {13, QStringLiteral("X")}}),
         {{33, QString()}}},
        {"both flags X", buffer2014({{12, QStringLiteral("X")}, {13, QStringLiteral("X")}}),
         {{40, QStringLiteral("X")}, {40, QStringLiteral("X")}}},
        {"insurance flag Y", buffer2014({{12, QStringLiteral("Y")}}), {{38, QStringLiteral("Y")}}},
        {"lease flag Y", buffer2014({{13, QStringLiteral("Y")}}), {{39, QStringLiteral("Y")}}},
        {"sign X with a letter gives one 56", buffer2014({{11, QStringLiteral("X00000000001000A")}}),
         {{56, QStringLiteral("X00000000001000A")}, {53, QString()}, {55, QString()}}},
        {"letter in the digits", buffer2014({{11, QStringLiteral(" 00000000001000A")}}),
         {{36, QStringLiteral(" 00000000001000A").trimmed()}, {53, QString()}, {55, QString()}}},
        {"negative cash amount is 37 only", buffer2014({{14, QStringLiteral("-00000000000050")}}),
         {{37, QStringLiteral("-00000000000050")}}},
        {"blank cash year", buffer2014({{16, QStringLiteral("    ")}}), {{57, QString()}}},
        {"quarters off the total", buffer2014({{17, importe(" ", 9999)}}), {{53, QString()}}},
        {"quarters off the total, H declarant", buffer2014({{17, importe(" ", 9999)}, {4, QStringLiteral("H1234567A")}}),
         {{65, QString()}}},
        {"transfers off the total", buffer2014({{15, importe(" ", 100)}}), {{54, QString()}}},
        {"cash without its year", buffer2014({{14, QStringLiteral("000000000000500")}}), {{52, QString()}}},
        {"cash year without cash", buffer2014({{16, QStringLiteral("2013")}}), {{52, QString()}}},
        {"cash year 1899", buffer2014({{14, QStringLiteral("000000000000500")}, {16, QStringLiteral("1899")}}),
         {{51, QStringLiteral("1899")}}},
        {"cash year of the line", buffer2014({{14, QStringLiteral("000000000000500")}, {16, QStringLiteral("2015")}}),
         {}},
        {"cash year after the line", buffer2014({{14, QStringLiteral("000000000000500")}, {16, QStringLiteral("2016")}}),
         {{51, QStringLiteral("2016")}}},
        {"everything zero", buffer2014({{11, cero}, {17, cero}}), {{55, QString()}}},
        {"cash-basis quarter", buffer2014({{11, cero}, {17, cero}, {27, QStringLiteral("X")}, {19, importe(" ", 100)}, {30, importe(" ", 5)}}),
         {{65, QString()}}},
        {"cash-basis quarter in N", buffer2014({{11, cero}, {17, cero}, {27, QStringLiteral("X")}, {19, importe("N", 100)}, {30, importe(" ", 5)}}),
         {{65, QString()}}},
        {"wrong cash-basis flag", buffer2014({{27, QStringLiteral("Y")}}), {{65, QString()}, {66, QString()}}},
        {"wrong reverse-charge flag", buffer2014({{28, QStringLiteral("Y")}}), {{67, QString()}}},
        {"wrong customs flag", buffer2014({{29, QStringLiteral("Y")}}), {{68, QString()}}},
        {"cash-basis amount without the flag", buffer2014({{30, importe(" ", 5)}}), {{69, QString()}}},
        {"negative cash-basis amount without the flag", buffer2014({{30, importe("N", 5)}}), {{69, QString()}}},
        {"amount above 32 bits is held", buffer2014({{15, importe(" ", 2147483648LL)}, {18, importe(" ", 2147483648LL)}}),
         {}},
        {"line ends before the cash-basis amount", buffer2014({{30, QString()}}), {{41, QString()}}},
        {"line ends inside the cash-basis amount", buffer2014({{30, QStringLiteral(" 0000650")}}),
         {{41, QStringLiteral(" 0000650")}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        ServiciosFalsos s;
        EXPECT_EQ(Pares(ValidarDeclarado_2014(c.buffer, parametros(), s)), c.esperado);
    }
}

// Province 99 in row 9 marks a non-resident and switches the rules: the NIF must be blank, the
// country must be known and the lease flag must not be set. When a NIF is present, 26 carries the
// province text, 99, and not the NIF. A wrong VAT number is reported trimmed, as FR000 without its
// trailing blanks.
TEST(ValidarDeclarado_2014, NonResident)
{
    const Caso casos[] = {
        {"with a NIF", buffer2014({{9, QStringLiteral("99")}, {10, QStringLiteral("FR")}}), {{26, QStringLiteral("99")}}},
        {"blank country", buffer2014({{9, QStringLiteral("99")}, {6, QString(9, QLatin1Char(' '))}}), {{27, QString()}}},
        {"unknown country", buffer2014({{9, QStringLiteral("99")}, {6, QString(9, QLatin1Char(' '))}, {10, QStringLiteral("ZZ")}}),
         {{49, QStringLiteral("ZZ")}}},
        {"lease flag", buffer2014({{9, QStringLiteral("99")}, {6, QString(9, QLatin1Char(' '))}, {10, QStringLiteral("FR")},
                                   {13, QStringLiteral("X")}}),
         {{29, QStringLiteral("X")}}},
        {"wrong VAT number", buffer2014({{9, QStringLiteral("99")}, {6, QString(9, QLatin1Char(' '))}, {10, QStringLiteral("FR")},
                                         {25, QStringLiteral("FR")}, {26, QStringLiteral("FR000          ")}}),
         {{58, QStringLiteral("FR000")}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        ServiciosFalsos s;
        EXPECT_EQ(Pares(ValidarDeclarado_2014(c.buffer, parametros(), s)), c.esperado);
        // Neither lookup may run for a non-resident, even in the case that still has a NIF in row
        // 6; the fault there comes from its presence, not from its check letter.
        EXPECT_EQ(s.duplicadosConsultados, 0);
        EXPECT_EQ(s.nifConsultados, 0);
    }
    ServiciosFalsos s;
    ValidarDeclarado_2014(buffer2014({{9, QStringLiteral("99")}, {10, QStringLiteral("FR")}}), parametros(), s);
    EXPECT_EQ(s.ivaConsultados, 0) << "no VAT check without a VAT number";
}

// The limit is one fault, not none: 348 in row 1 still lets the lookup add 30 after 25, but a
// second fault, from X in row 8, keeps 30 out.
TEST(ValidarDeclarado_2014, DuplicateTestRunsWithAtMostOneFault)
{
    struct CasoDuplicado
    {
        const char* name;
        BufferValores buffer;
        ListaEsperada esperado;
    };
    const CasoDuplicado casos[] = {
        {"no fault", buffer2014(), {{30, QString()}}},
        {"one fault", buffer2014({{1, QStringLiteral("348")}}), {{25, QStringLiteral("348")}, {30, QString()}}},
        {"two faults", buffer2014({{1, QStringLiteral("348")}, {8, QStringLiteral("X")}}),
         {{25, QStringLiteral("348")}, {34, QStringLiteral("X")}}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.name);
        ServiciosFalsos s;
        s.duplicado = true;
        EXPECT_EQ(Pares(ValidarDeclarado_2014(c.buffer, parametros(), s)), c.esperado);
    }
    ServiciosFalsos s;
    // The NIF has a trailing blank to fill its nine characters. The lookup must get it without the
    // blank, or it would not match the same NIF stored trimmed.
    ValidarDeclarado_2014(buffer2014({{6, QStringLiteral("1234567Z ")}}), parametros(), s);
    EXPECT_EQ(s.ultimaCoincidencia.declaracion, 7);
    EXPECT_EQ(s.ultimaCoincidencia.nif, QStringLiteral("1234567Z")) << "the trimmed NIF is compared";
    EXPECT_EQ(s.ultimaCoincidencia.claveOpe, QStringLiteral("A"));
}

// ABC in row 1 would give 25 by itself. With the limit lowered to 100 the line is too long, so 24
// must come back alone and the NIF must not even be looked up, which puts the length test before
// the others.
TEST(ValidarDeclarado_2014, LengthFaultStopsEverything)
{
    ServiciosFalsos s;
    ParametrosValidacion p = parametros();
    p.limite = 100;
    EXPECT_EQ(Pares(ValidarDeclarado_2014(buffer2014({{1, QStringLiteral("ABC")}}), p, s)),
              (ListaEsperada{{24, QString()}}));
    EXPECT_EQ(s.nifConsultados, 0);
}

} // namespace
