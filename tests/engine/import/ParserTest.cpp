/*
 * Feeds fixed-width lines, built in memory, to the parser functions of each period and checks the
 * BufferValores they return, without a database. A buffer is read by row number from 1: Nombre
 * gives the row's name, Texto its characters and Valor its typed value. The columns and row
 * numbers written here therefore pin the layout of each period, and moving a field in a parser
 * breaks them. The bool that the 2007 and 2008 parsers take turns peseta amounts into euros.
 */
#include "engine/ParserArrendamiento.h"
#include "engine/ParserDeclarado.h"
#include "engine/ParserDeclarante.h"

#include <gtest/gtest.h>

using namespace tesmarn;

namespace {

// A line of `longitud` blanks with text placed at 1-based columns.
QString linea(int longitud, std::initializer_list<std::pair<int, QString>> campos)
{
    // Columns count from 1 and QString positions from 0, hence the subtraction below. Replacing as
    // many characters as the text has keeps the length, so the other columns stay put; a text
    // running past the end would lengthen the line.
    QString l(longitud, QLatin1Char(' '));
    for (const auto& [columna, texto] : campos)
        l.replace(columna - 1, texto.size(), texto);
    return l;
}

TEST(CargarBufferDeclarado, From2011BothNifsAndUntrimmedFields)
{
    // The first text fills several fields at once: 2347 in columns 1 to 4, the year in 5 to 8, 31
    // in 9 and 10, one NIF in 11 to 19, the key A in 20, the other NIF in 21 to 29 and the name
    // from 30.
    const QString l = linea(500, {{1, "2347201231B12345678A12345678ZEMPRESA"},
                                  {71, "31"},
                                  {76, "N000000000012345"},
                                  {277, "N000000000000077"}});
    const BufferValores b2011 = CargarBufferDeclarado_2011(l);
    EXPECT_EQ(b2011.UltimaFila(), 34);
    // Two rows share the name NIF, so only the row number tells them apart: row 4 comes from
    // column 11 and row 6 from column 21.
    EXPECT_EQ(b2011.Nombre(4), QStringLiteral("NIF"));
    EXPECT_EQ(b2011.Texto(4), QStringLiteral("B12345678"));
    EXPECT_EQ(b2011.Nombre(6), QStringLiteral("NIF"));
    EXPECT_EQ(b2011.Texto(6), QStringLiteral("12345678Z"));
    // The name keeps its full 40 columns: 7 letters and 33 blanks.
    EXPECT_EQ(b2011.Texto(7), QStringLiteral("EMPRESA") + QString(33, QLatin1Char(' ')));
    EXPECT_EQ(b2011.Texto(11), QStringLiteral("N000000000012345"));
    EXPECT_EQ(b2011.Nombre(24), QStringLiteral("ImpTra4t"));
    // The buffer has 34 rows, but in this layout the names stop at row 24.
    EXPECT_TRUE(b2011.Nombre(25).isEmpty());

    // The same line read with the later layout: column 277, which has no named row in the 2011
    // buffer, now arrives in row 30 with its sign.
    const BufferValores b2014 = CargarBufferDeclarado_2014(l);
    EXPECT_EQ(b2014.Nombre(30), QStringLiteral("ImpOpeCaja"));
    EXPECT_EQ(b2014.Texto(30), QStringLiteral("N000000000000077"));
    EXPECT_EQ(b2014.Texto(25), QStringLiteral("  "));
    EXPECT_TRUE(b2014.Nombre(31).isEmpty());
}

TEST(CargarBufferDeclarado, ShortLinesGiveShortOrEmptyFields)
{
    struct Caso
    {
        const char* name;
        int longitud;
    };
    // The lengths fall on both sides of the record sizes, 180 and 500, and inside fields. No row
    // may exceed 40 characters, the width of the name, so a field cannot swallow the rest of the
    // line.
    for (const Caso& c : {Caso{"empty", 0}, Caso{"one", 1}, Caso{"30", 30}, Caso{"100", 100}, Caso{"179", 179},
                          Caso{"181", 181}, Caso{"499", 499}, Caso{"501", 501}}) {
        SCOPED_TRACE(c.name);
        const QString l(c.longitud, QLatin1Char('7'));
        for (const BufferValores& b : {CargarBufferDeclarado_2014(l), CargarBufferDeclarado_2011(l),
                                       CargarBufferDeclarado_2008(l, true), CargarBufferDeclarado_2007(l, false),
                                       CargarBufferArrendamiento_2014(l, false),
                                       CargarBufferArrendamiento_2008(l, true),
                                       CargarBufferArrendamiento_2007(l, true)}) {
            for (int fila = 1; fila <= b.UltimaFila(); ++fila)
                EXPECT_LE(b.Texto(fila).size(), 40);
        }
    }
    // Thirty characters end just inside the name: row 6 takes columns 21 to 29 whole, row 7 gets
    // the single character of column 30, and the amount at column 76 is empty even with conversion
    // on. The rows keep their names all the same.
    const BufferValores b = CargarBufferDeclarado_2008(QString(30, QLatin1Char('A')), true);
    EXPECT_EQ(b.Texto(6), QString(9, QLatin1Char('A')));
    EXPECT_EQ(b.Texto(7), QStringLiteral("A"));
    EXPECT_EQ(b.Texto(11), QString());
    EXPECT_EQ(b.Nombre(15), QStringLiteral("ImpInm"));
}

TEST(CargarBufferDeclarado, PesetasAndOldCountries)
{
    // Hundredths of a peseta: 1663860000 / 166.386 is exactly 10000000 hundredths of a euro.
    const QString pesetas = QString::number(1663860000LL).rightJustified(15, QLatin1Char('0'));
    const QString l = linea(180, {{76, pesetas}, {93, "000000000000111"}, {108, "000000000000222"}});
    EXPECT_EQ(CargarBufferDeclarado_2008(l, true).Valor(11), automation::Variant(10000000.0));
    EXPECT_EQ(CargarBufferDeclarado_2008(l, false).Texto(11), pesetas);
    // Conversion touches row 11 alone; the amounts at columns 93 and 108 keep their text.
    EXPECT_EQ(CargarBufferDeclarado_2008(l, true).Texto(14), QStringLiteral("000000000000111"));
    EXPECT_EQ(CargarBufferDeclarado_2008(l, true).Texto(15), QStringLiteral("000000000000222"));
    EXPECT_EQ(CargarBufferDeclarado_2008(linea(180, {}), true).Texto(11), QString(15, QLatin1Char(' ')));
    EXPECT_EQ(CargarBufferDeclarado_2008(linea(180, {{76, "000000000083193"}}), true).Valor(11),
              automation::Variant(500.0));
    // Rounding is to the nearest hundredth: 250 / 166.386 is about 1.503, which gives 2.
    EXPECT_EQ(CargarBufferDeclarado_2008(linea(180, {{76, "000000000000250"}}), true).Valor(11),
              automation::Variant(2.0));
    // A blank country becomes 000 in the 2007 layout but stays three blanks in the 2008 one. The
    // 2007 buffer also ends at row 13, so it has no rows for columns 93 and 108.
    EXPECT_EQ(CargarBufferDeclarado_2007(l, false).Texto(10), QStringLiteral("000"));
    EXPECT_EQ(CargarBufferDeclarado_2007(l, false).UltimaFila(), 13);
    EXPECT_EQ(CargarBufferDeclarado_2008(l, false).Texto(10), QStringLiteral("   "));
    EXPECT_EQ(CargarBufferDeclarado_2007(linea(180, {{73, "724"}}), false).Texto(10), QStringLiteral("724"));
}

// A peseta amount is converted only when its field holds fifteen digits;
// anything else reaches the rules as the line holds it. The division is
// exact: floating point gives ...814 for the last case.
TEST(CargarBufferDeclarado, PesetasConvertOnlyFifteenDigitsExactly)
{
    struct Caso
    {
        const char* name;
        const char* campo;
        automation::Variant esperado; // the text itself when Empty
    };
    // The "largest digits" case has a quotient of 6010121025813.49993, just under the half, so it
    // must round down.
    const Caso casos[] = {
        {"decimal point", "000001234567.89", {}},
        {"one decimal", "0000001234567.9", {}},
        {"decimal point further right", "000000123456.89", {}},
        {"trailing blank", "00000123456789 ", {}},
        {"leading blank", " 00000123456789", {}},
        {"minus", "-00000123456789", {}},
        {"comma", "000001234567,89", {}},
        {"largest digits round down exactly", "999999997001005", automation::Variant(6010121025813.0)},
        {"whole pesetas", "000000016638600", automation::Variant(100000.0)},
    };
    struct Parser
    {
        const char* name;
        BufferValores (*cargar)(const QString&, bool);
        int columna;
        int fila;
    };
    // Parties carry the amount at column 76 and leases at column 69, in different rows, but the
    // same conversion rule must hold for all four parsers.
    const Parser parsers[] = {{"party 2007", CargarBufferDeclarado_2007, 76, 11},
                              {"party 2008", CargarBufferDeclarado_2008, 76, 11},
                              {"lease 2007", CargarBufferArrendamiento_2007, 69, 7},
                              {"lease 2008", CargarBufferArrendamiento_2008, 69, 7}};
    for (const Parser& p : parsers) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(p.name) + ", " + c.name);
            const QString campo = QString::fromLatin1(c.campo);
            const BufferValores b = p.cargar(linea(180, {{p.columna, campo}}), true);
            // An Empty expectation stands for the field unchanged, blanks and signs included.
            EXPECT_EQ(b.Valor(p.fila), c.esperado.isEmpty() ? automation::Variant(campo) : c.esperado);
        }
    }
}

