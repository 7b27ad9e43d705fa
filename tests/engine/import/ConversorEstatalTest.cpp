/*
 * Checks how fixed-width lines in the state layout become records of the program's own layout,
 * whose columns depend on the year. The tests build lines, pass them to the converter of one
 * generation and judge the result by its raw columns through col, or by reading it back with the
 * own file's parsers, where Texto numbers the fields. The first and last tests go through
 * ConvertirRegistroEstatal, which picks the converter from the year it is given. Columns count
 * from 1 in estado and col but from 0 in direct calls to QString::replace, so replace(82, ...)
 * starts at column 83.
 */
#include "data/TablaPaises.h"
#include "engine/ConversorEstatal.h"
#include "engine/ParserArrendamiento.h"
#include "engine/ParserDeclarado.h"
#include "engine/ParserDeclarante.h"

#include <gtest/gtest.h>

using namespace tesmarn;

namespace {

// Lays each text over a blank line at its 1-based column: {18, "EMPRESA"} fills columns 18 to 24.
// Texts go in list order, so a later one wins where two overlap. The length holds while the texts
// end within it; one running past the end would make the line longer.
QString estado(int longitud, std::initializer_list<std::pair<int, QString>> campos)
{
    QString l(longitud, QLatin1Char(' '));
    for (const auto& [columna, texto] : campos)
        l.replace(columna - 1, texto.size(), texto);
    return l;
}

// Columns a to b, both included: col(l, 9, 10) is mid(8, 2). Where the line ends earlier the
// answer is shorter or empty, so a match with a full-width text also proves that the record
// reaches column b.
QString col(const QString& l, int a, int b)
{
    return l.mid(a - 1, b - a + 1);
}

TEST(ConvertirRegistroEstatal, Dispatch)
{
    struct Caso
    {
        const char* name;
        QString linea;
        bool vacia;
    };
    // The first character is the kind. Kind 0 passes through as it came, while 3, a blank, a
    // letter and an empty line give an empty text. Kind 2 also needs its sheet letter in column
    // 76, which the last two cases lack.
    const Caso casos[] = {
        {"presenter unchanged", QStringLiteral("0347ABC"), false},
        {"kind 3", QStringLiteral("3347"), true},
        {"blank", QStringLiteral(" 347"), true},
        {"letter", QStringLiteral("X347"), true},
        {"empty", QString(), true},
        {"detail with blank sheet", estado(400, {{1, "23472012"}}), true},
        {"detail cut before the sheet", QStringLiteral("23472012"), true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        // One year from each generation, so that the same answers are required up to 2007, from
        // 2008 to 2010, from 2011 to 2013 and from 2014.
        for (qint32 anio : {2005, 2009, 2012, 2016}) {
            const QString r = ConvertirRegistroEstatal(c.linea, anio);
            if (c.vacia)
                EXPECT_TRUE(r.isEmpty());
            else
                EXPECT_EQ(r, c.linea);
        }
    }
}

TEST(ConvertirDeclarante, CurrencyMarkAndZeroGroups)
{
    // The 347 at columns 108 to 110 decides the last letter of the record: P with it, E without
    // it.
    const QString l2005 = estado(200, {{1, "1347200512345678Z"}, {18, "EMPRESA"}, {108, "347"}});
    const QString c2005 = ConvertirRegistroEstatal_2007(l2005);
    EXPECT_EQ(c2005.size(), 180);
    EXPECT_EQ(col(c2005, 180, 180), QStringLiteral("P"));
    EXPECT_EQ(col(c2005, 60, 179), QString(120, QLatin1Char('0')));
    // The converter puts 48 after the year, which moves what follows by two columns: the NIF from
    // 9 to 11 and the name from 18 to 20.
    EXPECT_EQ(col(c2005, 9, 10), QStringLiteral("48"));
    EXPECT_EQ(col(ConvertirRegistroEstatal_2007(estado(200, {{1, "1347200512345678Z"}})), 180, 180), QStringLiteral("E"));
    // The same 347 at column 108 has no effect in the 2008 converter, which answers E.
    const QString l2009 = estado(200, {{1, "1347200912345678Z"}, {18, "EMPRESA"}, {108, "347"}});
    EXPECT_EQ(col(ConvertirRegistroEstatal_2008(l2009), 180, 180), QStringLiteral("E"));

    // A line cut inside the name, or before the columns that mark pesetas,
    // gives a record cut there, never a shorter name or one in euros.
    EXPECT_EQ(ConvertirRegistroEstatal_2014(QStringLiteral("1347201512345678ZEMPRESA DE P")),
              QStringLiteral("134720154812345678ZEMPRESA DE P"));
    // Cut at 109 characters, the mark is down to 34 and the currency can't be told, so the record
    // stops at 179, just before that letter.
    EXPECT_EQ(ConvertirRegistroEstatal_2007(l2005.left(109)).size(), 179);
    // 57 characters hold the whole name field, columns 18 to 57, and this converter fills the
    // record to its 180 columns without the columns of the mark.
    EXPECT_EQ(ConvertirRegistroEstatal_2014(estado(57, {{1, "1347201512345678ZEMPRESA"}})).size(), 180);

    // Read back by the submission-file declarant parser.
    const BufferValores b = CargarBufferDeclaranteSoporte(ConvertirRegistroEstatal_2014(
        estado(200, {{1, "1347201612345678Z"}, {18, "  EMPRESA  "}})));
    EXPECT_EQ(b.Texto(1), QStringLiteral("12345678Z"));
    // The name loses its leading blanks and is filled again to 40 columns: 7 letters and 33
    // blanks.
    EXPECT_EQ(b.Texto(2), QStringLiteral("EMPRESA") + QString(33, QLatin1Char(' ')));
    EXPECT_EQ(b.Texto(18), QStringLiteral("2016"));
}

// A state declared-party sheet with a representative and amounts.
QString declaradoEstatal(const char* anio)
{
    // The year must have four characters, or the declarant's NIF would leave columns 9 to 17.
    // Amounts and flags stay blank for the tests to fill in.
    return estado(500, {{1, QStringLiteral("2347") + QString::fromLatin1(anio) + QStringLiteral("B12345678")},
                        {18, "12345678Z"},
                        {27, "87654321X"},
                        {36, "PROVEEDOR SL"},
                        {76, "D"},
                        {77, "31"},
                        {82, "F"}});
}

TEST(ConvertirDeclarado, Up2010RepresentativeNifAndKeys)
{
    QString l2006 = declaradoEstatal("2006");
    l2006.replace(82, 15, QStringLiteral("000000000012345"));
    l2006.replace(97, 1, QStringLiteral("X"));
    const QString c = ConvertirRegistroEstatal_2007(l2006);
    EXPECT_EQ(c.size(), 92);
    EXPECT_EQ(col(c, 20, 20), QStringLiteral("B")) << "F becomes B before 2008";
    // The representative's NIF takes the place of the party's own 12345678Z, and the R in column
    // 70 marks it.
    EXPECT_EQ(col(c, 21, 29), QStringLiteral("87654321X"));
    EXPECT_EQ(col(c, 70, 70), QStringLiteral("R"));
    // Five columns for province and country: 31 and three blanks here, 99 and the country's number
    // for the party abroad below.
    EXPECT_EQ(col(c, 71, 75), QStringLiteral("31   "));
    EXPECT_EQ(col(c, 76, 90), QStringLiteral("000000000012345"));
    EXPECT_EQ(col(c, 91, 92), QStringLiteral("X "));

    QString g = l2006;
    g.replace(81, 1, QStringLiteral("G"));
    EXPECT_EQ(col(ConvertirRegistroEstatal_2007(g), 20, 20), QStringLiteral("A"));
    QString blanco = l2006;
    blanco.replace(81, 1, QStringLiteral(" "));
    EXPECT_EQ(ConvertirRegistroEstatal_2007(blanco).size(), 92) << "a key with no mapping keeps the columns";

    QString noResidente = l2006;
    noResidente.replace(76, 5, QStringLiteral("99FR "));
    const QString cnr = ConvertirRegistroEstatal_2007(noResidente);
    // With province 99 the NIF comes out blank, even though the line still carries both the
    // party's own and the representative's.
    EXPECT_EQ(col(cnr, 21, 29), QString(9, QLatin1Char(' ')));
    EXPECT_EQ(col(cnr, 71, 75), QStringLiteral("99001")) << "the country as the own file of those years writes it";
}

TEST(ConvertirDeclarado, From2008To2010AmountsRoundTrip)
{
    QString l = declaradoEstatal("2009");
    l.replace(82, 15, QStringLiteral("000000000012345")); // 83-97 operations
    l.replace(99, 15, QStringLiteral("000000000000500")); // 100-114 cash
    l.replace(114, 15, QStringLiteral("000000000000777")); // 115-129 property transfers
    // A transfer amount read one column late, from 116 to 130, would take in this 9 and give
    // 000000000007779.
    l.replace(129, 1, QStringLiteral("9"));               // 130 belongs to nothing read
    const QString c = ConvertirRegistroEstatal_2008(l);
    EXPECT_EQ(c.size(), 122);
    EXPECT_EQ(col(c, 20, 20), QStringLiteral("F"));
    const BufferValores b = CargarBufferDeclarado_2008(c, false);
    EXPECT_EQ(b.Texto(6), QStringLiteral("87654321X"));
    EXPECT_EQ(b.Texto(8), QStringLiteral("R"));
    EXPECT_EQ(b.Texto(11), QStringLiteral("000000000012345"));
    EXPECT_EQ(b.Texto(14), QStringLiteral("000000000000500"));
    EXPECT_EQ(b.Texto(15), QStringLiteral("000000000000777")) << "read from 115-129, right after the cash amount";
}

TEST(ConvertirDeclarado, From2011KeepsOwnNifAndSignsRoundTrip)
{
    QString l = declaradoEstatal("2012");
    l.replace(82, 16, QStringLiteral("N000000000012345")); // 83 sign, 84-98 amount
    l.replace(98, 2, QStringLiteral("X "));                // 99-100 flags
    l.replace(131, 4, QStringLiteral("2012"));             // 132-135 cash year
    // Columns 136 to 151, sign and amount. A quarter takes 32 columns, operations and then
    // transfers, so the last transfer starts at 136 + 3 * 32 + 16 = 248, which is index 247 below.
    l.replace(135, 16, QStringLiteral("N000000000012345")); // first quarter
    l.replace(247, 16, QStringLiteral(" 00000000000ABCD")); // last transfer quarter: letters
    const QString c = ConvertirRegistroEstatal_2011(l);
    EXPECT_EQ(c.size(), 256);
    const BufferValores b = CargarBufferDeclarado_2011(c);
    // The party's own NIF stays although a representative is given, who shows here as the R of
    // field 8. The 2008 converter puts the representative's NIF in this field.
    EXPECT_EQ(b.Texto(6), QStringLiteral("12345678Z"));
    EXPECT_EQ(b.Texto(8), QStringLiteral("R"));
    EXPECT_EQ(b.Texto(9), QStringLiteral("31"));
    EXPECT_EQ(b.Texto(11), QStringLiteral("N000000000012345"));
    EXPECT_EQ(b.Texto(12), QStringLiteral("X"));
    EXPECT_EQ(b.Texto(16), QStringLiteral("2012"));
    EXPECT_EQ(b.Texto(17), QStringLiteral("N000000000012345"));
    EXPECT_EQ(b.Texto(24), QStringLiteral(" 00000000000ABCD")) << "letters stay for the rules to report";

    QString nr = l;
    nr.replace(76, 5, QStringLiteral("99FR "));
    // Province 99 does not blank the NIF in this generation, unlike in the 2007 converter.
    EXPECT_EQ(CargarBufferDeclarado_2011(ConvertirRegistroEstatal_2011(nr)).Texto(6), QStringLiteral("12345678Z"));

    QString l2015 = declaradoEstatal("2015");
    // Columns 264 to 299 are new in 2014: country, a number of 15 columns, three flags, and a sign
    // with its amount. These 36 columns take the record from 256 to 292.
    l2015.replace(263, 2, QStringLiteral("FR"));
    l2015.replace(265, 11, QStringLiteral("12345678901"));
    l2015.replace(280, 3, QStringLiteral("X  "));
    l2015.replace(283, 16, QStringLiteral("N000000000000077"));
    const QString c2015 = ConvertirRegistroEstatal_2014(l2015);
    EXPECT_EQ(c2015.size(), 292);
    const BufferValores b2015 = CargarBufferDeclarado_2014(c2015);
    EXPECT_EQ(b2015.Texto(25), QStringLiteral("FR"));
    EXPECT_EQ(b2015.Texto(26), QStringLiteral("12345678901    "));
    EXPECT_EQ(b2015.Texto(27), QStringLiteral("X"));
    EXPECT_EQ(b2015.Texto(30), QStringLiteral("N000000000000077"));
}

TEST(ConvertirDeclarado, NegativeDigitsKeepTheColumns)
{
    QString l = declaradoEstatal("2009");
    // The minus uses one of the 15 places. The text is carried over as it is, so the fields after
    // the amount do not move.
    l.replace(82, 15, QStringLiteral("-00000000000005"));
    const QString c = ConvertirRegistroEstatal_2008(l);
    EXPECT_EQ(c.size(), 122);
    EXPECT_EQ(col(c, 76, 90), QStringLiteral("-00000000000005"));
}

TEST(ConvertirInmueble, EveryGenerationRoundTrip)
{
    // Numbers of the state file are right-aligned and zero-filled.
    // 2006: province at 140-141, municipality 142-165 ...
    const QString l2006 = estado(200, {{1, "23472006B12345678"}, {18, "12345678Z"}, {36, "INQUILINO"},
                                        {76, "I"}, {100, "000000000120000"}, {115, "REFCAT"}, {140, "31"},
                                        {142, "PAMPLONA"}, {166, "CL"}, {168, "MAYOR"}, {188, "00012"},
                                        {193, "A"}, {195, "2"}, {197, "D"}});
    const QString c2006 = ConvertirRegistroEstatal_2007(l2006);
    EXPECT_EQ(c2006.size(), 175);
    const BufferValores b2006 = CargarBufferArrendamiento_2007(c2006, false);
    EXPECT_EQ(b2006.Texto(5), QStringLiteral("12345678Z"));
    EXPECT_EQ(b2006.Texto(7), QStringLiteral("000000000120000"));
    EXPECT_EQ(b2006.Texto(8), QStringLiteral("31"));
    EXPECT_EQ(b2006.Texto(10).trimmed(), QStringLiteral("PAMPLONA"));
    EXPECT_EQ(b2006.Texto(12), QStringLiteral("CL"));
    EXPECT_EQ(b2006.Texto(14), QStringLiteral("00012"));
    EXPECT_EQ(b2006.Texto(17), QStringLiteral("D "));

    // One line serves three generations: the converters are called directly, so the year written
    // in it does not choose among them.
    const QString l2009 = estado(400, {{1, "23472009B12345678"}, {18, "12345678Z"}, {36, "INQUILINO"},
                                        {76, "I"}, {99, "N"}, {100, "000000000120000"}, {116, "REFCAT"},
                                        {141, "AV"}, {146, "MAYOR"}, {199, "00007"}, {213, "B"}, {216, "3"},
                                        {219, "IZ"}, {292, "BILBAO"}, {327, "48"}});
    struct Generacion
    {
        const char* nombre;
        QString (*conversor)(const QString&);
        BufferValores (*parser)(const QString&, bool);
        // Extra columns of the record. In the 2014 one the amount keeps its sign, N000000000120000
        // instead of 000000000120000, which turns 175 into 176.
        int desplazamiento;
    };
    // The 2011 converter writes leases in the 2008 layout, so both are read by the 2008 parser,
    // and the N of column 99 is left out of their amount.
    const Generacion generaciones[] = {{"2009", ConvertirRegistroEstatal_2008, CargarBufferArrendamiento_2008, 0},
                                       {"2012", ConvertirRegistroEstatal_2011, CargarBufferArrendamiento_2008, 0},
                                       {"2015", ConvertirRegistroEstatal_2014, CargarBufferArrendamiento_2014, 1}};
    for (const auto& [nombre, conversor, parser, desplazamiento] : generaciones) {
        SCOPED_TRACE(nombre);
        const QString c = conversor(l2009);
        EXPECT_EQ(c.size(), 175 + desplazamiento);
        const BufferValores b = parser(c, false);
        EXPECT_EQ(b.Texto(5), QStringLiteral("12345678Z"));
        EXPECT_EQ(b.Texto(7), desplazamiento ? QStringLiteral("N000000000120000") : QStringLiteral("000000000120000"));
        EXPECT_EQ(b.Texto(8), QStringLiteral("48"));
        EXPECT_EQ(b.Texto(10).trimmed(), QStringLiteral("BILBAO"));
        EXPECT_EQ(b.Texto(11).trimmed(), QStringLiteral("REFCAT"));
        EXPECT_EQ(b.Texto(12), QStringLiteral("AV"));
        EXPECT_EQ(b.Texto(14), QStringLiteral("00007"));
        EXPECT_EQ(b.Texto(17), QStringLiteral("IZ"));
    }

    QString sinProvincia = l2009;
    // Index 326 is column 327, the province. Without it the record gets 00 as province, and
    // columns 20 to 28 come out blank although the line carries 12345678Z.
    sinProvincia.replace(326, 2, QStringLiteral("  "));
    const QString c = ConvertirRegistroEstatal_2008(sinProvincia);
    EXPECT_EQ(col(c, 20, 28), QString(9, QLatin1Char(' ')));
    EXPECT_EQ(col(c, 84, 85), QStringLiteral("00"));
}

// Short and odd lines are converted by the generation of their year like any
// other line, without failing.
TEST(ConvertirRegistroEstatal, ShortAndOddLinesGoToTheGenerationOfTheirYear)
{
    struct Generacion
    {
        qint32 anio;
        QString (*conversor)(const QString&);
    };
    // The first and last year of each generation, so a limit moved by one year in the dispatch
    // sends a line to the wrong converter and fails here.
    const Generacion generaciones[] = {
        {1996, ConvertirRegistroEstatal_2007}, {2007, ConvertirRegistroEstatal_2007},
        {2008, ConvertirRegistroEstatal_2008}, {2010, ConvertirRegistroEstatal_2008},
        {2011, ConvertirRegistroEstatal_2011}, {2013, ConvertirRegistroEstatal_2011},
        {2014, ConvertirRegistroEstatal_2014}, {2017, ConvertirRegistroEstatal_2014},
    };
    // 75 and 76 lie on either side of the sheet letter's column; the others include the empty line
    // and lengths just off 180, 300 and 500.
    for (int longitud : {0, 1, 75, 76, 179, 181, 299, 499, 501}) {
        for (const char* inicio : {"1", "2"}) {
            for (const char hoja : {'D', 'I'}) {
                // Filled with nines, the line says year 9999, so the generation can come from the
                // year argument alone.
                QString l = QString(longitud, QLatin1Char('9'));
                if (longitud > 0)
                    l[0] = QLatin1Char(*inicio);
                if (longitud >= 76)
                    l[75] = QLatin1Char(hoja);
                for (const Generacion& g : generaciones) {
                    SCOPED_TRACE(QStringLiteral("length %1, kind %2, sheet %3, year %4")
                                     .arg(longitud).arg(QLatin1String(inicio)).arg(QChar(hoja)).arg(g.anio)
                                     .toStdString());
                    QString convertida;
                    EXPECT_NO_THROW(convertida = ConvertirRegistroEstatal(l, g.anio));
                    // The direct call must agree on refusals too: a kind 2 line of 75 characters
                    // has no sheet, so both sides have to be empty. QString treats null and empty
                    // as equal.
                    EXPECT_EQ(convertida, g.conversor(l));
                }
            }
        }
    }
}

} // namespace
