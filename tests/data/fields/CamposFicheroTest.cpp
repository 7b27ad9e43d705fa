/*
 * Checks the functions that turn values into the text of fixed-width fields: reading numbers,
 * rounding and padding, cutting names, marking signs, and converting operation keys and provinces.
 * FormatearNumero and FormatearImporte treat the width as a minimum and may return longer text,
 * while FormatearNumeroCampo and FormatearImporteCampo raise an error instead, so a record keeps
 * its columns. Most tests walk a table of cases, with SCOPED_TRACE naming the one that failed.
 * Failures arrive as automation::Error, compared by number and, where it matters, by source and
 * description.
 */
#include "data/CamposFichero.h"

#include <gtest/gtest.h>

#include <limits>

using automation::Error;
using automation::Variant;
namespace ErrorNumber = automation::ErrorNumber;

namespace {

// Unreadable text counts as 0 instead of raising an error, so a caller cannot tell "12A" from a
// real zero by the result.
TEST(BC, ReadsOnlyDigitsAndMinusSigns)
{
    struct Case
    {
        const char* name;
        Variant value;
        double expected;
    };
    // A blank is as foreign as a letter: " 12" gives 0, not 12. "1-2" holds nothing but accepted
    // characters, yet it is no number and gives 0 too. A double passes when whole: 110.0 reads as
    // 110, while 12.5 gives 0.
    const Case cases[] = {
        {"empty text", Variant(""), 0},
        {"Empty", Variant(), 0},
        {"blanks only", Variant("   "), 0},
        {"decimal comma", Variant("12,5"), 0},
        {"decimal point", Variant("12.5"), 0},
        {"leading blank", Variant(" 12"), 0},
        {"letters", Variant("12A"), 0},
        {"leading zeros", Variant("007"), 7},
        {"negative", Variant("-45"), -45},
        {"minus inside", Variant("1-2"), 0},
        {"minus alone", Variant("-"), 0},
        {"whole double", Variant(110.0), 110},
        {"negative whole double", Variant(-3.0), -3},
        {"fractional double", Variant(12.5), 0},
        {"long", Variant(std::int32_t(123456)), 123456},
        {"boolean", Variant(true), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tesmarn::BC(c.value), c.expected);
    }
}

// Null, overflow and arrays are not turned into 0: the error reaches the caller with the
// function's name in front of its description.
TEST(BC, OtherErrorsComeBackLabelled)
{
    struct Case
    {
        const char* name;
        Variant value;
        int number;
    };
    // Four hundred nines pass as digits but exceed the largest double, about 1.8e308, hence the
    // overflow.
    const Case cases[] = {
        {"null", Variant::null(), ErrorNumber::InvalidUseOfNull},
        {"number too large for a double", Variant(QString(400, QLatin1Char('9'))), ErrorNumber::Overflow},
        {"array", Variant::array(0, 1), ErrorNumber::TypeMismatch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            tesmarn::BC(c.value);
            // ADD_FAILURE records the failure without throwing, so the handler below sees nothing
            // but errors raised by BC.
            ADD_FAILURE() << "no error raised";
        } catch (const Error& e) {
            // The expected source and text come from the plain error of the same number, so the
            // test pins just what BC adds: the line "General.BC" before the description.
            const Error plain = automation::runtimeError(c.number);
            EXPECT_EQ(e.number(), c.number);
            EXPECT_EQ(e.source(), plain.source());
            EXPECT_EQ(e.description(), QStringLiteral("General.BC\r\n") + plain.description());
        }
    }
}

TEST(FormatearNumero, PadsRoundsAndWritesWhatDoesNotFitWhole)
{
    struct Case
    {
        const char* name;
        double value;
        int width;
        const char* expected;
    };
    // The width counts digits and the sign comes on top: -7 in 5 gives "-00007", six characters.
    // Halves go away from zero, so 2.5 becomes 3 and -2.5 becomes -3. As doubles, 0.285 * 100
    // falls just below 28.5 and must still give 29. A value that rounds to zero loses its minus,
    // as -0.4 does. 1e20 is beyond 64-bit integers and is written out without an exponent.
    const Case cases[] = {
        {"fits", 42, 5, "00042"},
        {"too many digits", 123456, 5, "123456"},
        {"half rounds up", 2.5, 5, "00003"},
        {"negative half rounds away from zero", -2.5, 5, "-00003"},
        {"below half", 2.49, 5, "00002"},
        {"half after arithmetic", 0.285 * 100, 3, "029"},
        {"negative", -7, 5, "-00007"},
        {"small negative rounds to zero", -0.4, 3, "000"},
        {"zero width", 42, 0, "42"},
        {"large whole", 1e20, 5, "100000000000000000000"},
        {"large with fraction", 123456789012.5, 15, "000123456789013"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tesmarn::FormatearNumero(c.value, c.width, QStringLiteral("0")), QString::fromUtf8(c.expected));
    }
}

// Both signs give the same digits, six of them after nine zeros; the sign of an amount is obtained
// separately, through ObtenerSigno.
TEST(FormatearImporte, WritesTheMagnitude)
{
    EXPECT_EQ(tesmarn::FormatearImporte(-123456, 15, QStringLiteral("0")), QStringLiteral("000000000123456"));
    EXPECT_EQ(tesmarn::FormatearImporte(123456, 15, QStringLiteral("0")), QStringLiteral("000000000123456"));
}

// The result has exactly the asked length. Twelve letters in 9 lose the last three, and four
// letters gain five blanks. Blanks of the text itself are kept and counted: " AB " is four
// characters long, so a width of 6 adds two.
TEST(RellenarDerecha, CutsOrFillsToTheWidth)
{
    struct Case
    {
        const char* name;
        QString text;
        int width;
        QString expected;
    };
    const Case cases[] = {
        {"longer text is cut", QStringLiteral("ABCDEFGHIJKL"), 9, QStringLiteral("ABCDEFGHI")},
        {"shorter text is filled", QStringLiteral("ABCD"), 9, QStringLiteral("ABCD     ")},
        {"empty text", QString(), 9, QString(9, QLatin1Char(' '))},
        {"own blanks count", QStringLiteral(" AB "), 6, QStringLiteral(" AB   ")},
        {"45-character name", QString(45, QLatin1Char('N')), 40, QString(40, QLatin1Char('N'))},
        {"zero width", QStringLiteral("AB"), 0, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tesmarn::RellenarDerecha(c.text, c.width, QStringLiteral(" ")), c.expected);
    }
}

// A width of 0 is valid, as the tables above show, but a negative one is an error, and so is an
// empty filler when the text needs filling.
TEST(CamposFichero, ImpossibleArgumentsFailWithInvalidProcedureCall)
{
    // Takes a callable so that each bad call runs inside the try block; a call that returns
    // normally is reported as a failure.
    const auto expectInvalid = [](auto call) {
        try {
            call();
            ADD_FAILURE() << "no error raised";
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), ErrorNumber::InvalidProcedureCall);
        }
    };
    expectInvalid([] { tesmarn::FormatearNumero(1, -1, QStringLiteral("0")); });
    expectInvalid([] { tesmarn::RellenarDerecha(QStringLiteral("A"), -1, QStringLiteral(" ")); });
    // "A" is two characters short of 3, and an empty filler could never make them up.
    expectInvalid([] { tesmarn::RellenarDerecha(QStringLiteral("A"), 3, QString()); });
}