TEST(CargarBufferArrendamiento, CountryFollowsTheLesseeNif)
{
    struct Caso
    {
        const char* name;
        BufferValores (*parser)(const QString&, bool);
        QString nif;
        QString pais;
    };
    // No line here carries a country: the parser derives it from whether the NIF at column 20 is
    // blank. The codes differ by period, OP or nothing from 2008 on, 958 or 000 before.
    const Caso casos[] = {
        {"2014 without NIF", CargarBufferArrendamiento_2014, QString(9, QLatin1Char(' ')), QStringLiteral("OP")},
        {"2014 with NIF", CargarBufferArrendamiento_2014, QStringLiteral("12345678Z"), QString()},
        {"2008 without NIF", CargarBufferArrendamiento_2008, QString(9, QLatin1Char(' ')), QStringLiteral("OP")},
        {"2008 with NIF", CargarBufferArrendamiento_2008, QStringLiteral("12345678Z"), QString()},
        {"2007 without NIF", CargarBufferArrendamiento_2007, QString(9, QLatin1Char(' ')), QStringLiteral("958")},
        {"2007 with NIF", CargarBufferArrendamiento_2007, QStringLiteral("12345678Z"), QStringLiteral("000")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        const BufferValores b = c.parser(linea(500, {{20, c.nif}}), false);
        EXPECT_EQ(b.Texto(5), c.nif);
        EXPECT_EQ(b.Texto(9), c.pais);
        EXPECT_EQ(b.Nombre(17), QStringLiteral("Puerta"));
    }
    // The 2014 amount takes 16 columns, sign included, against 15 in 2008. Later fields therefore
    // move by one, and the door is at column 175 here and at 174 below.
    const BufferValores b2014 = CargarBufferArrendamiento_2014(linea(500, {{69, "N000000000012345"}, {175, "3D"}}), false);
    EXPECT_EQ(b2014.Texto(7), QStringLiteral("N000000000012345"));
    EXPECT_EQ(b2014.Texto(17), QStringLiteral("3D"));
    const BufferValores b2008 = CargarBufferArrendamiento_2008(linea(180, {{69, "000000000012345"}, {84, "31"}, {174, "3D"}}), false);
    EXPECT_EQ(b2008.Texto(7), QStringLiteral("000000000012345"));
    EXPECT_EQ(b2008.Texto(8), QStringLiteral("31"));
    EXPECT_EQ(b2008.Texto(17), QStringLiteral("3D"));
}

TEST(CargarBufferDeclarante, DeclarantsFileLine)
{
    const QString l = linea(162, {{1, "12345678Z"}, {10, "EMPRESA"}, {86, "31"}, {88, "PAMPLONA"}, {100, "005"}});
    const BufferValores b = CargarBufferDeclarante(l);
    EXPECT_EQ(b.Texto(1), QStringLiteral("12345678Z"));
    EXPECT_EQ(b.Texto(2), QStringLiteral("EMPRESA"));
    EXPECT_EQ(b.Texto(10), QStringLiteral("31"));
    // The postcode is put together from the province at column 86 and the three digits at column
    // 100: 31 and 005 give 31005.
    EXPECT_EQ(b.Texto(11), QStringLiteral("31005"));
    EXPECT_EQ(b.Texto(12), QStringLiteral("PAMPLONA"));
    // Short numbers are padded only inside the postcode: province 1 becomes 01 and 50 becomes 050,
    // giving 01050, while row 10 keeps the plain 1.
    const BufferValores b2 = CargarBufferDeclarante(linea(162, {{86, "1 "}, {100, "50 "}}));
    EXPECT_EQ(b2.Texto(10), QStringLiteral("1"));
    EXPECT_EQ(b2.Texto(11), QStringLiteral("01050"));
}

TEST(CargarBufferDeclarante, SubmissionDeclarantLine)
{
    const BufferValores b = CargarBufferDeclaranteSoporte(linea(180, {{1, "1347201548B1234567 EMPRESA"}}));
    EXPECT_EQ(b.UltimaFila(), 18);
    // Here the blanks stay, unlike in the declarants file: an eight-character NIF keeps its ninth
    // column and the name its 40.
    EXPECT_EQ(b.Texto(1), QStringLiteral("B1234567 "));
    EXPECT_EQ(b.Texto(2), QStringLiteral("EMPRESA") + QString(33, QLatin1Char(' ')));
    EXPECT_EQ(b.Texto(18), QStringLiteral("2015"));
    // The line is blank after the name, yet these rows are not blanks: row 5 is a numeric zero,
    // row 10 reads 0 and row 3 is an empty text.
    EXPECT_EQ(b.Valor(5), automation::Variant(qint32(0)));
    EXPECT_EQ(b.Texto(10), QStringLiteral("0"));
    EXPECT_EQ(b.Texto(3), QString());
}

} // namespace
