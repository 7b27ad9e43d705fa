/*
 * Tests the small checks that the import is built from: the fault list and its crossing into a
 * variant, the checks on one value, the length of a record, the characters of a line and its year.
 * Most checks get a list from the caller and append a pair of fault code and offending text to it,
 * while the two line checks return a list of their own. Pares turns either into pairs that compare
 * in order, so both the codes and their sequence are pinned.
 */
#include "engine/validators/ComprobacionesCampo.h"
#include "engine/validators/ComprobacionesLinea.h"
#include "engine/validators/TablaCaracteresValidos.h"
#include "support/ImportacionServiciosFalsos.h"

#include "platform/text/Windows1252.h"

#include <gtest/gtest.h>

using namespace tesmarn;
using namespace tesmarn::Importacion;

namespace {

TEST(ListaErroresImportacion, EmptyListCrossesAsOneEmptyEntry)
{
    // The first dimension picks code (0) or text (1), the second picks the fault. With no faults
    // the second still has the bounds 0 to 0, so a reader finds one entry with both cells empty
    // instead of an array without elements.
    ListaErroresImportacion lista;
    automation::Variant v = lista.ComoVariant();
    ASSERT_EQ(v.dimensions(), 2);
    EXPECT_EQ(v.ubound(1), 1);
    EXPECT_EQ(v.ubound(2), 0);
    EXPECT_TRUE(v.at(0, 0).isEmpty());
    EXPECT_TRUE(v.at(1, 0).isEmpty());

    // The first real fault takes index 0, so the empty entry is not kept in front of it: two
    // faults give an upper bound of 1.
    lista.Agregar(25, QString());
    lista.Agregar(43, QStringLiteral("20A5"));
    v = lista.ComoVariant();
    EXPECT_EQ(v.ubound(2), 1);
    EXPECT_EQ(v.at(0, 0).toLong(), 25);
    EXPECT_EQ(v.at(1, 0).toString(), QString());
    EXPECT_EQ(v.at(0, 1).toLong(), 43);
    EXPECT_EQ(v.at(1, 1).toString(), QStringLiteral("20A5"));
    // The round trip has to restore codes, texts and order, including the fault whose text is
    // empty.
    EXPECT_EQ(Pares(ListaErroresImportacion::DesdeVariant(v)), Pares(lista));
}

TEST(ComprobacionesCampo, EachCheckAppendsOnlyOnFailure)
{
    struct Caso
    {
        const char* name;
        void (*comprobar)(const QString&, ListaErroresImportacion&);
        QString valor;
        ListaEsperada esperado;
    };
    // The lambdas capture nothing, which lets them convert to the plain function pointer in Caso.
    // They pass 9 as the code, so a 9 in the results shows that a check reports the code it was
    // given.
    auto obligatorio = [](const QString& v, ListaErroresImportacion& l) { ComprobarObligatorio(v, l, 9); };
    auto sinValor = [](const QString& v, ListaErroresImportacion& l) { ComprobarObligatorioSinValor(v, l, 9); };
    auto numerico = [](const QString& v, ListaErroresImportacion& l) { ComprobarNumerico(v, l, 9); };
    auto noNegativo = [](const QString& v, ListaErroresImportacion& l) { ComprobarNoNegativo(v, l, 9); };
    auto minima = [](const QString& v, ListaErroresImportacion& l) { ComprobarLongitudMinima(v, l, 2, 9); };
    // Each check judges one thing only. An empty text passes as numeric, since it holds no wrong
    // character, but fails the minimum length of 2. "ABC" passes the test for negatives because it
    // is no number at all, so a field that must be a number of zero or more needs both checks. The
    // two required checks fail on the same blanks and differ only in the text they report.
    const Caso casos[] = {
        {"required keeps the blanks", obligatorio, QStringLiteral("   "), {{9, QStringLiteral("   ")}}},
        {"required without value", sinValor, QStringLiteral("   "), {{9, QString()}}},
        {"required passes a letter", obligatorio, QStringLiteral(" a "), {}},
        {"required without value passes a letter", sinValor, QStringLiteral(" a "), {}},
        {"a tab is not blank", obligatorio, QStringLiteral("\t"), {}},
        {"digits with a letter", numerico, QStringLiteral("12A4"), {{9, QStringLiteral("12A4")}}},
        {"empty is numeric", numerico, QString(), {}},
        {"minus is no digit", numerico, QStringLiteral("-5"), {{9, QStringLiteral("-5")}}},
        {"point is no digit", numerico, QStringLiteral("1.5"), {{9, QStringLiteral("1.5")}}},
        {"negative", noNegativo, QStringLiteral("-5"), {{9, QStringLiteral("-5")}}},
        {"zero is not negative", noNegativo, QStringLiteral("0"), {}},
        {"seven", noNegativo, QStringLiteral("7"), {}},
        {"letters are not a number", noNegativo, QStringLiteral("ABC"), {}},
        {"minimum length empty", minima, QString(), {{9, QString()}}},
        {"minimum length one", minima, QStringLiteral("7"), {{9, QStringLiteral("7")}}},
        {"minimum length two", minima, QStringLiteral("07"), {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        ListaErroresImportacion lista;
        c.comprobar(c.valor, lista);
        EXPECT_EQ(Pares(lista), c.esperado);
    }
}

TEST(ComprobacionesCampo, RecordLengthLimitIsInclusive)
{
    // The texts "abc" and "12" count 3 + 2 = 5, and row 3, never filled, adds nothing. A limit of
    // 5 therefore passes and 4 fails.
    BufferValores buffer(3);
    buffer.Poner(1, QStringLiteral("abc"), QStringLiteral("A"));
    buffer.Poner(2, 12.0, QStringLiteral("B")); // a number counts by its text
    ListaErroresImportacion lista;
    EXPECT_TRUE(ComprobarLongitudRegistro(buffer, lista, 5, 24));
    EXPECT_FALSE(lista.TieneErrores());
    // The same list can serve again because the passing call left it empty.
    EXPECT_FALSE(ComprobarLongitudRegistro(buffer, lista, 4, 24));
    EXPECT_EQ(Pares(lista), (ListaEsperada{{24, QString()}}));
}

// Gives the character for one Windows-1252 byte, so the euro case starts from byte 128 as an
// imported file would hold it.
QString desde1252(int codigo)
{
    return text::decodeWindows1252(QByteArray(1, char(codigo)));
}

TEST(TablaCaracteresValidos, Holds116AllowedCodes)
{
    // The count catches a code added or dropped; the named characters in the next test pin which
    // side some of them fall on.
    int permitidos = 0;
    for (bool b : TablaCaracteresValidos())
        permitidos += b ? 1 : 0;
    EXPECT_EQ(permitidos, 116);
}

TEST(ComprobarCaracteres, ReportsTheFirstCharacterNotAllowed)
{
    struct Caso
    {
        const char* name;
        QString linea;
        ListaEsperada esperado;
    };
    // The check stops at the first character refused, so "A|^" reports the bar alone. The last
    // case takes two UTF-16 units in a QString, and the expected text holds both: the pair must be
    // reported whole, not as its first half.
    const Caso casos[] = {
        {"empty line", QString(), {}},
        {"tab", QStringLiteral("AB\tC"), {{47, QStringLiteral("\t")}}},
        {"circumflex", QStringLiteral("A^"), {{47, QStringLiteral("^")}}},
        {"grave", QStringLiteral("`"), {{47, QStringLiteral("`")}}},
        {"vertical line", QStringLiteral("|"), {{47, QStringLiteral("|")}}},
        {"only the first of several", QStringLiteral("A|^"), {{47, QStringLiteral("|")}}},
        {"allowed specials", QStringLiteral("~{}ÑñüºªÁ¿¡×"), {}},
        {"A grave", QStringLiteral("À"), {{47, QStringLiteral("À")}}},
        {"a grave", QStringLiteral("à"), {{47, QStringLiteral("à")}}},
        {"a tilde", QStringLiteral("ã"), {{47, QStringLiteral("ã")}}},
        {"o diaeresis", QStringLiteral("ö"), {{47, QStringLiteral("ö")}}},
        {"euro", desde1252(128), {{47, desde1252(128)}}},
        {"outside Windows-1252", QStringLiteral("A中"), {{47, QStringLiteral("中")}}},
        {"outside the plane", QStringLiteral("A\U0001F600"), {{47, QStringLiteral("\U0001F600")}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Pares(ComprobarCaracteres(c.linea)), c.esperado);
    }
}

TEST(ComprobarEjercicio, ComparesColumnsFiveToEight)
{
    struct Caso
    {
        const char* name;
        QString linea;
        ListaEsperada esperado;
    };
    // In "23472015XX" columns 5 to 8 hold 2015. The fault text puts the year found before the year
    // wanted; a short line gives what is left of it, so "234720" yields "20" and "2347" yields
    // nothing before the dash.
    const Caso casos[] = {
        {"same year", QStringLiteral("23472015XX"), {}},
        {"previous year", QStringLiteral("23472014XX"), {{48, QStringLiteral("2014 - 2015")}}},
        {"four characters", QStringLiteral("2347"), {{48, QStringLiteral(" - 2015")}}},
        {"cut inside the year", QStringLiteral("234720"), {{48, QStringLiteral("20 - 2015")}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Pares(ComprobarEjercicio(c.linea, QStringLiteral("2015"))), c.esperado);
    }
}

} // namespace
