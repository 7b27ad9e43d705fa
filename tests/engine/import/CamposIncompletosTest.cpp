// Numeric fields an import line does not hold whole, or that a state line
// holds in a form that reads as no number: each is a fault of its line with
// the text read, never a shorter number or 0.
#include "LineasImportacion.h"
#include "engine/ConversorEstatal.h"
#include "engine/TablaImportacion.h"
#include "engine/layouts/FormatoEjercicio.h"
#include "support/ImportacionServiciosFalsos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace tesmarn;

namespace {

using F = FormatoEjercicio;

struct Generacion
{
    F formato;
    const char* ejercicio;
};

// The tests below pick entries by position ([1] is 2009, [3] is 2017), so the order matters.
const Generacion generaciones[] = {
    {F::Hasta2007, "2003"}, {F::De2008a2010, "2009"}, {F::De2011a2013, "2012"}, {F::Desde2014, "2017"}};

QString texto(std::string_view s)
{
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

// A valid record of the kind and generation, built field by field from its
// layout: zeros in numbers, blanks in texts, and the values below.
QString LineaValida(TipoRegistro tipo, const Generacion& g)
{
    // One map serves both kinds of record and the four generations. The year's total equals the
    // first quarter, 1234567, while the other quarters stay at zero, so the amounts agree until a
    // test cuts the line.
    const std::map<std::string_view, QString> valores{
        {"Ejercicio", QString::fromLatin1(g.ejercicio)},
        {"CodProv", QStringLiteral("31")},
        {"NIFDeclarante", QStringLiteral("B12345678")},
        {"ClaveOpe", QStringLiteral("A")},
        {"NIF", QStringLiteral("12345678Z")},
        {"NIFPRE", QStringLiteral("12345678Z")},
        {"Nombre", QStringLiteral("EMPRESA")},
        {"Prov", QStringLiteral("31")},
        {"Municipio", QStringLiteral("PAMPLONA")},
        {"Via", QStringLiteral("CL")},
        {"Domicilio", QStringLiteral("MAYOR")},
        {"Numero", QStringLiteral("00012")},
        // The operations of the year, all in the first quarter.
        {"Importe", QStringLiteral("000001234567")},
        {"ImpOpe", QStringLiteral("000001234567")},
        {"ImpOpe1t", QStringLiteral("000001234567")},
    };
    return LineaDeDiseno(DisenoDe(tipo, g.formato), valores);
}

// Loads the line and validates it with the same table row, and gives the faults as pairs of code
// and text read; an empty list means the line is accepted. The fake services are new on each call,
// so nothing carries over from one line to the next.
ListaEsperada Validar(TipoRegistro tipo, F formato, const QString& linea, bool convertir = false)
{
    const FilaImportacion& fila = FilaDeImportacion(tipo, formato);
    ServiciosFalsos servicios;
    const ParametrosValidacion p{fila.limite, 2017, 1996, 9};
    return Pares(fila.validar(fila.cargar(linea, convertir), p, servicios));
}

// Looks for one exact pair and lets other faults stand beside it, because a line cut early also
// lacks the fields that follow.
bool Contiene(const ListaEsperada& lista, int codigo, const QString& valor)
{
    return std::find(lista.begin(), lista.end(), std::pair(codigo, valor)) != lista.end();
}

// The code of a numeric field missing, when the generation's parser reads
// it (the 2011 records share 2014's layout and stop at its quarters); the
// year is refused by its range.
int CodigoFalta(TipoRegistro tipo, F formato, const CampoRegistro& c)
{
    // Loading an empty line still gives a buffer with named rows, which tells what the parser
    // reads without needing a record.
    const BufferValores b = FilaDeImportacion(tipo, formato).cargar(QString(), false);
    bool leido = false;
    // Rows are counted from 1, and UltimaFila is itself a row.
    for (int fila = 1; fila <= b.UltimaFila(); ++fila)
        leido = leido || b.Nombre(fila) == texto(c.nombre);
    // -1 tells the caller to skip the field: the layout has it, but this parser does not read it,
    // so cutting it would raise no fault of its own.
    if (!leido)
        return -1;
    // Amounts are known by their form, whatever their name, and share one code; the other numbers
    // are told apart by name.
    if (c.forma == FormaCampo::Importe || c.forma == FormaCampo::ImporteSigno)
        return 41;
    if (c.nombre == "Prov")
        return 4;
    if (c.nombre == "EjerMet")
        return 57;
    if (c.nombre == "Numero")
        return 19;
    // Texts end here, and so does the year, which has no code for being missing.
    return -1;
}

TEST(CamposIncompletos, LineEndingInsideEachNumberOfEachGeneration)
{
    for (TipoRegistro tipo : {TipoRegistro::Declarado, TipoRegistro::Arrendamiento}) {
        for (const Generacion& g : generaciones) {
            const QString linea = LineaValida(tipo, g);
            for (bool convertir : {false, true}) {
                SCOPED_TRACE(QStringLiteral("kind %1, %2, pesetas %3")
                                 .arg(int(tipo)).arg(QLatin1String(g.ejercicio)).arg(convertir).toStdString());
                // The whole line must be free of faults first, or a fault found after cutting it
                // could have been there all along.
                ASSERT_EQ(Validar(tipo, g.formato, linea, convertir), ListaEsperada{});
                int casos = 0;
                for (const CampoRegistro& c : DisenoDe(tipo, g.formato).campos) {
                    const int codigo = CodigoFalta(tipo, g.formato, c);
                    if (codigo < 0)
                        continue;
                    SCOPED_TRACE(std::string(c.nombre));
                    // The line ends anywhere from just before the field to
                    // just before its last column.
                    for (int longitud = c.desplazamiento(); longitud < c.fin(); ++longitud) {
                        // For a field at offset 10 that ends at 13, the lengths are 10, 11 and 12:
                        // nothing of it left, then one column, then two.
                        SCOPED_TRACE(longitud);
                        const QString cortada = linea.left(longitud);
                        // What is left of the field is the text the fault must carry. House number
                        // 00012 cut after three columns must be reported as "000", not taken as 0;
                        // cut just before the field, the text is empty.
                        const QString leido = cortada.mid(c.desplazamiento());
                        const ListaEsperada faltas = Validar(tipo, g.formato, cortada, convertir);
                        EXPECT_TRUE(Contiene(faltas, codigo, leido)) << testing::PrintToString(faltas);
                    }
                    ++casos;
                }
                // Keeps the test from passing without checking anything, should CodigoFalta come
                // to skip the fields of some layout.
                EXPECT_GE(casos, 2);
            }
        }
    }
}

TEST(CamposIncompletos, LineEndingBeforeANumberHasItMissing)
{
    // Lists are compared whole in this test, so the missing number must be the only fault, with no
    // others beside it.
    const Generacion g2017 = generaciones[3];
    const QString linea = LineaValida(TipoRegistro::Declarado, g2017);
    // Ends after the cash-basis flags: the cash-basis amount is missing.
    EXPECT_EQ(Validar(TipoRegistro::Declarado, F::Desde2014, linea.left(276)), (ListaEsperada{{41, QString()}}));
    // The two lengths used for the lease, 164 and 169, differ by the five columns of the house
    // number: without them it is missing, with them the line is accepted.
    const QString arrendamiento = LineaValida(TipoRegistro::Arrendamiento, generaciones[1]);
    EXPECT_EQ(Validar(TipoRegistro::Arrendamiento, F::De2008a2010, arrendamiento.left(164)),
              (ListaEsperada{{19, QString()}}));
    // Blank fields after the last number may be left out.
    EXPECT_EQ(Validar(TipoRegistro::Arrendamiento, F::De2008a2010, arrendamiento.left(169)), ListaEsperada{});
    EXPECT_EQ(Validar(TipoRegistro::Declarado, F::Desde2014, linea.left(292)), ListaEsperada{});
}

// A state-format line placed at its columns over a valid party or premises
// sheet of its year.
QString Estatal(const char* ejercicio, QChar hoja, std::initializer_list<std::pair<int, QString>> campos)
{
    // Blanks stand for whatever is not placed, and the full length lets a case cut the line
    // exactly where it wants with left().
    QString l(500, QLatin1Char(' '));
    // Columns count from 1 and the string from 0. The text overwrites as many characters as it
    // has, so later columns do not move: the nine of the NIF placed at 18 fill columns 18 to 26.
    auto poner = [&l](int columna, const QString& t) { l.replace(columna - 1, t.size(), t); };
    // The year falls in columns 5 to 8 and the declarant's NIF in 9 to 17.
    poner(1, QStringLiteral("2347") + QString::fromLatin1(ejercicio) + QStringLiteral("B12345678"));
    poner(18, QStringLiteral("12345678Z"));
    poner(36, QStringLiteral("EMPRESA"));
    poner(76, QString(hoja));
    if (hoja == QLatin1Char('D')) {
        poner(77, QStringLiteral("31"));
        poner(82, QStringLiteral("A"));
        // The amounts from 2014 (a sign column before each but the cash).
        for (int columna : {101, 117, 153, 169, 185, 201, 217, 233, 249, 285})
            poner(columna, QString(15, QLatin1Char('0')));
        poner(132, QStringLiteral("0000"));
        // The annual amount and the quarter at 137 hold the same 650000 and the amounts zeroed
        // above add nothing, so the sheet agrees with itself before a case changes it.
        poner(84, QStringLiteral("000000000650000"));
        poner(137, QStringLiteral("000000000650000"));
    } else {
        poner(100, QStringLiteral("000000000120000"));
        poner(116, QStringLiteral("REFCAT"));
        poner(141, QStringLiteral("CL"));
        poner(146, QStringLiteral("MAYOR"));
        poner(199, QStringLiteral("00012"));
        poner(292, QStringLiteral("PAMPLONA"));
        poner(327, QStringLiteral("31"));
    }
    // Placed last, so a case's fields win over the valid ones. The 2005 premises cases rely on
    // this to put the address at the columns of their year.
    for (const auto& [columna, t] : campos)
        poner(columna, t);
    return l;
}

// A non-resident party of 2015 with its EU VAT number.
QString EuIntracomunitario()
{
    // The four characters at 77 replace the province 31 of the valid sheet. The country code
    // begins at 264, right after the transfer quarter that fills 249 to 263, so the cases that cut
    // this line at 263 or before also lose the VAT number.
    return Estatal("2015", u'D',
                   {{77, QStringLiteral("99FR")}, {264, QStringLiteral("FR")}, {266, QStringLiteral("40303265045")}});
}

TEST(CamposIncompletos, StateFieldsThatReadAsNoNumber)
{
    // The line is in the state format, while the code and text are those expected once it has been
    // converted and validated in the own format.
    struct Caso
    {
        const char* name;
        const char* ejercicio;
        F formato;
        QString linea;
        int codigo;
        QString valor;
    };
    // Fifteen columns wide, like the amounts it replaces. A reader that stopped at the letter
    // would take it for 12, the shorter number that must not come out.
    const QString letra = QStringLiteral("00000000012A000");
    // An amount that reads as no number gives 36, and one missing or cut short gives 41; a
    // province gives 20 and 4 in the same way, while the house number cases here give 19. The text
    // expected is what the converted line holds, which may differ from the columns placed: the
    // 2017 amount at 285 cut at column 296 keeps 12 digits and comes with a blank in front, and
    // the 2015 cash amount loses its closing blank where the 2012 one keeps it.
    const Caso casos[] = {
        {"lease amount with a letter", "2009", F::De2008a2010, Estatal("2009", u'I', {{100, letra}}), 36, letra},
        {"lease amount with a decimal comma", "2016", F::Desde2014,
         Estatal("2016", u'I', {{100, QStringLiteral("000000001200,00")}}), 36, QStringLiteral("000000001200,00")},
        {"lease house number 12B", "2005", F::Hasta2007, Estatal("2005", u'I', {{100, QStringLiteral("000000000120000")},
                                                                                {140, QStringLiteral("31")},
                                                                                {142, QStringLiteral("PAMPLONA")},
                                                                                {166, QStringLiteral("CL")},
                                                                                {168, QStringLiteral("MAYOR")},
                                                                                {188, QStringLiteral("12B  ")}}),
         19, QStringLiteral("12B  ")},
        {"2005 premises' province with a letter keeps the lessee's NIF", "2005", F::Hasta2007,
         Estatal("2005", u'I', {{100, QStringLiteral("000000000120000")},
                                {140, QStringLiteral("A8")},
                                {142, QStringLiteral("PAMPLONA")},
                                {166, QStringLiteral("CL")},
                                {168, QStringLiteral("MAYOR")},
                                {188, QStringLiteral("00012")}}),
         20, QStringLiteral("A8")},
        {"lease house number 12B from 2008", "2012", F::De2011a2013,
         Estatal("2012", u'I', {{199, QStringLiteral("12B  ")}}), 19, QStringLiteral("12B  ")},
        {"annual amount with a letter", "2016", F::Desde2014, Estatal("2016", u'D', {{84, letra}}), 36, letra},
        {"transfer amount with a letter", "2016", F::Desde2014, Estatal("2016", u'D', {{117, letra}}), 36, letra},
        {"transfer quarter with a letter", "2016", F::Desde2014, Estatal("2016", u'D', {{153, letra}}), 36, letra},
        {"cash amount with a letter, no cash year", "2016", F::Desde2014, Estatal("2016", u'D', {{101, letra}}), 36,
         letra},
        {"2012 quarter with a letter", "2012", F::De2011a2013, Estatal("2012", u'D', {{249, letra}}), 36, letra},
        {"2009 cash amount with a letter", "2009", F::De2008a2010, Estatal("2009", u'D', {{100, letra}}), 36, letra},
        {"2003 amount with a blank inside", "2003", F::Hasta2007,
         Estatal("2003", u'D', {{83, QStringLiteral("000000001 34567")}}), 36, QStringLiteral("000000001 34567")},
        {"2017 line ending inside the cash-basis amount", "2017", F::Desde2014,
         Estatal("2017", u'D', {{281, QStringLiteral("X")}, {285, QStringLiteral("000000000650000")}}).left(296),
         41, QStringLiteral(" 000000000650")},
        // A zero-filled number whose last column is blank is no shorter number.
        {"2015 cash amount ending in a blank", "2015", F::Desde2014,
         Estatal("2015", u'D', {{101, QStringLiteral("00000000070000 ")}}), 36, QStringLiteral("00000000070000")},
        {"2012 cash amount ending in a blank", "2012", F::De2011a2013,
         Estatal("2012", u'D', {{101, QStringLiteral("00000000070000 ")}}), 36, QStringLiteral("00000000070000 ")},
        {"2012 lease amount ending in a blank", "2012", F::De2011a2013,
         Estatal("2012", u'I', {{100, QStringLiteral("00000000121000 ")}}), 36, QStringLiteral("00000000121000 ")},
        {"2015 lease amount ending in a blank", "2015", F::Desde2014,
         Estatal("2015", u'I', {{100, QStringLiteral("00000000121000 ")}}), 36, QStringLiteral("00000000121000 ")},
        // The premises' address is text, its numbers left-aligned as often
        // as not ("4 " is province 4): a blank between the digits or a sign
        // is what leaves no number there.
        {"2012 house number with a blank between its digits", "2012", F::De2011a2013,
         Estatal("2012", u'I', {{199, QStringLiteral("1 2  ")}}), 19, QStringLiteral("1 2  ")},
        {"2005 house number with a blank between its digits", "2005", F::Hasta2007,
         Estatal("2005", u'I', {{100, QStringLiteral("000000000120000")},
                                {140, QStringLiteral("31")},
                                {142, QStringLiteral("PAMPLONA")},
                                {166, QStringLiteral("CL")},
                                {168, QStringLiteral("MAYOR")},
                                {188, QStringLiteral(" 1 2 ")}}),
         19, QStringLiteral(" 1 2 ")},
        {"2015 premises' province with a sign", "2015", F::Desde2014,
         Estatal("2015", u'I', {{327, QStringLiteral("-4")}}), 20, QStringLiteral("-4")},
        // A line that stops where a number begins has that number missing,
        // as the same line of the own format has.
        {"2015 EU party ending after the last transfer quarter", "2015", F::Desde2014,
         EuIntracomunitario().left(263), 41, QStringLiteral(" ")},
        {"2015 EU party ending before the last quarter's sign", "2015", F::Desde2014,
         EuIntracomunitario().left(247), 41, QStringLiteral(" ")},
        {"2015 EU party ending after the last quarter's sign", "2015", F::Desde2014,
         EuIntracomunitario().left(248), 41, QStringLiteral(" ")},
        {"2009 premises ending before their province", "2009", F::De2008a2010,
         Estatal("2009", u'I', {}).left(320), 4, QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        // The year chooses the state columns to read, so it has to match the one written into the
        // line.
        const QString convertida = ConvertirRegistroEstatal(c.linea, QString::fromLatin1(c.ejercicio).toInt());
        // An empty result would otherwise be validated as a party record, and its faults could be
        // mistaken for the expected one. Stopping here also ends the cases that follow.
        ASSERT_FALSE(convertida.isEmpty());
        // The first character of a converted line tells its kind: 3 is a lease, and the rest of
        // these cases are parties.
        const TipoRegistro tipo = convertida.startsWith(u'3') ? TipoRegistro::Arrendamiento : TipoRegistro::Declarado;
        const ListaEsperada faltas = Validar(tipo, c.formato, convertida);
        // Other faults are allowed beside the expected one: a line cut at 247, for instance, lacks
        // several later fields too.
        EXPECT_TRUE(Contiene(faltas, c.codigo, c.valor)) << testing::PrintToString(faltas);
    }
}

} // namespace