// The second argument chooses the mark, "N" for 0 and "-" for 1. Zero and positive amounts give
// empty text, not a blank, so a caller writing a fixed column has to fill it. The amount is not
// rounded first: -0.01 is marked.
TEST(ObtenerSigno, MarksOnlyNegativeAmounts)
{
    EXPECT_EQ(tesmarn::ObtenerSigno(-0.01, 0), QStringLiteral("N"));
    EXPECT_EQ(tesmarn::ObtenerSigno(-5, 1), QStringLiteral("-"));
    EXPECT_EQ(tesmarn::ObtenerSigno(0, 0), QString());
    EXPECT_EQ(tesmarn::ObtenerSigno(3, 1), QString());
}

TEST(ConvertirClaveOperacion, KeepsAToEAndMapsFAndG)
{
    struct Case
    {
        const char* key;
        const char* expected;
    };
    // F and G become B and A in upper case, even from "f", while an accepted key such as "c" keeps
    // its case. Unknown, blank or two-letter keys give empty text.
    const Case cases[] = {
        {"A", "A"}, {"E", "E"}, {"c", "c"}, {"F", "B"}, {"f", "B"}, {"G", "A"},
        {"H", ""},  {"", ""},   {" ", ""},  {"AB", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(tesmarn::ConvertirClaveOperacion(QString::fromLatin1(c.key)), QString::fromLatin1(c.expected));
    }
}

TEST(ConvertirProvinciaPais, ConvertsTheCountryOfTheCombinedForm)
{
    struct Case
    {
        const char* name;
        const char* field;
        const char* expected;
    };
    // A field starting with 99 names a country. Its letters are looked up and replaced by the
    // number in three digits: FR is 1, so "99FR" gives "99001". Blanks between 99 and the letters
    // are ignored, and a country that is not found leaves "99" and three blanks. Other fields are
    // trimmed and filled to five, but not cut.
    const Case cases[] = {
        {"province", "28", "28   "},
        {"province with blanks", " 28  ", "28   "},
        {"short field", "9", "9    "},
        {"longer field stays longer", "280001", "280001"},
        // The number in three digits, as the own file of those years has it.
        {"country in table", "99FR", "99001"},
        {"two-digit number", "99   ES", "99011"},
        {"three-digit number", "99US", "99400"},
        {"country not in table", "99ZZ", "99   "},
        {"lower-case letters are not in the table", "99fr", "99   "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tesmarn::ConvertirProvinciaPais(QString::fromLatin1(c.field)), QString::fromLatin1(c.expected));
    }
}

TEST(FormatearCampo, WritesExactlyTheWidth)
{
    EXPECT_EQ(tesmarn::FormatearNumeroCampo(42, 5, QStringLiteral("NIF")), QStringLiteral("00042"));
    EXPECT_EQ(tesmarn::FormatearNumeroCampo(99999, 5, QStringLiteral("NIF")), QStringLiteral("99999"));
    // The value is rounded before the sign is judged, so -0.4 counts as zero and is accepted.
    EXPECT_EQ(tesmarn::FormatearNumeroCampo(-0.4, 3, QStringLiteral("Año")), QStringLiteral("000"));
    EXPECT_EQ(tesmarn::FormatearImporteCampo(-123456, 15, QStringLiteral("Importe")), QStringLiteral("000000000123456"));
    // Rounding makes this 100000, which just fills six positions; with five it would be rejected.
    EXPECT_EQ(tesmarn::FormatearImporteCampo(99999.5, 6, QStringLiteral("Importe")), QStringLiteral("100000"));
}

TEST(FormatearCampo, RejectsWhatDoesNotFit)
{
    struct Case
    {
        const char* name;
        // True calls FormatearImporteCampo, false FormatearNumeroCampo.
        bool importe;
        double value;
        int width;
        const char* description;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The message quotes the value as given, 99999.5, although it is the rounded 100000 that does
    // not fit. A width of 1 takes the singular "posición". A negative number is refused for its
    // sign, whereas the amount -1234567 is refused for its seven digits, since amounts are written
    // without sign. For NaN and infinity neither value nor width is quoted.
    const Case cases[] = {
        {"too many digits", false, 123456, 5, "El valor 123456 no cabe en el campo NIF (5 posiciones)."},
        {"rounds up past the width", false, 99999.5, 5, "El valor 99999.5 no cabe en el campo NIF (5 posiciones)."},
        {"negative", false, -7, 5,
         "El valor -7 no cabe en el campo NIF (5 posiciones): el campo no admite negativos."},
        {"one position", false, 10, 1, "El valor 10 no cabe en el campo NIF (1 posición)."},
        {"not a number", false, nan, 5, "El valor del campo NIF no es un número finito."},
        {"infinite", false, -inf, 5, "El valor del campo NIF no es un número finito."},
        {"amount too many digits", true, -1234567, 6, "El valor -1234567 no cabe en el campo NIF (6 posiciones)."},
        {"amount not a number", true, nan, 6, "El valor del campo NIF no es un número finito."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            if (c.importe)
                tesmarn::FormatearImporteCampo(c.value, c.width, QStringLiteral("NIF"));
            else
                tesmarn::FormatearNumeroCampo(c.value, c.width, QStringLiteral("NIF"));
            ADD_FAILURE() << "no error raised";
        } catch (const Error& e) {
            // Values that are not finite share the Overflow number with those that are too long,
            // so the description is what tells them apart.
            EXPECT_EQ(e.number(), ErrorNumber::Overflow);
            EXPECT_EQ(e.source(), QStringLiteral("Tesmarn"));
            EXPECT_EQ(e.description(), QString::fromUtf8(c.description));
        }
    }
}

} // namespace
