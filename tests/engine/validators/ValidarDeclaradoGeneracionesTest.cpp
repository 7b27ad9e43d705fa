// The rules the 2011 and 2014 declared-party validators share, run over both
// generations; where the generations report a fault differently, the case
// says which way through the generation's FormaFaltas.
#include "engine/validators/ReglasDeclarado.h"
#include "engine/validators/ValidarDeclarado_2011.h"
#include "engine/validators/ValidarDeclarado_2014.h"
#include "BuffersDeclarado.h"
#include "support/ImportacionServiciosFalsos.h"

#include <gtest/gtest.h>

using namespace tesmarn;
using namespace tesmarn::Importacion;

namespace {

using pruebas::cero;
using pruebas::importe;

// Gives the typed tests one way to reach the 2011 code: forma, Buffer and Validar are looked up by
// name on the type parameter, so another generation needs the same three members and a place in
// Generaciones.
struct Generacion2011
{
    static constexpr FormaFaltas forma = kFaltas2011;
    // Passing the list on copies no pairs; they live until the end of the caller's full
    // expression, long enough to build the buffer. Called without arguments, it gives the valid
    // buffer.
    static BufferValores Buffer(std::initializer_list<std::pair<int, QString>> cambios = {})
    {
        return pruebas::buffer2011(cambios);
    }
    static ListaErroresImportacion Validar(const BufferValores& b, ServiciosValidacion& s)
    {
        return ValidarDeclarado_2011(b, {500, 2017, 1996, 3}, s);
    }
};

struct Generacion2014
{
    static constexpr FormaFaltas forma = kFaltas2014;
    static BufferValores Buffer(std::initializer_list<std::pair<int, QString>> cambios = {})
    {
        return pruebas::buffer2014(cambios);
    }
    // These are the same parameters as for 2011, so a difference between the two results can only
    // come from the validators or their buffers.
    static ListaErroresImportacion Validar(const BufferValores& b, ServiciosValidacion& s)
    {
        return ValidarDeclarado_2014(b, {500, 2017, 1996, 3}, s);
    }
};

// The fixture holds no state. It exists so that GoogleTest can run each typed test once per
// generation, with TypeParam set to Generacion2011 or Generacion2014.
template <class G>
class DeclaradoDeAmbasGeneraciones : public ::testing::Test
{
};

using Generaciones = ::testing::Types<Generacion2011, Generacion2014>;
// The suite must be registered before the first TYPED_TEST that uses it, since those tests take
// their list of types from here.
TYPED_TEST_SUITE(DeclaradoDeAmbasGeneraciones, Generaciones);

struct Caso
{
    const char* name;
    BufferValores buffer;
    ListaEsperada esperado;
};

// A case belongs here only if both generations give the same codes and the same values, because
// one expected list serves both. Where the value depends on trimming, or on one entry against two,
// it belongs in the next test.
TYPED_TEST(DeclaradoDeAmbasGeneraciones, SharedRulesGiveTheSameFaults)
{
    using G = TypeParam;
    const QString nueveBlancos(9, QLatin1Char(' '));
    const QString x = QStringLiteral("X");
    // The two valid buffers spread the total differently over the quarters, so "everything zero"
    // clears rows 17, 19, 21 and 23 besides the total; clearing row 17 alone would leave the 2011
    // quarters filled. "sign X" uses an amount of 0 to show that the sign is judged even when the
    // digits are worth nothing; 53 follows because row 17 no longer gives its share of the total.
    const Caso casos[] = {
        {"valid", G::Buffer(), {}},
        {"form number 348", G::Buffer({{1, QStringLiteral("348")}}), {{25, QStringLiteral("348")}}},
        {"form number not a number", G::Buffer({{1, QStringLiteral("3A7")}}), {{25, QStringLiteral("3A7")}}},
        {"key of one blank", G::Buffer({{5, QStringLiteral(" ")}}), {{17, QString()}, {50, QString()}}},
        {"representative r", G::Buffer({{8, QStringLiteral("r")}}), {}},
        {"representative X", G::Buffer({{8, x}}), {{34, x}}},
        {"non-resident with NIF", G::Buffer({{9, QStringLiteral("99")}, {10, QStringLiteral("FR")}}),
         {{26, QStringLiteral("99")}}},
        {"non-resident blank country", G::Buffer({{9, QStringLiteral("99")}, {6, nueveBlancos}}), {{27, QString()}}},
        {"non-resident country with a trailing blank",
         G::Buffer({{9, QStringLiteral("99")}, {6, nueveBlancos}, {10, QStringLiteral("FR ")}}), {}},
        {"non-resident country ZZ", G::Buffer({{9, QStringLiteral("99")}, {6, nueveBlancos}, {10, QStringLiteral("ZZ")}}),
         {{49, QStringLiteral("ZZ")}}},
        {"non-resident lease flag",
         G::Buffer({{9, QStringLiteral("99")}, {6, nueveBlancos}, {10, QStringLiteral("FR")}, {13, x}}), {{29, x}}},
        {"resident FR", G::Buffer({{10, QStringLiteral("FR")}}), {{35, QStringLiteral("FR")}}},
        {"resident 00", G::Buffer({{10, QStringLiteral("00")}}), {}},
        {"resident wrong NIF", G::Buffer({{6, QStringLiteral("12345678A")}}), {{32, QStringLiteral("12345678A")}}},
        {"blank province", G::Buffer({{9, QStringLiteral("  ")}}),
         {{20, QStringLiteral("  ")}, {4, QStringLiteral("  ")}, {4, QString()}}},
        {"unknown province", G::Buffer({{9, QStringLiteral("77")}}), {{4, QString()}}},
        {"key C with both flags", G::Buffer({{5, QStringLiteral("C")}, {12, x}, {13, x}}),
         {{33, QString()}, {40, x}, {40, x}}},
        {"quarters one short", G::Buffer({{23, importe(" ", 2499)}}), {{53, QString()}}},
        {"transfers off", G::Buffer({{15, importe(" ", 1)}}), {{54, QString()}}},
        {"cash without year", G::Buffer({{14, QStringLiteral("000000000000500")}}), {{52, QString()}}},
        {"cash year 1899", G::Buffer({{14, QStringLiteral("000000000000500")}, {16, QStringLiteral("1899")}}),
         {{51, QStringLiteral("1899")}}},
        {"cash year with a letter", G::Buffer({{16, QStringLiteral("20A1")}}), {{57, QStringLiteral("20A1")}}},
        {"everything zero", G::Buffer({{11, cero}, {17, cero}, {19, cero}, {21, cero}, {23, cero}}), {{55, QString()}}},
        {"sign X", G::Buffer({{17, importe("X", 0)}}), {{56, importe("X", 0)}, {53, QString()}}},
        {"line ends before the last quarter", G::Buffer({{24, QString()}}), {{41, QString()}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        ServiciosFalsos s;
        EXPECT_EQ(Pares(G::Validar(c.buffer, s)), c.esperado);
    }
}

// Two switches describe the difference. With unaEntrada an amount gives one entry, so
// X00000000001234A yields 56 alone, and without it 36 for the digits and then 56 for the whole
// text. With valorRecortado the value is the trimmed field, sign included, and without it the
// digits are reported with the sign cut off by mid(1). Fault 53 follows either way.
TYPED_TEST(DeclaradoDeAmbasGeneraciones, EachGenerationReportsAmountsItsOwnWay)
{
    using G = TypeParam;
    const FormaFaltas forma = G::forma;
    const QString ambos = QStringLiteral("X00000000001234A");
    const QString letra = QStringLiteral("N00000000001234A");
    const QString menos = QStringLiteral("-00000000000005");
    const QString cuatroBlancos(4, QLatin1Char(' '));
    // Both arms name ListaEsperada because a bare braced list cannot be an operand of the
    // conditional operator. For the blank cash year, trimming four blanks leaves an empty string,
    // which QString compares as equal to QString().
    const Caso casos[] = {
        {"sign and digits both wrong", G::Buffer({{17, ambos}}),
         forma.unaEntrada ? ListaEsperada{{56, ambos}, {53, QString()}}
                          : ListaEsperada{{36, ambos.mid(1)}, {56, ambos}, {53, QString()}}},
        {"letter in the digits", G::Buffer({{17, letra}}),
         {{36, forma.valorRecortado ? letra : letra.mid(1)}, {53, QString()}}},
        {"negative cash amount", G::Buffer({{14, menos}}),
         forma.unaEntrada ? ListaEsperada{{37, menos}} : ListaEsperada{{36, menos}, {37, menos}}},
        {"blank cash year", G::Buffer({{16, cuatroBlancos}}),
         {{57, forma.valorRecortado ? QString() : cuatroBlancos}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        ServiciosFalsos s;
        EXPECT_EQ(Pares(G::Validar(c.buffer, s)), c.esperado);
    }
}

// The fake says "duplicate" in all four cases, so a list without 30 shows that the answer was not
// used: once because two faults already stand, once because province 99 makes the party a
// non-resident.
TYPED_TEST(DeclaradoDeAmbasGeneraciones, DuplicateTestRunsWithAtMostOneFault)
{
    using G = TypeParam;
    const Caso casos[] = {
        {"no fault", G::Buffer(), {{30, QString()}}},
        {"one fault", G::Buffer({{8, QStringLiteral("X")}}), {{34, QStringLiteral("X")}, {30, QString()}}},
        {"two faults", G::Buffer({{8, QStringLiteral("X")}, {1, QStringLiteral("348")}}),
         {{25, QStringLiteral("348")}, {34, QStringLiteral("X")}}},
        {"non-resident never",
         G::Buffer({{9, QStringLiteral("99")}, {6, QString(9, QLatin1Char(' '))}, {10, QStringLiteral("FR")}}), {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        ServiciosFalsos s;
        s.duplicado = true;
        EXPECT_EQ(Pares(G::Validar(c.buffer, s)), c.esperado);
    }
}

} // namespace
