/*
 * Checks the validators of the 180-character party records, from 2008 and before, by changing rows
 * of a valid buffer and comparing the ordered list of faults. The 2008 table covers the rules
 * field by field, and the 2007 table covers the country, where the two differ. Two further tests
 * look at how faults act on each other: the duplicate fault depends on how many came before it,
 * and a record that is too long reports nothing else. The fake services supply the duplicate
 * answer and keep the last match asked for.
 */
#include "engine/validators/ValidarDeclarado_2007.h"
#include "engine/validators/ValidarDeclarado_2008.h"
#include "support/ImportacionServiciosFalsos.h"

#include <gtest/gtest.h>

using namespace tesmarn;
using namespace tesmarn::Importacion;

namespace {

const QString nueveBlancos(9, QLatin1Char(' '));

// A valid resident party of the 180-character layouts: 15 rows from 2008,
// 13 before (numeric country "000").
BufferValores buffer180(bool antes2008, std::initializer_list<std::pair<int, QString>> cambios = {})
{
    // Both layouts share this order, and the older one stops after row 13. The years 2006 and 2009
    // and the two country forms are the only values that depend on the layout.
    const std::pair<const char*, QString> filas[] = {
        {"Modelo", QStringLiteral("347")},     {"Ejercicio", QString::fromLatin1(antes2008 ? "2006" : "2009")},
        {"CodProv", QStringLiteral("31")},     {"NIF", QStringLiteral("B12345678")},
        {"ClaveOpe", QStringLiteral("A")},     {"NIF", QStringLiteral("12345678Z")},
        {"Nombre", QStringLiteral("EMPRESA")}, {"ClaveRep", QStringLiteral(" ")},
        {"Prov", QStringLiteral("31")},        {"Pais", QString::fromLatin1(antes2008 ? "000" : "   ")},
        {"Importe", QStringLiteral("000000000010000")}, {"ClaveSeg", QStringLiteral(" ")},
        {"ClaveArr", QStringLiteral(" ")},     {"ImpMet", QStringLiteral("000000000000000")},
        {"ImpInm", QStringLiteral("000000000000000")},
    };
    BufferValores b(antes2008 ? 13 : 15);
    // The loop is bounded by the buffer and not by the table, so that the 13-row layout leaves out
    // ImpMet and ImpInm. Rows count from 1 and the table from 0, hence the offset.
    for (int fila = 1; fila <= b.UltimaFila(); ++fila)
        b.Poner(fila, filas[fila - 1].second, QString::fromLatin1(filas[fila - 1].first));
    // Changes come last and keep the row's name. With antes2008 they must stay within rows 1 to
    // 13.
    for (const auto& [f, valor] : cambios)
        b.Poner(f, valor, b.Nombre(f));
    return b;
}

struct Caso
{
    const char* name;
    BufferValores buffer;
    ListaEsperada esperado;
};

TEST(ValidarDeclarado_2008, Faults)
{
    // Province "99" in row 9 marks a non-resident, who must have a blank NIF and a known country.
    // Leaving the base NIF in row 6 gives 26, which is why the other non-resident cases blank it.
    // Letters are compared by case, so "a" and "r" are refused. One empty field can break two
    // rules: a blank key gives 17 for being absent and 50 for not being a valid key.
    const Caso casos[] = {
        {"valid", buffer180(false), {}},
        {"form number 348", buffer180(false, {{1, QStringLiteral("348")}}), {{25, QStringLiteral("348")}}},
        {"blank form number", buffer180(false, {{1, QStringLiteral("   ")}}), {{25, QString()}}},
        {"form number not a number", buffer180(false, {{1, QStringLiteral("ABC")}}), {{25, QStringLiteral("ABC")}}},
        {"year 1995", buffer180(false, {{2, QStringLiteral("1995")}}), {{44, QStringLiteral("1995")}}},
        {"year with a letter alone", buffer180(false, {{2, QStringLiteral("2O09")}}), {{43, QStringLiteral("2O09")}}},
        {"key H", buffer180(false, {{5, QStringLiteral("H")}}), {{50, QStringLiteral("H")}}},
        {"blank key", buffer180(false, {{5, QStringLiteral(" ")}}), {{17, QString()}, {50, QString()}}},
        {"small a", buffer180(false, {{5, QStringLiteral("a")}}), {{50, QStringLiteral("a")}}},
        {"representative r", buffer180(false, {{8, QStringLiteral("r")}}), {{34, QStringLiteral("r")}}},
        {"blank amount", buffer180(false, {{11, QString(15, QLatin1Char(' '))}}),
         {{36, QString(15, QLatin1Char(' '))}, {41, QString(15, QLatin1Char(' '))}}},
        {"minus amount", buffer180(false, {{14, QStringLiteral("-00000000000001")}}),
         {{36, QStringLiteral("-00000000000001")}, {37, QStringLiteral("-00000000000001")}}},
        {"converted negative amount", [] {
             // The changes of buffer180 carry only text, so this case builds its buffer in place
             // to store a real number. It is judged by its text "-5": the minus is no digit, which
             // gives 36, and the value is below zero, which gives 37.
             BufferValores b = buffer180(false);
             b.Poner(11, -5.0, QStringLiteral("Importe"));
             return b;
         }(),
         {{36, QStringLiteral("-5")}, {37, QStringLiteral("-5")}}},
        {"non-resident with NIF", buffer180(false, {{9, QStringLiteral("99")}, {10, QStringLiteral("FR ")}}),
         {{26, QStringLiteral("99")}}},
        {"non-resident blank country", buffer180(false, {{9, QStringLiteral("99")}, {6, nueveBlancos}}),
         {{27, QString()}}},
        {"non-resident unknown country",
         buffer180(false, {{9, QStringLiteral("99")}, {6, nueveBlancos}, {10, QStringLiteral("ZZ ")}}),
         {{49, QStringLiteral("ZZ ")}}},
        {"non-resident lease flag",
         buffer180(false, {{9, QStringLiteral("99")}, {6, nueveBlancos}, {10, QStringLiteral("FR ")},
                           {13, QStringLiteral("X")}}),
         {{29, QStringLiteral("X")}}},
        {"resident FR", buffer180(false, {{10, QStringLiteral("FR ")}}), {{35, QStringLiteral("FR ")}}},
        {"unknown province", buffer180(false, {{9, QStringLiteral("77")}}), {{4, QString()}}},
        {"lease flag with key D", buffer180(false, {{5, QStringLiteral("D")}, {13, QStringLiteral("X")}}),
         {{33, QString()}}},
        {"lease flag with key A", buffer180(false, {{13, QStringLiteral("X")}}), {}},
        {"NIF cut to zeros", buffer180(false, {{6, QStringLiteral("000000")}}), {{32, QStringLiteral("000000")}}},
        {"both flags", buffer180(false, {{12, QStringLiteral("X")}, {13, QStringLiteral("X")}}),
         {{40, QStringLiteral("X")}, {40, QStringLiteral("X")}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        // The fake is new for each case, and its duplicate answer is left as it starts.
        ServiciosFalsos s;
        EXPECT_EQ(Pares(ValidarDeclarado_2008(c.buffer, {164, 2017, 1996, 5}, s)), c.esperado);
    }
}

TEST(ValidarDeclarado_2007, DifferencesFrom2008)
{
    // Before 2008 the country is three digits. For a resident, "724" gives 35 alone, while "72 "
    // also gives 28 because of the blank. For a non-resident, letters give 27 and 28 where the
    // 2008 rules would give 49.
    const Caso casos[] = {
        {"valid", buffer180(true), {}},
        {"resident 724", buffer180(true, {{10, QStringLiteral("724")}}), {{35, QStringLiteral("724")}}},
        {"resident 72 and a blank", buffer180(true, {{10, QStringLiteral("72 ")}}),
         {{28, QStringLiteral("72 ")}, {35, QStringLiteral("72 ")}}},
        {"non-resident ABC", buffer180(true, {{9, QStringLiteral("99")}, {6, nueveBlancos}, {10, QStringLiteral("ABC")}}),
         {{27, QString()}, {28, QStringLiteral("ABC")}}},
        {"non-resident known country", buffer180(true, {{9, QStringLiteral("99")}, {6, nueveBlancos}, {10, QStringLiteral("250")}}),
         {}},
        {"non-resident unknown letters never 49",
         buffer180(true, {{9, QStringLiteral("99")}, {6, nueveBlancos}, {10, QStringLiteral("ZZ ")}}),
         {{27, QString()}, {28, QStringLiteral("ZZ ")}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        ServiciosFalsos s;
        EXPECT_EQ(Pares(ValidarDeclarado_2007(c.buffer, {164, 2017, 1996, 5}, s)), c.esperado);
    }
}

TEST(ValidarDeclarado_2008, DuplicateTestWithAtMostOneFault)
{
    for (bool antes : {false, true}) {
        SCOPED_TRACE(antes ? "before 2008" : "2008");
        // Takes ServiciosFalsos itself, not its interface, and hides which validator runs so that
        // the same expectations apply to both layouts.
        auto validar = [&](const BufferValores& b, ServiciosFalsos& s) {
            return antes ? ValidarDeclarado_2007(b, {164, 2017, 1996, 5}, s) : ValidarDeclarado_2008(b, {164, 2017, 1996, 5}, s);
        };
        ServiciosFalsos s;
        // Every duplicate query is now answered with yes, so whether 30 appears depends on the
        // faults found before it.
        s.duplicado = true;
        // One fault, the 34 of row 8, still lets the duplicate fault through, and it comes last.
        EXPECT_EQ(Pares(validar(buffer180(antes, {{8, QStringLiteral("X")}}), s)),
                  (ListaEsperada{{34, QStringLiteral("X")}, {30, QString()}}));
        // Two faults keep 30 out although the fake would still report a duplicate. Row 5 comes
        // before row 8 in the result whatever the order of the changes.
        EXPECT_EQ(Pares(validar(buffer180(antes, {{8, QStringLiteral("X")}, {5, QStringLiteral("H")}}), s)),
                  (ListaEsperada{{50, QStringLiteral("H")}, {34, QStringLiteral("X")}}));
        EXPECT_EQ(s.ultimaCoincidencia.ejerimp, 0);
        // The match uses the party's NIF in row 6, not the "B12345678" of row 4. Both buffers
        // above share that row, so the value holds whichever call recorded it.
        EXPECT_EQ(s.ultimaCoincidencia.nif, QStringLiteral("12345678Z"));
    }
}

TEST(ValidarDeclarado_2008, LengthFaultAlone)
{
    ServiciosFalsos s;
    // The name alone has 200 characters against a limit of 164. Form "ABC" would give 25 in a
    // record of normal length, so its absence shows that the length fault ends the validation.
    BufferValores b = buffer180(false, {{7, QString(200, QLatin1Char('N'))}, {1, QStringLiteral("ABC")}});
    EXPECT_EQ(Pares(ValidarDeclarado_2008(b, {164, 2017, 1996, 5}, s)), (ListaEsperada{{24, QString()}}));
}

} // namespace
