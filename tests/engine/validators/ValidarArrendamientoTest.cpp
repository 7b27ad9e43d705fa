/*
 * Runs three generations of the lease validator over buffers that start valid and have a few rows
 * changed, and compares the faults reported, in order, with those expected. bufferArr builds the
 * buffer in the form that a generation expects, and validar sends it to the matching validator
 * with common parameters and a fake of the services. A case must name the same generation for its
 * buffer and its call, since amount and country differ between them. A last test covers the limit
 * on the record's length.
 */
#include "BufferDePrueba.h"
#include "engine/validators/ValidarArrendamiento_2007.h"
#include "engine/validators/ValidarArrendamiento_2008.h"
#include "engine/validators/ValidarArrendamiento_2014.h"
#include "support/ImportacionServiciosFalsos.h"

#include <gtest/gtest.h>

using namespace tesmarn;
using namespace tesmarn::Importacion;

namespace {

enum class Gen { G2007, G2008, G2014 };

// Nine blanks, the full width of the field, stand for a missing NIF in row 5.
const QString nueveBlancos(9, QLatin1Char(' '));

// A valid lease with a lessee NIF, country as each parser derives it.
BufferValores bufferArr(Gen g, std::initializer_list<std::pair<int, QString>> cambios = {})
{
    // Position gives the row: 5 is the lessee's NIF, 7 the amount, 8 the province and 9 the
    // country. The 2014 amount has 16 characters, a sign and 15 digits, where the others have 15
    // digits. No country is "000" in 2007 and empty text later.
    const std::pair<const char*, QString> filas[] = {
        {"Modelo", QStringLiteral("347")},
        {"Ejercicio", QStringLiteral("2015")},
        {"CodProv", QStringLiteral("31")},
        {"NIF", QStringLiteral("B12345678")},
        {"NIFPRE", QStringLiteral("12345678Z")},
        {"Nombre", QStringLiteral("INQUILINO")},
        {"Importe", g == Gen::G2014 ? QStringLiteral(" 000000000120000") : QStringLiteral("000000000120000")},
        {"Prov", QStringLiteral("31")},
        {"Pais", g == Gen::G2007 ? QStringLiteral("000") : QString()},
        {"Municipio", QStringLiteral("PAMPLONA")},
        {"RefCat", QStringLiteral("1234567")},
        {"Via", QStringLiteral("CL")},
        {"Domicilio", QStringLiteral("MAYOR")},
        {"Numero", QStringLiteral("00012")},
        {"Escalera", QString()},
        {"Piso", QString()},
        {"Puerta", QString()},
    };
    return pruebas::BufferDeFilas(17, filas, cambios);
}

ListaErroresImportacion validar(Gen g, const BufferValores& b, ServiciosValidacion& s, int limite = 174)
{
    // The year cases depend on these values: 2015 from the base buffer passes, while 2018 lies
    // above 2017 and gives 44. The limit comes first and is the one value that a test here varies.
    const ParametrosValidacion p{limite, 2017, 1996, 9};
    switch (g) {
    case Gen::G2007: return ValidarArrendamiento_2007(b, p, s);
    case Gen::G2008: return ValidarArrendamiento_2008(b, p, s);
    // G2014 goes through default so that every path returns a list.
    default: return ValidarArrendamiento_2014(b, p, s);
    }
}

// Each case owns its buffer, so a change made for one cannot reach another.
struct Caso
{
    const char* name;
    Gen g;
    BufferValores buffer;
    ListaEsperada esperado;
};

TEST(ValidarArrendamiento, Faults)
{
    // Expected lists hold every fault, not just the one a case is named for: a blank province
    // gives 20, then 4 twice with different texts. In 2014 the digits are judged without their
    // sign, so a blank amount gives 36 with 15 blanks but 41 with all 16. Faults follow the rows,
    // as with 1, 56 and 4 for rows 6, 7 and 8. In 2007, without a NIF and with a known country,
    // the unknown province 77 passes, yet "4A" still gives 20 for not being digits.
    const Caso casos[] = {
        {"valid 2014", Gen::G2014, bufferArr(Gen::G2014), {}},
        {"valid 2008", Gen::G2008, bufferArr(Gen::G2008), {}},
        {"valid 2007", Gen::G2007, bufferArr(Gen::G2007), {}},
        {"form 348", Gen::G2014, bufferArr(Gen::G2014, {{1, QStringLiteral("348")}}), {{25, QStringLiteral("348")}}},
        {"form blank", Gen::G2008, bufferArr(Gen::G2008, {{1, QStringLiteral("   ")}}), {{25, QString()}}},
        {"form ABC", Gen::G2014, bufferArr(Gen::G2014, {{1, QStringLiteral("ABC")}}), {{25, QStringLiteral("ABC")}}},
        {"year 2018", Gen::G2014, bufferArr(Gen::G2014, {{2, QStringLiteral("2018")}}), {{44, QStringLiteral("2018")}}},
        {"year with letter", Gen::G2008, bufferArr(Gen::G2008, {{2, QStringLiteral("20l5")}}), {{43, QStringLiteral("20l5")}}},
        {"blank province", Gen::G2014, bufferArr(Gen::G2014, {{8, QStringLiteral("  ")}}),
         {{20, QStringLiteral("  ")}, {4, QStringLiteral("  ")}, {4, QString()}}},
        {"unknown province", Gen::G2008, bufferArr(Gen::G2008, {{8, QStringLiteral("77")}}), {{4, QString()}}},
        {"no NIF, country OP", Gen::G2014, bufferArr(Gen::G2014, {{5, nueveBlancos}, {9, QStringLiteral("OP")}}), {}},
        {"no NIF, no country", Gen::G2008, bufferArr(Gen::G2008, {{5, nueveBlancos}}), {{27, QString()}}},
        {"NIF and a country", Gen::G2014, bufferArr(Gen::G2014, {{9, QStringLiteral("FR")}}), {{35, QStringLiteral("FR")}}},
        {"wrong NIF", Gen::G2008, bufferArr(Gen::G2008, {{5, QStringLiteral("12345678A")}}), {{32, QStringLiteral("12345678A")}}},
        {"sign +", Gen::G2014, bufferArr(Gen::G2014, {{7, QStringLiteral("+000000000120000")}}),
         {{56, QStringLiteral("+000000000120000")}}},
        {"sign N passes", Gen::G2014, bufferArr(Gen::G2014, {{7, QStringLiteral("N000000000120000")}}), {}},
        {"letter in the 2014 digits", Gen::G2014, bufferArr(Gen::G2014, {{7, QStringLiteral(" 00000000012000A")}}),
         {{36, QStringLiteral("00000000012000A")}}},
        {"blank 2014 amount", Gen::G2014, bufferArr(Gen::G2014, {{7, QString(16, QLatin1Char(' '))}}),
         {{36, QString(15, QLatin1Char(' '))}, {41, QString(16, QLatin1Char(' '))}}},
        {"minus amount 2008", Gen::G2008, bufferArr(Gen::G2008, {{7, QStringLiteral("-00000000000001")}}),
         {{36, QStringLiteral("-00000000000001")}, {37, QStringLiteral("-00000000000001")}}},
        {"unknown street type", Gen::G2014, bufferArr(Gen::G2014, {{12, QStringLiteral("ZZ")}}), {{2, QString()}}},
        {"blank street", Gen::G2008, bufferArr(Gen::G2008, {{13, QStringLiteral("   ")}}), {{3, QString()}}},
        {"street number with blanks", Gen::G2014, bufferArr(Gen::G2014, {{14, QStringLiteral("12   ")}}),
         {{19, QStringLiteral("12   ")}}},
        {"faults in row order", Gen::G2014,
         bufferArr(Gen::G2014, {{6, QString()}, {7, QStringLiteral("+000000000120000")}, {8, QStringLiteral("77")}}),
         {{1, QString()}, {56, QStringLiteral("+000000000120000")}, {4, QString()}}},
        {"2007 blank municipality last of the group", Gen::G2007,
         bufferArr(Gen::G2007, {{8, QStringLiteral("  ")}, {10, QString()}}),
         {{20, QStringLiteral("  ")}, {4, QStringLiteral("  ")}, {4, QString()}, {7, QString()}}},
        {"2007 no NIF, country 958, blank province and municipality not judged", Gen::G2007,
         bufferArr(Gen::G2007, {{5, nueveBlancos}, {9, QStringLiteral("958")}, {8, QStringLiteral("  ")}, {10, QString()}}),
         {}},
        // The province it gives is stored as a number: digits, or refused.
        {"2007 no NIF, a province with a letter", Gen::G2007,
         bufferArr(Gen::G2007, {{5, nueveBlancos}, {9, QStringLiteral("958")}, {8, QStringLiteral("4A")}}),
         {{20, QStringLiteral("4A")}}},
        {"2007 no NIF, a province with a blank", Gen::G2007,
         bufferArr(Gen::G2007, {{5, nueveBlancos}, {9, QStringLiteral("958")}, {8, QStringLiteral("4 ")}}),
         {{20, QStringLiteral("4 ")}}},
        {"2007 no NIF, a province", Gen::G2007,
         bufferArr(Gen::G2007, {{5, nueveBlancos}, {9, QStringLiteral("958")}, {8, QStringLiteral("77")}}), {}},
        {"2007 no NIF, unknown country", Gen::G2007,
         bufferArr(Gen::G2007, {{5, nueveBlancos}, {9, QStringLiteral("9A8")}}),
         {{27, QString()}, {28, QStringLiteral("9A8")}}},
        {"2007 NIF with a country", Gen::G2007, bufferArr(Gen::G2007, {{9, QStringLiteral("724")}}),
         {{35, QStringLiteral("724")}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        // A new fake for each case keeps anything it records from reaching the next one.
        ServiciosFalsos s;
        EXPECT_EQ(Pares(validar(c.g, c.buffer, s)), c.esperado);
    }
}

TEST(ValidarArrendamiento, LengthLimit)
{
    ServiciosFalsos s;
    BufferValores b = bufferArr(Gen::G2014);
    // The limit is measured from the buffer itself, so the test still holds if the base values
    // change. For now the texts add up to 81 characters, well under the default of 174.
    int total = 0;
    for (int f = 1; f <= b.UltimaFila(); ++f)
        total += b.Texto(f).size();
    // A record exactly as long as the limit passes; one character less, 80 against 81, gives 24
    // with no text.
    EXPECT_EQ(Pares(validar(Gen::G2014, b, s, total)), ListaEsperada{});
    // The parentheses are needed because the macro would otherwise split its arguments at the
    // comma inside the braces.
    EXPECT_EQ(Pares(validar(Gen::G2014, b, s, total - 1)), (ListaEsperada{{24, QString()}}));
}

} // namespace
