/*
 * Feeds ValidarDeclarado_2011 a valid 2011 buffer with a few rows changed and compares the faults
 * that come back, as pairs of code and value, with an expected list. One table covers the rules on
 * fields and amounts, the other the duplicate lookup, which the fake services answer. A case gets
 * its own ServiciosFalsos, so flags and recorded arguments do not carry over to the next. The
 * order of an expected list counts as well as its content.
 */
#include "engine/validators/ValidarDeclarado_2011.h"
#include "BuffersDeclarado.h"
#include "support/ImportacionServiciosFalsos.h"

#include <gtest/gtest.h>

using namespace tesmarn;
using namespace tesmarn::Importacion;

namespace {

using pruebas::cero;
using pruebas::importe;
using pruebas::buffer2011;


// Rows not named in the call to buffer2011 keep their valid value, so a case shows only what it
// changes. An empty esperado means that no fault may be reported.
struct Caso
{
    const char* name;
    BufferValores buffer;
    ListaEsperada esperado;
};

// A non-resident must leave the NIF in row 6 blank; with the valid buffer's NIF still there, fault
// 26 is expected.
const QString nueveBlancos(9, QLatin1Char(' '));

// One bad quarter brings more than one fault: a letter in row 17 gives 36 for the digits and then
// 53, because the quarters no longer match the total. Signs count in the sum: a total of -10000
// passes with -10000 in row 17 and zero in rows 19, 21 and 23, whether the total's sign is N or -.
TEST(ValidarDeclarado_2011, Faults)
{
    // The cash year has both its limits tested: 1900 passes, while 1899 and a year after the
    // record's own give 51. Fifteen nines need a 64-bit amount, and as rows 15 and 18 then agree,
    // 54 stays away.
    const Caso casos[] = {
        {"valid", buffer2011(), {}},
        {"form number 348 alone", buffer2011({{1, QStringLiteral("348")}}), {{25, QStringLiteral("348")}}},
        {"form number not a number", buffer2011({{1, QStringLiteral("3A7")}}), {{25, QStringLiteral("3A7")}}},
        {"key F passes", buffer2011({{5, QStringLiteral("F")}}), {}},
        {"key of one blank", buffer2011({{5, QStringLiteral(" ")}}), {{17, QString()}, {50, QString()}}},
        {"representative r", buffer2011({{8, QStringLiteral("r")}}), {}},
        {"representative X", buffer2011({{8, QStringLiteral("X")}}), {{34, QStringLiteral("X")}}},
        {"non-resident with NIF", buffer2011({{9, QStringLiteral("99")}, {10, QStringLiteral("FR")}}),
         {{26, QStringLiteral("99")}}},
        {"non-resident blank country", buffer2011({{9, QStringLiteral("99")}, {6, nueveBlancos}}), {{27, QString()}}},
        {"non-resident country ZZ",
         buffer2011({{9, QStringLiteral("99")}, {6, nueveBlancos}, {10, QStringLiteral("ZZ")}}),
         {{49, QStringLiteral("ZZ")}}},
        {"non-resident lease flag",
         buffer2011({{9, QStringLiteral("99")}, {6, nueveBlancos}, {10, QStringLiteral("FR")}, {13, QStringLiteral("X")}}),
         {{29, QStringLiteral("X")}}},
        {"resident FR", buffer2011({{10, QStringLiteral("FR")}}), {{35, QStringLiteral("FR")}}},
        {"resident 00", buffer2011({{10, QStringLiteral("00")}}), {}},
        {"key C with both flags",
         buffer2011({{5, QStringLiteral("C")}, {12, QStringLiteral("X")}, {13, QStringLiteral("X")}}),
         {{33, QString()}, {40, QStringLiteral("X")}, {40, QStringLiteral("X")}}},
        {"blank province", buffer2011({{9, QStringLiteral("  ")}}),
         {{20, QStringLiteral("  ")}, {4, QStringLiteral("  ")}, {4, QString()}}},
        {"sign N reads negative", buffer2011({{11, importe("N", 10000)}, {17, importe("N", 10000)},
                                             {19, cero}, {21, cero}, {23, cero}}),
         {}},
        {"sign - reads negative", buffer2011({{11, importe("-", 10000)}, {17, importe("N", 10000)},
                                             {19, cero}, {21, cero}, {23, cero}}),
         {}},
        {"sign X", buffer2011({{17, importe("X", 2500)}}), {{56, importe("X", 2500)}, {53, QString()}}},
        {"letter in the digits", buffer2011({{17, QStringLiteral("N00000000001234A")}}),
         {{36, QStringLiteral("00000000001234A")}, {53, QString()}}},
        {"sign and digits both wrong", buffer2011({{17, QStringLiteral("X00000000001234A")}}),
         {{36, QStringLiteral("00000000001234A")}, {56, QStringLiteral("X00000000001234A")}, {53, QString()}}},
        {"quarters one short", buffer2011({{23, importe(" ", 2499)}}), {{53, QString()}}},
        {"transfers off", buffer2011({{15, importe(" ", 1)}}), {{54, QString()}}},
        {"cash year 1900", buffer2011({{14, QStringLiteral("000000000000500")}, {16, QStringLiteral("1900")}}), {}},
        {"cash year 1899", buffer2011({{14, QStringLiteral("000000000000500")}, {16, QStringLiteral("1899")}}),
         {{51, QStringLiteral("1899")}}},
        {"cash year after the record", buffer2011({{14, QStringLiteral("000000000000500")}, {16, QStringLiteral("2013")}}),
         {{51, QStringLiteral("2013")}}},
        {"cash without year", buffer2011({{14, QStringLiteral("000000000000500")}}), {{52, QString()}}},
        {"cash amount minus", buffer2011({{14, QStringLiteral("-00000000000005")}}),
         {{36, QStringLiteral("-00000000000005")}, {37, QStringLiteral("-00000000000005")}}},
        {"cash year with letter", buffer2011({{16, QStringLiteral("20A1")}}), {{57, QStringLiteral("20A1")}}},
        {"everything zero", buffer2011({{11, cero}, {17, cero}, {19, cero}, {21, cero}, {23, cero}}), {{55, QString()}}},
        {"fifteen nines are held", buffer2011({{15, importe(" ", 999999999999999LL)},
                                               {18, importe(" ", 999999999999999LL)}}),
         {}},
        {"line ends before the last quarter", buffer2011({{24, QString()}}), {{41, QString()}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        ServiciosFalsos s;
        EXPECT_EQ(Pares(ValidarDeclarado_2011(c.buffer, {500, 2017, 1996, 3}, s)), c.esperado);
    }
}

// Fault 30 comes last and is added only while at most one other fault stands: X in row 8 gives 34
// and 30, but with 348 in row 1 as well there are two faults and no 30.
TEST(ValidarDeclarado_2011, DuplicateTest)
{
    const Caso casos[] = {
        {"resident, no fault", buffer2011(), {{30, QString()}}},
        {"resident, one fault", buffer2011({{8, QStringLiteral("X")}}), {{34, QStringLiteral("X")}, {30, QString()}}},
        {"resident, two faults", buffer2011({{8, QStringLiteral("X")}, {1, QStringLiteral("348")}}),
         {{25, QStringLiteral("348")}, {34, QStringLiteral("X")}}},
        {"non-resident never", buffer2011({{9, QStringLiteral("99")}, {6, nueveBlancos}, {10, QStringLiteral("FR")}}), {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        ServiciosFalsos s;
        s.duplicado = true;
        EXPECT_EQ(Pares(ValidarDeclarado_2011(c.buffer, {500, 2017, 1996, 3}, s)), c.esperado);
    }
    ServiciosFalsos s;
    // The returned faults are ignored; the call is made for the arguments that the fake records.
    // The cash amount comes with its year because cash without a year is fault 52.
    ValidarDeclarado_2011(buffer2011({{16, QStringLiteral("2011")}, {14, QStringLiteral("000000000000001")}}),
                          {500, 2017, 1996, 3}, s);
    EXPECT_EQ(s.ultimaCoincidencia.ejerimp, 2011);
    EXPECT_EQ(s.ultimaCoincidencia.opeIvaCaja, QString());
}

} // namespace
