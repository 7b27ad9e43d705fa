/*
 * Tests ValidarDte on the two kinds of declarant buffer: the 17-row one of a declarants file and
 * the 18-row one of a submission file, which adds the year. Two helpers build them, and the tests
 * compare the returned pairs of code and value in order. Further tests cover the length limit, a
 * line cut short, a contact without an address, and an error thrown by the services in the middle
 * of the validation.
 */
#include "engine/validators/ValidarDte.h"
#include "support/ImportacionServiciosFalsos.h"

#include <gtest/gtest.h>

using namespace tesmarn;
using namespace tesmarn::Importacion;

namespace {

// Rows count from 1 and this array from 0, so row n takes the name at n - 1. The order must match
// that of valores in bufferFichero.
const char* const nombresDte[] = {"NIF", "Nombre", "Siglas", "Domicilio", "Numero", "Letra",
                                  "Escalera", "Piso", "Mano", "Provincia", "CP", "Municipio",
                                  "Prefijo", "Telefono", "NombrePD", "PrefijoPD", "TelefonoPD"};

// A declarants-file buffer with a full address, changed by (row, value).
BufferValores bufferFichero(std::initializer_list<std::pair<int, QString>> cambios = {})
{
    const QString valores[] = {QStringLiteral("12345678Z"), QStringLiteral("EMPRESA"), QStringLiteral("CL"),
                               QStringLiteral("MAYOR"), QStringLiteral("7"), QString(), QString(), QStringLiteral("2"),
                               QStringLiteral("A"), QStringLiteral("31"), QStringLiteral("31005"),
                               QStringLiteral("PAMPLONA"), QStringLiteral("948"), QStringLiteral("1234567"),
                               QString(), QString(), QString()};
    BufferValores b(17);
    for (int i = 0; i < 17; ++i)
        b.Poner(i + 1, valores[i], QString::fromLatin1(nombresDte[i]));
    // Nombre(fila) hands the row its own name back, so a changed value keeps it; this works only
    // after the loop above has named the rows.
    for (const auto& [fila, valor] : cambios)
        b.Poner(fila, valor, b.Nombre(fila));
    return b;
}

// A submission-file declarant buffer: NIF, name and year, markers elsewhere.
BufferValores bufferSoporte(const QString& nif, const QString& nombre, const QString& ejercicio)
{
    BufferValores b(18);
    // Names all 17 rows first, because the loops further down read the names back through Nombre.
    for (int i = 0; i < 17; ++i)
        b.Poner(i + 1, QString(), QString::fromLatin1(nombresDte[i]));
    b.Poner(1, nif, QStringLiteral("NIF"));
    b.Poner(2, nombre, QStringLiteral("Nombre"));
    // These rows get an integer zero, while rows 10 and 11 get the text "0"; the buffer holds both
    // kinds of value.
    for (int fila : {5, 13, 14, 16, 17})
        b.Poner(fila, qint32(0), b.Nombre(fila));
    for (int fila : {10, 11})
        b.Poner(fila, QStringLiteral("0"), b.Nombre(fila));
    b.Poner(18, ejercicio, QStringLiteral("Ejercicio"));
    return b;
}

// Code 6 goes with the province as well as the postal code: an empty province gives 4 and 6, and A
// gives 20 and 6. Province 7 passes beside postal code 31005, so the two are not compared with
// each other. Phones and prefixes must be digits only: 123.456 and +123456 would convert to
// numbers, yet both give 23.
TEST(ValidarDte, DeclarantsFileLines)
{
    struct Caso
    {
        const char* name;
        BufferValores buffer;
        ListaEsperada esperado;
    };
    const Caso casos[] = {
        {"valid", bufferFichero(), {}},
        {"wrong NIF before missing name", bufferFichero({{1, QStringLiteral("12345678A")}, {2, QString()}}),
         {{0, QStringLiteral("12345678A")}, {1, QString()}}},
        {"street type missing", bufferFichero({{3, QString()}}), {{2, QString()}}},
        {"blank street and phones are never reported",
         bufferFichero({{4, QString()}, {13, QString()}, {14, QString()}}), {}},
        {"house number not numeric", bufferFichero({{5, QStringLiteral("7B")}}), {{19, QStringLiteral("7B")}}},
        {"empty province", bufferFichero({{10, QString()}}), {{4, QString()}, {6, QString()}}},
        {"one-letter province", bufferFichero({{10, QStringLiteral("A")}}),
         {{20, QStringLiteral("A")}, {6, QStringLiteral("A")}}},
        {"province 7 formats as 07", bufferFichero({{10, QStringLiteral("7")}}), {}},
        {"empty postal code", bufferFichero({{11, QString()}}), {{6, QString()}}},
        {"postal code with a letter", bufferFichero({{11, QStringLiteral("3A")}}),
         {{21, QStringLiteral("3A")}, {6, QStringLiteral("3A")}}},
        {"municipality missing", bufferFichero({{12, QString()}}), {{7, QString()}}},
        {"phone prefix with a letter", bufferFichero({{13, QStringLiteral("A44")}}), {{22, QStringLiteral("A44")}}},
        {"contact's prefix with a blank inside", bufferFichero({{16, QStringLiteral("9 6")}}),
         {{22, QStringLiteral("9 6")}}},
        {"phone with a point", bufferFichero({{14, QStringLiteral("123.456")}}), {{23, QStringLiteral("123.456")}}},
        {"contact's phone with a plus", bufferFichero({{17, QStringLiteral("+123456")}}),
         {{23, QStringLiteral("+123456")}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        ServiciosFalsos s;
        EXPECT_EQ(Pares(ValidarDte(c.buffer, 164, s)), c.esperado);
    }
}

// The rows that hold only markers would fail the address rules of a declarants file, so an empty
// list for the valid case shows that those rules are not applied. The year needs only four digits;
// 3000 passes because no range is tested.
TEST(ValidarDte, SubmissionFileLineIsJudgedOnNifNameAndYear)
{
    struct Caso
    {
        const char* name;
        BufferValores buffer;
        ListaEsperada esperado;
    };
    const Caso casos[] = {
        {"valid", bufferSoporte(QStringLiteral("12345678Z"), QStringLiteral("EMPRESA"), QStringLiteral("2015")), {}},
        {"blank name", bufferSoporte(QStringLiteral("12345678Z"), QStringLiteral("   "), QStringLiteral("2015")),
         {{1, QString()}}},
        {"year with a letter", bufferSoporte(QStringLiteral("12345678Z"), QStringLiteral("E"), QStringLiteral("20A5")),
         {{43, QStringLiteral("20A5")}}},
        {"any four digits pass", bufferSoporte(QStringLiteral("12345678Z"), QStringLiteral("E"), QStringLiteral("3000")),
         {}},
        {"NIF kept as read", bufferSoporte(QStringLiteral("X"), QStringLiteral("E"), QStringLiteral("2015")),
         {{0, QStringLiteral("X")}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        ServiciosFalsos s;
        EXPECT_EQ(Pares(ValidarDte(c.buffer, 164, s)), c.esperado);
    }
}

TEST(ValidarDte, FullLineFitsTheLimitAndLongerFailsAlone)
{
    // With the rows left at their defaults, the widths add up to exactly the limit:
    // 9+40+2+20+5+2+2+2+3+2+5+12+3+7+40+3+7 = 164. Changing the width of any value here moves the
    // line off the boundary.
    BufferValores b = bufferFichero({{1, QStringLiteral("12345678Z")},
                                     {2, QString(40, QLatin1Char('N'))},
                                     {4, QString(20, QLatin1Char('D'))},
                                     {5, QStringLiteral("12345")},
                                     {6, QStringLiteral("AB")},
                                     {7, QStringLiteral("CD")},
                                     {8, QStringLiteral("EF")},
                                     {9, QStringLiteral("GHI")},
                                     {12, QString(12, QLatin1Char('M'))},
                                     {13, QStringLiteral("948")},
                                     {15, QString(40, QLatin1Char('C'))},
                                     {16, QStringLiteral("948")},
                                     {17, QStringLiteral("7654321")}});
    ServiciosFalsos s;
    EXPECT_EQ(Pares(ValidarDte(b, 164, s)), ListaEsperada{});
    // One more character in the name makes 165. The NIF is then made wrong at the same width of
    // nine, so 24 coming back alone shows that the fields are no longer judged.
    b.Poner(2, QString(41, QLatin1Char('N')), QStringLiteral("Nombre"));
    b.Poner(1, QStringLiteral("X        "), QStringLiteral("NIF"));
    EXPECT_EQ(Pares(ValidarDte(b, 164, s)), (ListaEsperada{{24, QString()}}));
}

// The contact's prefix and phone are judged with or without an address.
TEST(ValidarDte, TheContactsPrefixAndPhoneAreJudgedWithoutAnAddress)
{
    // Rows 6 and 7 are blank by default, so the whole address is empty here. None of its faults is
    // expected, although a missing street type or municipality is reported when the rest of the
    // address is there.
    BufferValores b = bufferFichero({{3, QString()}, {4, QString()}, {5, QString()}, {8, QString()}, {9, QString()},
                                     {10, QString()}, {11, QString()}, {12, QString()}, {13, QString()},
                                     {14, QString()}, {15, QStringLiteral("CONTACTO")},
                                     {16, QStringLiteral("-46")}, {17, QStringLiteral("7A")}});
    ServiciosFalsos s;
    EXPECT_EQ(Pares(ValidarDte(b, 164, s)), (ListaEsperada{{22, QStringLiteral("-46")}, {23, QStringLiteral("7A")}}));
}

// A line that stops short of its record is that one fault, whatever its
// fields would say as they stand.
TEST(ValidarDte, ALineCutShortIsToldAloneByItsLength)
{
    ServiciosFalsos s;
    // Both the wrong NIF and the empty municipality would be faults by themselves. Here 24 carries
    // the leftover text PAMP, whereas for a line that is too long it carries none.
    EXPECT_EQ(Pares(ValidarDte(bufferFichero({{1, QStringLiteral("12345678A")}, {12, QString()}}), 164, s, {},
                               QStringLiteral("PAMP"))),
              (ListaEsperada{{24, QStringLiteral("PAMP")}}));
}

// Fails in the first outside check, the one of the NIF, and otherwise behaves like the ordinary
// fake.
struct ServiciosQueFallan : ServiciosFalsos
{
    bool ValidaNifCif(const QString&, bool) override
    {
        throw automation::Error(429, QStringLiteral("ulmora"), QStringLiteral("cannot create"));
    }
};

// Only the source of the error may change on its way out; the number and description must arrive
// as thrown, so that the caller still learns the real cause.
TEST(ValidarDte, OutsideFailureCarriesTheValidatorsSource)
{
    ServiciosQueFallan s;
    try {
        ValidarDte(bufferFichero(), 164, s);
        // Reached only if ValidarDte returns normally; without it, a swallowed error would let the
        // test pass.
        FAIL() << "no error";
    } catch (const automation::Error& e) {
        EXPECT_EQ(e.number(), 429);
        EXPECT_EQ(e.source(), QStringLiteral("Importacion.ValidarDte"));
        EXPECT_EQ(e.description(), QStringLiteral("cannot create"));
    }
}

} // namespace
