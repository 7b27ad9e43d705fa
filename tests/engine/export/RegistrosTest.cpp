// The edge cases of each record kind, by generation: columns as the layouts
// print them, so that a wrong table row shows here too.
#include "DatosPrueba.h"
#include "engine/EscritoresEjercicio.h"
#include "engine/LineaDeclarante.h"
#include "engine/ParserDeclarante.h"
#include "engine/layouts/DisenoFicheroDeclarantes.h"
#include "engine/validators/ValidarDte.h"
#include "support/ImportacionServiciosFalsos.h"
#include "support/LayoutChecker.h"

#include <gtest/gtest.h>

using automation::Variant;
using namespace datosprueba;
using tesmarn::EscritorReg0;
using tesmarn::EscritorReg1;
using tesmarn::EscritorReg2;
using tesmarn::EscritorReg3;
using D = tesmarn::ranuras::Declarado;
using A = tesmarn::ranuras::Arrendamiento;

namespace {

// Checks chosen columns of each record kind against literal text, year by year, so that the
// expected values do not come from the layout tables the writers use. A case gives a year, the
// slots to change and a list of column ranges; the test writes the record, compares it with its
// layout and passes the ranges to comprobarColumnas. Values that a layout cannot hold are expected
// as errors naming the field. The last tests do the same for the line of the declarants' file,
// which has a layout of its own and no year.
struct Columnas
{
    int primera;
    int ultima;
    QString texto;
};

// A mismatch does not stop the loop, so one run reports all the wrong ranges of a line, each with
// its columns in the trace.
void comprobarColumnas(const QString& linea, const std::vector<Columnas>& esperado)
{
    for (const Columnas& c : esperado) {
        SCOPED_TRACE(::testing::Message() << "columns " << c.primera << "-" << c.ultima);
        EXPECT_EQ(columnas(linea, c.primera, c.ultima), c.texto);
    }
}

QString ceros(int n) { return QString(n, QLatin1Char('0')); }
QString blancos(int n) { return QString(n, QLatin1Char(' ')); }
// The value is padded with zeros on the left to the given width but is not cut if wider. Cases
// pass the magnitude and check the sign column apart: -1234 is expected as N and cifras(1234, 15).
QString cifras(qint64 valor, int ancho) { return QStringLiteral("%1").arg(valor, ancho, 10, QLatin1Char('0')); }

TEST(RegistroDeclarante, KeyGroupsByGeneration)
{
    struct Caso
    {
        const char* name;
        qint32 ejercicio;
        const char* moneda;
        std::vector<std::tuple<const char*, qint64, qint64>> totales; // key, count, amount
        std::vector<Columnas> esperado;
    };
    // Until 2010 a key group is a count of 9 and an amount of 15, 24 columns; five of them fill 60
    // to 179. From 2011 a sign column between the two makes 25, so they end at 184 and the
    // currency moves from 180 to 185.
    const QString grupoVacio2007 = ceros(9) + ceros(15);
    const QString grupoVacio2011 = ceros(9) + QLatin1Char(' ') + ceros(15);
    // Group positions follow from those widths: in 2012 key B starts at 60 + 25 = 85, with its
    // sign at 94; in 2005 key E starts at 60 + 4 x 24 = 156. Keys F and G have no group, so their
    // totals leave all five empty. At 166.386 pesetas to the euro, 100000 becomes 601; converted a
    // second time it would be 4. The record then says E in column 180, although P was passed.
    const Caso casos[] = {
        {"no declared party, before 2011", 2009, "E", {}, {{60, 179, grupoVacio2007.repeated(5)}, {180, 180, "E"}}},
        {"no declared party, from 2011", 2015, "E", {}, {{60, 184, grupoVacio2011.repeated(5)}, {185, 185, "E"}}},
        {"keys F and G only", 2012, "E", {{"F", 3, 1000}, {"G", 1, 500}}, {{60, 184, grupoVacio2011.repeated(5)}}},
        {"negative key B total in 2012",
         2012,
         "E",
         {{"B", 4, -1234}},
         {{85, 93, cifras(4, 9)}, {94, 94, "N"}, {95, 109, cifras(1234, 15)}, {69, 69, " "}}},
        {"lower-case key counts as its group", 2015, "E", {{"c", 2, 700}}, {{110, 118, cifras(2, 9)}, {120, 134, cifras(700, 15)}}},
        {"peseta total of 1999 converted once",
         1999,
         "P",
         {{"A", 1, 100000}},
         {{60, 68, cifras(1, 9)}, {69, 83, cifras(601, 15)}, {180, 180, "E"}}},
        {"euro total before 2011 as stored", 2005, "E", {{"E", 2, 100000}}, {{156, 164, cifras(2, 9)}, {165, 179, cifras(100000, 15)}}},
        {"2013 ends with 315 blanks", 2013, "E", {}, {{186, 500, blancos(315)}}},
        {"2014 ends with 312 blanks and AYU", 2014, "E", {}, {{186, 497, blancos(312)}, {498, 500, "AYU"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        tesmarn::GruposClave t;
        for (const auto& [clave, numero, importe] : c.totales)
            t.Anotar(QString::fromLatin1(clave), numero, importe);
        const QString linea = EscritorReg1(c.ejercicio)(declarante(), t, QString::fromLatin1(c.moneda), c.ejercicio);
        // The whole line is held against the table first; the literal ranges below then catch an
        // error that table and writer share.
        EXPECT_TRUE(layoutcheck::matchesLayout(
            linea, tesmarn::DisenoDe(tesmarn::TipoRegistro::Declarante, tesmarn::FormatoDeEjercicio(c.ejercicio))));
        comprobarColumnas(linea, c.esperado);
        // Province and NIF of the declarant stand in the same columns in all generations, so they
        // are checked for each case.
        comprobarColumnas(linea, {{9, 10, "48"}, {11, 19, "B12345678"}});
    }
}

// The layout of 2009 has no sign column, so -100 can only be refused; writing 100 would turn the
// total into a positive one.
TEST(RegistroDeclarante, NegativeTotalWithoutSignColumnIsRefused)
{
    tesmarn::GruposClave t;
    t.Anotar("A", 1, -100);
    try {
        EscritorReg1(2009)(declarante(), t, "E", 2009);
        // Reached only if the writer raised nothing; FAIL also leaves the test here.
        FAIL() << "a negative total was written before 2011";
    } catch (const automation::Error& e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("ImporteA"))) << e.description().toStdString();
    }
}

TEST(RegistroDeclarante, TotalsTableKeepsTheLaterRowOfAKey)
{
    // The first index is the column (key, amount, count) and the second the row. Rows are filled
    // from 1, and row 0 stays as created.
    Variant tabla = Variant::array(0, 3, 0, 3);
    // The lower-case a names the same group as A and comes later, so it replaces 100 and 1 with
    // -250 and 2; adding them up would give -150 and 3. F has no group. Amounts and counts arrive
    // as text.
    const char* filas[3][3] = {{"A", "100", "1"}, {"F", "999", "9"}, {"a", "-250", "2"}};
    for (int f = 0; f < 3; ++f) {
        for (int c = 0; c < 3; ++c)
            tabla.at(c, f + 1) = filas[f][c];
    }
    const tesmarn::GruposClave g = tesmarn::GruposClave::DeTotales(tabla);
    EXPECT_EQ(g.numero[0], 2);
    EXPECT_EQ(g.importe[0], -250);
    // The row of key F must not spill into another group, such as that of B.
    EXPECT_EQ(g.numero[1], 0);
    // A null table stands for no totals and gives five zero counts instead of an error.
    EXPECT_EQ(tesmarn::GruposClave::DeTotales(Variant::null()).numero, (std::array<qint64, 5>{}));
}

TEST(RegistroPresentador, FieldsAndLengthByGeneration)
{
    struct Caso
    {
        const char* name;
        qint32 ejercicio;
        datosprueba::Cambios cambios;
        std::vector<Columnas> esperado;
    };
    // The postal code is built from two slots, province to two digits and the rest to three: 48
    // and 005 give 48005, the numbers 1 and 5 give 01005. The counts 2 and 17 fill five and nine
    // columns. After column 127 there are only blanks, 180 - 127 = 53 before 2011 and 500 - 127 =
    // 373 from 2014. A phone that is blank or has letters is written as zeros, not refused.
    const Caso casos[] = {
        {"2009 run, 180 characters",
         2009,
         {},
         {{1, 10, "0347200948"}, {87, 91, "48005"}, {107, 113, "4123456"}, {114, 118, "00002"},
          {119, 127, "000000017"}, {128, 180, blancos(53)}}},
        {"2014 run, 373 blanks after 127", 2014, {}, {{1, 8, "03472014"}, {128, 500, blancos(373)}}},
        {"postal code with a leading zero", 2015, {{10, "01"}, {11, "050"}}, {{87, 91, "01050"}}},
        {"postal code parts given as numbers", 2015, {{10, Variant(1)}, {11, Variant(5)}}, {{87, 91, "01005"}}},
        {"phone with letters", 2015, {{14, "TFNO"}}, {{107, 113, ceros(7)}}},
        {"blank phone", 2015, {{14, " "}}, {{107, 113, ceros(7)}}},
        {"street number and prefix", 2015, {{5, Variant(7)}, {13, Variant(94)}}, {{82, 86, "00007"}, {104, 106, "094"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        const auto p = declarante(c.cambios);
        // The writer takes the presenter as an array Variant, so the 18 slots are copied into
        // bounds 0 to 17.
        Variant buffer = Variant::array(0, 17);
        for (int i = 0; i < 18; ++i)
            buffer.at(i) = p[std::size_t(i)];
        const QString linea = EscritorReg0(c.ejercicio)(buffer, 2, 17, c.ejercicio);
        EXPECT_TRUE(layoutcheck::matchesLayout(
            linea, tesmarn::DisenoDe(tesmarn::TipoRegistro::Presentador, tesmarn::FormatoDeEjercicio(c.ejercicio))));
        comprobarColumnas(linea, c.esperado);
    }
}

// Shared by the tests of party and lease records, whose cases need the same data; only the builder
// that receives cambios differs.
struct CasoDetalle
{
    const char* name;
    qint32 ejercicio;
    const char* moneda;
    datosprueba::Cambios cambios;
    std::vector<Columnas> esperado;
};

TEST(RegistroDeclarado, EdgeCasesByGeneration)
{
    // Before 2008 there is no key F or G in the record: they are written as B and A. From 2011 an
    // amount takes 16 columns, sign and 15 digits, so a quarter with its operation and property
    // amounts takes 32: the first starts at 129 and the fourth at 129 + 3 x 32 = 225. In the slots
    // the four operation amounts come together; in the record they alternate with the property
    // ones. In 1999 there is no sign, and 1663860 pesetas / 166.386 = 10000 fills 76 to 90.
    const CasoDetalle casos[] = {
        {"key F becomes B before 2008", 2006, "E", {{D::Claveopo, "F"}}, {{20, 20, "B"}}},
        {"key G becomes A before 2008", 2006, "E", {{D::Claveopo, "G"}}, {{20, 20, "A"}}},
        {"key F stays F from 2008", 2009, "E", {{D::Claveopo, "F"}}, {{20, 20, "F"}}},
        {"key G stays G from 2011", 2015, "E", {{D::Claveopo, "G"}}, {{20, 20, "G"}}},
        {"blank country before 2008", 2006, "E", {{D::Paiso, " "}}, {{73, 75, "000"}}},
        {"letter country before 2008", 2006, "E", {{D::Paiso, "FR"}}, {{73, 75, "000"}}},
        {"numeric country before 2008", 2006, "E", {{D::Provo, Variant(99)}, {D::Paiso, "4"}}, {{71, 75, "99004"}}},
        {"blank country 2008 to 2010", 2009, "E", {{D::Paiso, " "}}, {{73, 75, blancos(3)}}},
        {"letter country 2008 to 2010", 2009, "E", {{D::Paiso, "FR"}}, {{73, 75, "FR "}}},
        {"blank country from 2011", 2012, "E", {{D::Paiso, " "}}, {{73, 74, "00"}, {75, 75, " "}}},
        {"resident country 0 from 2011", 2015, "E", {{D::Paiso, "0"}}, {{73, 74, "00"}}},
        {"letter country from 2011", 2015, "E", {{D::Paiso, " PT "}}, {{73, 75, "PT "}}},
        {"negative operation amount 2014",
         2014,
         "E",
         {{D::Importe, Variant(-5000)}},
         {{76, 76, "N"}, {77, 91, cifras(5000, 15)}}},
        {"zero operation amount", 2014, "E", {{D::Importe, Variant(0)}}, {{76, 91, QLatin1Char(' ') + ceros(15)}}},
        {"lenient amount with letters", 2015, "E", {{D::Importe, "12A"}}, {{76, 91, QLatin1Char(' ') + ceros(15)}}},
        {"amount stored with a decimal point is not zero",
         2015,
         "E",
         {{D::Importe, Variant(123456.0)}, {D::ImpopeT2, "2500.0"}},
         {{77, 91, cifras(123456, 15)}, {162, 176, cifras(2500, 15)}}},
        {"no cash amount from 2011", 2012, "E", {}, {{94, 108, ceros(15)}, {125, 128, ceros(4)}}},
        {"cash amount and its year",
         2015,
         "E",
         {{D::Impmet, Variant(700000)}, {D::Ejerimpmet, Variant(2014)}},
         {{94, 108, cifras(700000, 15)}, {125, 128, "2014"}}},
        {"quarters alternate operation and property",
         2015,
         "E",
         {{D::ImpopeT1, Variant(1)}, {D::ImpmobT1, Variant(-2)}, {D::ImpopeT4, Variant(4)}, {D::ImpmobT4, Variant(8)}},
         {{129, 144, QLatin1Char(' ') + cifras(1, 15)},
          {145, 160, QLatin1Char('N') + cifras(2, 15)},
          {225, 240, QLatin1Char(' ') + cifras(4, 15)},
          {241, 256, QLatin1Char(' ') + cifras(8, 15)}}},
        {"EU VAT data written in 2012 as in 2014",
         2012,
         "E",
         {{D::Siglaspaisintra, "FR"},
          {D::Nifpaisintra, "FR12345678901234567"},
          {D::Opeivacaja, "X"},
          {D::Opeinvsujpas, "X"},
          {D::Operegposadu, " "},
          {D::Impanudevopecaj, Variant(-99)}},
         {{257, 258, "FR"}, {259, 273, "FR1234567890123"}, {274, 276, "XX "}, {277, 292, QLatin1Char('N') + cifras(99, 15)},
          {293, 500, blancos(208)}}},
        {"peseta amount converted before 2002",
         1999,
         "P",
         {{D::Importe, Variant(1663860)}},
         {{76, 90, cifras(10000, 15)}}},
        {"cash and property amounts 2008 to 2010",
         2010,
         "E",
         {{D::Impmet, Variant(5)}, {D::Impinm, Variant(6)}},
         {{93, 107, cifras(5, 15)}, {108, 122, cifras(6, 15)}, {123, 180, blancos(58)}}},
        {"flags and representative",
         2009,
         "E",
         {{D::Claverep, "R"}, {D::Opeseg, "X"}, {D::Opearr, "X"}},
         {{70, 70, "R"}, {91, 92, "XX"}}},
        {"declarant's province and NIF lead every party", 2015, "E", {}, {{9, 19, "48B12345678"}, {21, 29, "12345678Z"}}},
    };
    for (const CasoDetalle& c : casos) {
        SCOPED_TRACE(c.name);
        const QString linea =
            EscritorReg2(c.ejercicio)(c.ejercicio, declarado(c.cambios), declarante(), QString::fromLatin1(c.moneda));
        // Ranges left out of a case are still covered, as the full line must fit the layout of its
        // year.
        EXPECT_TRUE(layoutcheck::matchesLayout(
            linea, tesmarn::DisenoDe(tesmarn::TipoRegistro::Declarado, tesmarn::FormatoDeEjercicio(c.ejercicio))));
        comprobarColumnas(linea, c.esperado);
    }
}

// Records of one layout written one after another share nothing: a long
// name, a refused record and a short name leave the third line as a fresh
// one would be.
TEST(RegistroDeclarado, EachRecordStartsFromABlankLine)
{
    // These years stand for the three party layouts: until 2007, 2008 to 2010, and from 2011.
    for (qint32 ejercicio : {2006, 2009, 2015}) {
        SCOPED_TRACE(ejercicio);
        // One writer serves all four calls, so anything it kept from one record to the next would
        // show in the last.
        const auto escribir = EscritorReg2(ejercicio);
        const QString solo = escribir(ejercicio, declarado({{D::Razon, "B"}}), declarante(), "E");
        escribir(ejercicio, declarado({{D::Razon, QString(40, 'A')}, {D::Nifo, "99999999R"}}), declarante(), "E");
        // The name is valid and the key H is not, so this record fails after being given text that
        // must not stay behind.
        EXPECT_THROW(escribir(ejercicio, declarado({{D::Razon, QString(40, 'C')}, {D::Claveopo, "H"}}), declarante(), "E"),
                     automation::Error);
        EXPECT_EQ(escribir(ejercicio, declarado({{D::Razon, "B"}}), declarante(), "E"), solo);
    }
}

TEST(RegistroDeclarado, NegativesWithoutSignColumnAreRefused)
{
    struct Caso
    {
        const char* name;
        qint32 ejercicio;
        datosprueba::Cambios cambios;
        const char* campo;
    };
    // The sign column came to the operation amount in 2011, but the cash amount has none even in
    // 2015, so a negative one is still refused there. The cash amount is also strict about text:
    // MUCHO raises an error, whereas letters in the operation amount are written as zeros.
    const Caso casos[] = {
        {"negative amount before 2008", 2006, {{D::Importe, Variant(-1)}}, "Importe"},
        {"negative amount 2008 to 2010", 2009, {{D::Importe, Variant(-1)}}, "Importe"},
        {"negative property amount 2008 to 2010", 2009, {{D::Impinm, Variant(-1)}}, "ImpInm"},
        {"negative cash amount from 2011", 2015, {{D::Impmet, Variant(-1)}}, "ImpMet"},
        {"cash amount that is no number", 2015, {{D::Impmet, "MUCHO"}}, "ImpMet"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        try {
            EscritorReg2(c.ejercicio)(c.ejercicio, declarado(c.cambios), declarante(), "E");
            // ADD_FAILURE lets the loop go on, so the remaining cases still run after one that was
            // wrongly written.
            ADD_FAILURE() << "written";
        } catch (const automation::Error& e) {
            EXPECT_TRUE(e.description().contains(QString::fromLatin1(c.campo))) << e.description().toStdString();
        }
    }
}

TEST(RegistroArrendamiento, EdgeCasesByGeneration)
{
    // The sign column added in 2014 takes column 69 and moves what follows one to the right: the
    // amount from 69-83 to 70-84, the province from 84-85 to 85-86, and the final blanks from 176
    // to 177. The blank country is 000 in 2006 and three blanks later. The peseta lease gives
    // 16638600 / 166.386 = 100000. Blank, 3 and B fill three fields of two columns each,
    // left-aligned, which makes the text expected in 170 to 175.
    const CasoDetalle casos[] = {
        {"2006 country field", 2006, "E", {}, {{86, 88, "000"}, {176, 180, blancos(5)}}},
        {"2009 country field", 2009, "E", {}, {{86, 88, blancos(3)}, {176, 180, blancos(5)}}},
        {"2012 padded to 500", 2012, "E", {}, {{86, 88, blancos(3)}, {176, 500, blancos(325)}}},
        {"2015 negative amount shifts the fields",
         2015,
         "E",
         {{A::Importe, Variant(-30000)}, {A::Provi, Variant(1)}, {A::Puertaa, "IZ"}},
         {{69, 69, "N"}, {70, 84, cifras(30000, 15)}, {85, 86, "01"}, {87, 89, blancos(3)}, {175, 176, "IZ"},
          {177, 500, blancos(324)}}},
        {"no house number before 2014", 2009, "E", {{A::Numeroa, Variant(0)}}, {{165, 169, ceros(5)}}},
        {"no house number from 2014", 2015, "E", {{A::Numeroa, Variant(0)}}, {{166, 170, ceros(5)}}},
        {"peseta lease of 1998", 1998, "P", {{A::Importe, Variant(16638600)}}, {{69, 83, cifras(100000, 15)}}},
        {"lessee and premises",
         2009,
         "E",
         {},
         {{20, 28, "87654321X"}, {69, 83, cifras(600000, 15)}, {84, 85, "48"}, {89, 112, QStringLiteral("BILBAO").leftJustified(24)},
          {113, 137, QStringLiteral("1234567AB1234C0001XY").leftJustified(25)}, {138, 139, "CL"},
          {165, 169, "00001"}, {170, 175, "  3 B "}}},
    };
    for (const CasoDetalle& c : casos) {
        SCOPED_TRACE(c.name);
        const QString linea =
            EscritorReg3(c.ejercicio)(c.ejercicio, arrendamiento(c.cambios), declarante(), QString::fromLatin1(c.moneda));
        EXPECT_TRUE(layoutcheck::matchesLayout(
            linea, tesmarn::DisenoDe(tesmarn::TipoRegistro::Arrendamiento, tesmarn::FormatoDeEjercicio(c.ejercicio))));
        comprobarColumnas(linea, c.esperado);
    }
}

TEST(RegistroArrendamiento, The2012RecordIsThe2009RecordPadded)
{
    const QString r2009 = EscritorReg3(2009)(2009, arrendamiento(), declarante(), "E");
    const QString r2012 = EscritorReg3(2012)(2012, arrendamiento(), declarante(), "E");
    // The year in columns 5 to 8 has to differ, so it is skipped on both sides. From index 8, 172
    // characters reach column 180, where the record of 2009 ends.
    EXPECT_EQ(r2012.left(4) + r2012.mid(8, 172), r2009.left(4) + r2009.mid(8));
    // What remains is padding: 500 - 180 = 320 blanks.
    EXPECT_EQ(r2012.mid(180), blancos(320));
}

TEST(RegistroArrendamiento, NegativeAmountBefore2014IsRefused)
{
    // 2013 already has records of 500 columns but, for leases, no sign yet: the sign comes with
    // the layout of 2014.
    for (qint32 ejercicio : {2006, 2009, 2013}) {
        SCOPED_TRACE(ejercicio);
        EXPECT_THROW(EscritorReg3(ejercicio)(ejercicio, arrendamiento({{A::Importe, Variant(-1)}}), declarante(), "E"),
                     automation::Error);
    }
}

TEST(LineaDeclarante, FieldsOfTheDeclarantsFile)
{
    struct Caso
    {
        const char* name;
        datosprueba::Cambios cambios;
        std::vector<Columnas> esperado;
    };
    // This file aligns its numbers in two ways: the street number is filled with zeros on the
    // left, 12 as 00012, while province, postal digits and phone prefix are left-aligned with
    // blanks after them, so province 1 is a 1 and a blank. A prefix of 0 is written as the digit,
    // not as an empty field. The contact person and second phone share columns 113 to 162, hence
    // 50 blanks when all three slots are blank.
    const Caso casos[] = {
        {"ordinary declarant",
         {},
         {{1, 9, "B12345678"}, {50, 51, "CL"}, {72, 76, "00012"}, {81, 85, "2 A  "}, {86, 87, "48"},
          {88, 99, QStringLiteral("BILBAO").leftJustified(12)}, {100, 102, "005"}, {103, 105, "94 "},
          {106, 112, "4123456"}, {153, 162, "94 4000000"}}},
        {"empty optional fields are blanks",
         {{6, " "}, {7, " "}, {8, " "}, {9, " "}, {15, " "}, {16, " "}, {17, " "}},
         {{77, 85, blancos(9)}, {113, 162, blancos(50)}}},
        {"street number 0", {{5, Variant(0)}}, {{72, 76, ceros(5)}}},
        {"province 1 and postal digits 5", {{10, Variant(1)}, {11, "5"}}, {{86, 87, "1 "}, {100, 102, "5  "}}},
        {"name of more than 40 characters", {{2, QString(45, 'N')}}, {{10, 49, QString(40, 'N')}}},
        {"prefix stored as 0", {{13, Variant(0)}}, {{103, 105, "0  "}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        const QString linea = tesmarn::LineaDeclarante(declarante(c.cambios));
        EXPECT_TRUE(layoutcheck::matchesLayout(linea, tesmarn::disenos::FicheroDeclarantes));
        comprobarColumnas(linea, c.esperado);
    }
}

// What the declarant screen stores for a declarant given only a NIF and a
// name reads back from the declarants file that the program writes of it.
TEST(LineaDeclarante, ADeclarantWithoutAddressReadsBackFromItsLine)
{
    // All 17 slots after the first are set, so none of the default address is left. Some empty
    // fields are a blank, some an empty text and some the number 0, and the line has to be
    // readable with this mixture.
    const QString linea = tesmarn::LineaDeclarante(declarante(
        {{1, "12345678Z"}, {2, "EMPRESA PRUEBA"}, {3, " "}, {4, " "}, {5, Variant(0)}, {6, " "}, {7, " "},
         {8, " "}, {9, " "}, {10, Variant(0)}, {11, Variant(0)}, {12, " "}, {13, Variant(0)}, {14, ""},
         {15, " "}, {16, Variant(0)}, {17, ""}}));
    ServiciosFalsos servicios;
    // The line is cut back into a buffer and validated; an empty list of pairs is the expected
    // answer.
    EXPECT_EQ(Pares(tesmarn::Importacion::ValidarDte(tesmarn::CargarBufferDeclarante(linea), 164, servicios)),
              ListaEsperada{});
}

} // namespace
