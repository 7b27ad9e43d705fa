// The export facade as the program drives it: by name, on a working database.
#include "BaseExportacion.h"
#include "DatosPrueba.h"
#include "data/Fachada.h"
#include "engine/cTImpExp.h"
#include "engine/layouts/DisenoFicheroDeclarantes.h"
#include "engine/layouts/FormatoEjercicio.h"
#include "platform/automation/CreateObject.h"
#include "platform/text/Windows1252.h"

#include <QDir>
#include <QFileInfo>
#include "support/DiscoLleno.h"
#include "support/LayoutChecker.h"

#include <cerrno>
#include <optional>

using automation::Variant;
using datosprueba::columnas;
using tesmarn::DisenoDe;
using tesmarn::FormatoDeEjercicio;
using tesmarn::TipoRegistro;

namespace {

// Drives the export object by name against a working database that each test fills first, and
// checks lines, counters, errors and files; only the list of declarants is asked of cTImpExp
// directly. ExportarReg1 has to come before ExportarReg2 and ExportarReg3: it chooses the
// declaration that they read and that the object shows as Declaracion. If it fails, that is 0 and
// they give an empty value. NoTotalDeclArren also lives in the object and grows by the lines
// returned. Lists come back as arrays with element 0 empty and the lines from 1.
class ExportacionFacade : public BaseExportacion
{
protected:
    // Database, year and currency are set as properties before any call. The year given here
    // selects the declarations as well as the writers.
    automation::Object exportacion(qint32 ejercicio, const QString& moneda = QStringLiteral("E"))
    {
        automation::Object e = automation::CreateObject(QStringLiteral("Tesmarn.cExportacion"));
        e.put(QStringLiteral("mdbmod"), m_ruta);
        e.put(QStringLiteral("Ejercicio"), Variant(ejercicio));
        e.put(QStringLiteral("Moneda"), moneda);
        return e;
    }

    // The facade takes the presenter as an array Variant with bounds 0 to 17, in the slot order of
    // the default declarant.
    static Variant presentador()
    {
        const auto p = datosprueba::declarante({{10, "48"}, {11, "005"}});
        Variant v = Variant::array(0, 17);
        for (int i = 0; i < 18; ++i)
            v.at(i) = p[std::size_t(i)];
        return v;
    }

    static QString errorDe(const std::function<void()>& llamada)
    {
        try {
            llamada();
        } catch (const automation::Error& e) {
            return e.description();
        }
        return QStringLiteral("<no error>");
    }

    QByteArray leer(const QString& ruta)
    {
        // A file that cannot be opened gives a marker text, so that it is not mistaken for an
        // empty file.
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
};

TEST_F(ExportacionFacade, FullDeclarationRoundTripsThroughTheLayouts)
{
    const qint32 dte = declarante(QStringLiteral("B12345678"), QStringLiteral("EMPRESA"));
    const qint32 dcion = declaracion(dte, 2015);
    struct Parte
    {
        QString nif;
        QString clave;
        qint64 importe;
    };
    // The NIFs are deliberately out of order, so that sorting by NIF would show. Key A adds up to
    // 100000 + 25 = 100025 with a count of 2, and B is negative. F has no group in the declarant
    // record but still gets its own line.
    const Parte partes[] = {{"33333333C", "A", 100000}, {"11111111A", "B", -1234}, {"22222222B", "F", 500},
                            {"44444444D", "A", 25}};
    for (const Parte& p : partes)
        declarado(dcion, p.nif, p.clave, Variant(double(p.importe)), QStringLiteral("CLIENTE ") + p.nif.left(1));
    arrendamiento(dcion, QStringLiteral("55555555E"), Variant(30000));
    arrendamiento(dcion, QStringLiteral("66666666F"), Variant(-700));
    // A second declarant with a party in the same year must stay out of the count and the lines,
    // as only dte is in the list of keys.
    const qint32 otro = declarante(QStringLiteral("C87654321"), QStringLiteral("OTRA"));
    declarado(declaracion(otro, 2015), QStringLiteral("77777777G"), QStringLiteral("A"), Variant(1));

    automation::Object e = exportacion(2015);
    const Variant claves = lista({dte});
    // This call takes the keys as text, the ExportarReg calls as an array. Four parties and two
    // leases make 6.
    const qint32 total = e.call(QStringLiteral("TotalDeclarados"), {Variant(2015), "E", QString::number(dte)}).toLong();
    EXPECT_EQ(total, 6);
    // The counter is added to and not set, so it has to start from 0 for the comparison after the
    // lists.
    e.put(QStringLiteral("NoTotalDeclArren"), Variant(0));
    const QString r0 = e.call(QStringLiteral("ExportarReg0"), {presentador(), Variant(1), Variant(total), Variant(2015)}).toString();
    // The second argument is the position in claves, counted from 0. It is passed as a 16-bit
    // integer here and as a 32-bit one in other tests, and both must work.
    const QString r1 = e.call(QStringLiteral("ExportarReg1"), {claves, Variant(std::int16_t(0))}).toString();
    const Variant r2 = e.call(QStringLiteral("ExportarReg2"), {claves, Variant(std::int16_t(0))});
    const Variant r3 = e.call(QStringLiteral("ExportarReg3"), {claves, Variant(std::int16_t(0))});
    // ExportarReg2 adds 4 and ExportarReg3 adds 2, which must equal the number that
    // TotalDeclarados announced beforehand and record 0 carries.
    EXPECT_EQ(e.get(QStringLiteral("NoTotalDeclArren")).toLong(), 6);
    EXPECT_EQ(e.get(QStringLiteral("Declaracion")).toString(), QString::number(dcion));

    const auto d0 = DisenoDe(TipoRegistro::Presentador, FormatoDeEjercicio(2015));
    const auto& d1 = DisenoDe(TipoRegistro::Declarante, FormatoDeEjercicio(2015));
    const auto& d2 = DisenoDe(TipoRegistro::Declarado, FormatoDeEjercicio(2015));
    const auto& d3 = DisenoDe(TipoRegistro::Arrendamiento, FormatoDeEjercicio(2015));
    EXPECT_TRUE(layoutcheck::matchesLayout(r0, d0));
    EXPECT_EQ(layoutcheck::field(r0, d0, "NumRegistros"), QStringLiteral("000000006"));
    EXPECT_TRUE(layoutcheck::matchesLayout(r1, d1));
    EXPECT_EQ(layoutcheck::field(r1, d1, "NIF"), QStringLiteral("B12345678"));
    EXPECT_EQ(layoutcheck::field(r1, d1, "NumA"), QStringLiteral("000000002"));
    EXPECT_EQ(layoutcheck::field(r1, d1, "ImporteA"), QStringLiteral(" 000000000100025"));
    EXPECT_EQ(layoutcheck::field(r1, d1, "ImporteB"), QStringLiteral("N000000000001234"));
    EXPECT_EQ(layoutcheck::field(r1, d1, "NumC"), QStringLiteral("000000000"));

    ASSERT_TRUE(r2.isArray());
    ASSERT_EQ(r2.lbound(), 0);
    ASSERT_EQ(r2.ubound(), 4);
    // Element 0 is an empty place: the four lines are at 1 to 4, so a caller must start from 1.
    EXPECT_TRUE(r2.at(0).isEmpty());
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        const QString linea = r2.at(i).toString();
        const Parte& p = partes[i - 1]; // stored in this order: ascending codope
        EXPECT_TRUE(layoutcheck::matchesLayout(linea, d2));
        EXPECT_EQ(layoutcheck::field(linea, d2, "NIFDeclarante"), QStringLiteral("B12345678"));
        EXPECT_EQ(layoutcheck::field(linea, d2, "NIF"), p.nif);
        EXPECT_EQ(layoutcheck::field(linea, d2, "ClaveOpe"), p.clave);
        EXPECT_EQ(layoutcheck::field(linea, d2, "Nombre").trimmed(), QStringLiteral("CLIENTE ") + p.nif.left(1));
        const QString importe = layoutcheck::field(linea, d2, "ImpOpe");
        // The first of the 16 characters is the sign and the other 15 are digits: N000000000001234
        // is read as 1234 x -1.
        const qint64 leido = importe.mid(1).toLongLong() * (importe.startsWith(QLatin1Char('N')) ? -1 : 1);
        EXPECT_EQ(leido, p.importe);
        EXPECT_EQ(layoutcheck::field(linea, d2, "ImpOpe1t"), importe);
    }
    ASSERT_TRUE(r3.isArray());
    ASSERT_EQ(r3.ubound(), 2);
    EXPECT_TRUE(layoutcheck::matchesLayout(r3.at(1).toString(), d3));
    EXPECT_TRUE(layoutcheck::matchesLayout(r3.at(2).toString(), d3));
    EXPECT_EQ(layoutcheck::field(r3.at(1).toString(), d3, "NIFPRE"), QStringLiteral("55555555E"));
    EXPECT_EQ(layoutcheck::field(r3.at(2).toString(), d3, "Importe"), QStringLiteral("N000000000000700"));
}

TEST_F(ExportacionFacade, DeclarationWithoutPartiesOrLeasesGivesNothing)
{
    const qint32 conDeclaracion = declarante(QStringLiteral("B11111111"), QStringLiteral("VACIA"));
    const qint32 vacia = declaracion(conDeclaracion, 2012);
    automation::Object e = exportacion(2012);
    const Variant claves = lista({conDeclaracion});
    // A starting value other than 0 shows both mistakes: a counter reset by an empty list and a
    // counter that grew.
    e.put(QStringLiteral("NoTotalDeclArren"), Variant(7));
    // The declarant record is written even for an empty declaration, with its five groups at zero.
    const QString r1 = e.call(QStringLiteral("ExportarReg1"), {claves, Variant(0)}).toString();
    EXPECT_TRUE(layoutcheck::matchesLayout(r1, tesmarn::disenos::Declarante2011));
    EXPECT_EQ(columnas(r1, 60, 184), (QString(9, '0') + QLatin1Char(' ') + QString(15, '0')).repeated(5));
    // With no lines the result is an empty value and not an array holding only element 0, so a
    // caller has to test it before asking for bounds.
    EXPECT_TRUE(e.call(QStringLiteral("ExportarReg2"), {claves, Variant(0)}).isEmpty());
    EXPECT_TRUE(e.call(QStringLiteral("ExportarReg3"), {claves, Variant(0)}).isEmpty());
    EXPECT_EQ(e.get(QStringLiteral("NoTotalDeclArren")).toLong(), 7);
    EXPECT_EQ(e.get(QStringLiteral("Declaracion")).toString(), QString::number(vacia));
}

// The declarants of a run are those with a declaration of its year: one
// without it (deleted since it was chosen, or of another year) is refused as
// a declarant that is gone is, never written as a declaration of nothing.
TEST_F(ExportacionFacade, ADeclarantWithoutADeclarationOfTheYearIsRefused)
{
    const qint32 conDeclaracion = declarante(QStringLiteral("B11111111"), QStringLiteral("CON DECLARACION"));
    declarado(declaracion(conDeclaracion, 2012), QStringLiteral("11111111A"), QStringLiteral("A"), Variant(5));
    const qint32 sinDeclaracion = declarante(QStringLiteral("B22222222"), QStringLiteral("SIN DECLARACION"));
    // This declarant does have a declaration, but of 2011: finding just any declaration would not
    // be enough.
    declaracion(sinDeclaracion, 2011);
    automation::Object e = exportacion(2012);
    const Variant claves = lista({conDeclaracion, sinDeclaracion});
    // The first declarant is exported with success so that the object holds a chosen declaration
    // when the second one fails.
    e.call(QStringLiteral("ExportarReg1"), {claves, Variant(0)});
    e.put(QStringLiteral("NoTotalDeclArren"), Variant(7));
    try {
        e.call(QStringLiteral("ExportarReg1"), {claves, Variant(1)});
        ADD_FAILURE() << "no error";
    } catch (const automation::Error& error) {
        // Number and text are both checked, as the text names the key of the declarant and the
        // year.
        EXPECT_EQ(error.number(), 3021);
        EXPECT_EQ(error.description(),
                  QStringLiteral("El declarante con la clave %1 no tiene ninguna declaración de 2012.").arg(sinDeclaracion));
    }
    // Nor are the lines of the declarant before it given again.
    EXPECT_EQ(e.get(QStringLiteral("Declaracion")).toString(), QStringLiteral("0"));
    // With no declaration chosen, the call gives an empty value without an error, and the counter
    // keeps its 7.
    EXPECT_TRUE(e.call(QStringLiteral("ExportarReg2"), {claves, Variant(1)}).isEmpty());
    EXPECT_EQ(e.get(QStringLiteral("NoTotalDeclArren")).toLong(), 7);
}

TEST_F(ExportacionFacade, TheRunsYearChoosesTheWriters)
{
    struct Caso
    {
        const char* name;
        qint32 ejercicio;
        int longitud;
        const tesmarn::DisenoRegistro& d0;
        const tesmarn::DisenoRegistro& d1;
        const tesmarn::DisenoRegistro& d2;
        const tesmarn::DisenoRegistro& d3;
    };
    using namespace tesmarn::disenos;
    // 2007 and 2010 are the last years of their generations and 2011 the first of its own, so a
    // limit moved by one year fails here. The changes do not coincide: 2010 still uses the
    // presenter layout of 2007, and 2011 already uses the party layout of 2014.
    const Caso casos[] = {
        {"2007 writers throughout", 2007, 180, Presentador2007, Declarante2007, Declarado2007, Arrendamiento2007},
        {"2010: 2008 writers and the 2007 presenter", 2010, 180, Presentador2007, Declarante2008, Declarado2008,
         Arrendamiento2008},
        {"2011: one party layout from 2011, 2011 leases", 2011, 500, Presentador2011, Declarante2011, Declarado2014,
         Arrendamiento2011},
        {"2016", 2016, 500, Presentador2014, Declarante2014, Declarado2014, Arrendamiento2014},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        // The NIF is built from the year, B00002007 for 2007, which keeps apart the declarants
        // that all cases add to one database.
        const qint32 dte = declarante(QStringLiteral("B%1").arg(c.ejercicio, 8, 10, QLatin1Char('0')), QStringLiteral("AÑO"));
        const qint32 dcion = declaracion(dte, c.ejercicio);
        declarado(dcion, QStringLiteral("12345678Z"), QStringLiteral("G"), Variant(100));
        arrendamiento(dcion, QStringLiteral("87654321X"), Variant(100));
        automation::Object e = exportacion(c.ejercicio);
        const Variant claves = lista({dte});
        const QString r0 = e.call(QStringLiteral("ExportarReg0"), {presentador(), Variant(1), Variant(2), Variant(c.ejercicio)}).toString();
        const QString r1 = e.call(QStringLiteral("ExportarReg1"), {claves, Variant(0)}).toString();
        // The only party, like the only lease below, is at index 1.
        const QString r2 = e.call(QStringLiteral("ExportarReg2"), {claves, Variant(0)}).at(1).toString();
        const QString r3 = e.call(QStringLiteral("ExportarReg3"), {claves, Variant(0)}).at(1).toString();
        for (const QString* linea : {&r0, &r1, &r2, &r3})
            EXPECT_EQ(linea->size(), c.longitud);
        EXPECT_TRUE(layoutcheck::matchesLayout(r0, c.d0));
        EXPECT_TRUE(layoutcheck::matchesLayout(r1, c.d1));
        EXPECT_TRUE(layoutcheck::matchesLayout(r2, c.d2));
        EXPECT_TRUE(layoutcheck::matchesLayout(r3, c.d3));
    }
}

TEST_F(ExportacionFacade, PresenterRecordFollowsTheObjectsYearAndWritesTheArgument)
{
    automation::Object e = exportacion(2013);
    // Object and argument disagree on purpose: the layout comes from the 2013 set on the object,
    // while columns 5 to 8 show the 2014 of the argument.
    const QString r0 = e.call(QStringLiteral("ExportarReg0"), {presentador(), Variant(3), Variant(9), Variant(2014)}).toString();
    EXPECT_TRUE(layoutcheck::matchesLayout(r0, tesmarn::disenos::Presentador2011));
    EXPECT_EQ(columnas(r0, 5, 8), QStringLiteral("2014"));
}

TEST_F(ExportacionFacade, AValueThatCannotBeEncodedNamesDeclarantRecordAndField)
{
    const qint32 dte = declarante(QStringLiteral("B12345678"), QStringLiteral("EMPRESA"));
    const qint32 dcion = declaracion(dte, 2009);
    declarado(dcion, QStringLiteral("11111111A"), QStringLiteral("A"), Variant(5));
    // The second party has a key that no layout accepts, after a valid first one. The lease amount
    // is negative, and leases have no sign in 2009.
    declarado(dcion, QStringLiteral("22222222B"), QStringLiteral("H"), Variant(5));
    arrendamiento(dcion, QStringLiteral("33333333C"), Variant(-5));
    automation::Object e = exportacion(2009);
    const Variant claves = lista({dte});
    e.put(QStringLiteral("NoTotalDeclArren"), Variant(0));
    // The declarant record passes in spite of both values, and it has to run first so that the
    // lists have a declaration to read.
    e.call(QStringLiteral("ExportarReg1"), {claves, Variant(0)});

    const QString error2 = errorDe([&] { e.call(QStringLiteral("ExportarReg2"), {claves, Variant(0)}); });
    // The message must let the user find the record: the declarant's NIF, the record type, the NIF
    // of the party and the field.
    for (const char* parte : {"B12345678", "tipo 2", "22222222B", "ClaveOpe"})
        EXPECT_TRUE(error2.contains(QString::fromLatin1(parte))) << error2.toStdString();
    const QString error3 = errorDe([&] { e.call(QStringLiteral("ExportarReg3"), {claves, Variant(0)}); });
    for (const char* parte : {"B12345678", "tipo 3", "33333333C", "Importe"})
        EXPECT_TRUE(error3.contains(QString::fromLatin1(parte))) << error3.toStdString();
    // The valid first party is not counted either: a list that fails adds nothing.
    EXPECT_EQ(e.get(QStringLiteral("NoTotalDeclArren")).toLong(), 0);
}

TEST_F(ExportacionFacade, AnAmountBeyondEveryFieldIsRefusedNotWrittenAsZeros)
{
    // Two huge amounts that cancel out in the declarant record's sums.
    const qint32 dte = declarante(QStringLiteral("B12345678"), QStringLiteral("EMPRESA"));
    const qint32 dcion = declaracion(dte, 2015);
    declarado(dcion, QStringLiteral("11111111H"), QStringLiteral("A"), Variant(1e300));
    declarado(dcion, QStringLiteral("22222222J"), QStringLiteral("A"), Variant(-1e300));
    automation::Object e = exportacion(2015);
    const Variant claves = lista({dte});
    // The sums come to 0 with a count of 2, so this record cannot reveal the amounts; it is the
    // party record that has to refuse them.
    e.call(QStringLiteral("ExportarReg1"), {claves, Variant(0)});
    // The error names the first party, whose 1e300 exceeds the 15 digits of the field; a zero in
    // its place would pass unnoticed.
    const QString error = errorDe([&] { e.call(QStringLiteral("ExportarReg2"), {claves, Variant(0)}); });
    for (const char* parte : {"B12345678", "tipo 2", "11111111H", "ImpOpe"})
        EXPECT_TRUE(error.contains(QString::fromLatin1(parte))) << error.toStdString();
}

TEST_F(ExportacionFacade, AFailedDeclarantRecordLeavesNoDeclarationBehind)
{
    const qint32 bueno = declarante(QStringLiteral("B11111111"), QStringLiteral("BUENO"));
    declarado(declaracion(bueno, 2015), QStringLiteral("11111111A"), QStringLiteral("A"), Variant(5));
    // The third argument puts XX where the province is expected, which makes the declarant record
    // fail on CodProv.
    const qint32 malo = declarante(QStringLiteral("B22222222"), QStringLiteral("MALO"), QStringLiteral("XX"));
    declaracion(malo, 2015);
    automation::Object e = exportacion(2015);
    const Variant claves = lista({bueno, malo});
    // After this call the object holds the declaration of the good declarant, the one that could
    // be exported by mistake under the next.
    e.call(QStringLiteral("ExportarReg1"), {claves, Variant(0)});
    const QString error = errorDe([&] { e.call(QStringLiteral("ExportarReg1"), {claves, Variant(1)}); });
    EXPECT_TRUE(error.contains(QStringLiteral("B22222222")) && error.contains(QStringLiteral("CodProv")))
        << error.toStdString();
    // The failure clears the choice, so the list that follows is empty instead of repeating the
    // party of the first declarant.
    EXPECT_EQ(e.get(QStringLiteral("Declaracion")).toString(), QStringLiteral("0"));
    EXPECT_TRUE(e.call(QStringLiteral("ExportarReg2"), {claves, Variant(1)}).isEmpty());
}

TEST_F(ExportacionFacade, AmountWithAFractionIsRoundedNotZeroed)
{
    const qint32 dte = declarante(QStringLiteral("B12345678"), QStringLiteral("EMPRESA"));
    declarado(declaracion(dte, 2015), QStringLiteral("11111111A"), QStringLiteral("A"), Variant(1234.5));
    automation::Object e = exportacion(2015);
    // Before ExportarReg1 no declaration is chosen: nothing to export.
    EXPECT_TRUE(e.call(QStringLiteral("ExportarReg2"), {lista({dte}), Variant(0)}).isEmpty());
    e.call(QStringLiteral("ExportarReg1"), {lista({dte}), Variant(0)});
    const QString linea = e.call(QStringLiteral("ExportarReg2"), {lista({dte}), Variant(0)}).at(1).toString();
    // 1234.5 goes up to 1235. Column 76 is the sign, blank for a positive amount, and 77 to 91 are
    // the digits.
    EXPECT_EQ(columnas(linea, 76, 91), QStringLiteral(" 000000000001235"));
}

TEST_F(ExportacionFacade, TotalDeclaradosCountsPartiesAndLeasesOfTheRun)
{
    const qint32 uno = declarante(QStringLiteral("B11111111"), QStringLiteral("UNO"));
    const qint32 dcion = declaracion(uno, 2014);
    for (const char* nif : {"11111111A", "22222222B", "33333333C"})
        declarado(dcion, QString::fromLatin1(nif), QStringLiteral("A"), Variant(1));
    arrendamiento(dcion, QStringLiteral("44444444D"), Variant(1)); // keys 1 and 2, as two parties
    arrendamiento(dcion, QStringLiteral("55555555E"), Variant(1));
    // A party of the same declarant in 2013 must not enter the count of 2014.
    declarado(declaracion(uno, 2013), QStringLiteral("66666666F"), QStringLiteral("A"), Variant(1));
    const qint32 dos = declarante(QStringLiteral("B22222222"), QStringLiteral("DOS"));
    declarado(declaracion(dos, 2014), QStringLiteral("77777777G"), QStringLiteral("A"), Variant(1));

    automation::Object e = exportacion(2014);
    struct Caso
    {
        const char* name;
        const char* moneda;
        QString claves;
        qint32 esperado;
    };
    // The first declarant has 3 parties and 2 leases, 5 in all; the second adds one party, 6. The
    // keys are separated by a comma with a blank after it. An empty list of keys counts 0 instead
    // of failing.
    const Caso casos[] = {
        {"one declarant", "E", QString::number(uno), 5},
        {"both declarants", "E", QStringLiteral("%1, %2").arg(uno).arg(dos), 6},
        {"other currency", "P", QString::number(uno), 0},
        {"no declarant", "E", QString(), 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(e.call(QStringLiteral("TotalDeclarados"), {Variant(2014), c.moneda, c.claves}).toLong(), c.esperado);
    }
    // A text that is not a list of numeric keys raises an error that starts with the name of the
    // method, instead of being counted.
    const QString error = errorDe(
        [&] { e.call(QStringLiteral("TotalDeclarados"), {Variant(2014), "E", QStringLiteral("1) OR (1=1")}); });
    EXPECT_TRUE(error.startsWith(QStringLiteral("cImpExp.TotalDeclarados "))) << error.toStdString();
}

TEST_F(ExportacionFacade, ObtenerDeclarantesListsByNifOrGivesNull)
{
    // The declarant with the higher NIF is stored first, so the lower key belongs to B22222222 and
    // ordering by key would be noticed.
    const qint32 b = declarante(QStringLiteral("B22222222"), QStringLiteral("SEGUNDO"));
    const qint32 a = declarante(QStringLiteral("A11111111"), QStringLiteral("PRIMERO"));
    declaracion(b, 2015);
    declaracion(a, 2015);
    // The only declaration of 2014 is in pesetas, so asking for that year in euros must find
    // nothing.
    declaracion(a, 2014, QStringLiteral("P"));
    // cTImpExp is called here without the facade, so the test opens the request on the database
    // itself and closes it after both queries. The table is read afterwards and must hold its own
    // values.
    tesmarn::Peticion peticion(tesmarn::bd347mod, m_ruta);
    EXPECT_TRUE(tesmarn::cTImpExp().ObtenerDeclarantes(2014, QStringLiteral("E")).isNull());
    const Variant tabla = tesmarn::cTImpExp().ObtenerDeclarantes(2015, QStringLiteral("E"));
    peticion.Cerrar();
    ASSERT_TRUE(tabla.isArray());
    ASSERT_EQ(tabla.ubound(2), 2);
    // The first index is the column (key, NIF, name) and the second the row, counted from 1.
    EXPECT_EQ(tabla.at(0, 1).toString(), QString::number(a));
    EXPECT_EQ(tabla.at(1, 1).toString(), QStringLiteral("A11111111"));
    EXPECT_EQ(tabla.at(2, 2).toString(), QStringLiteral("SEGUNDO"));
}

TEST_F(ExportacionFacade, DeclarantsFileHasOneLinePerDeclarantInSelectionOrder)
{
    const qint32 a = declarante(QStringLiteral("A11111111"), QStringLiteral("ESPAÑA S.L."));
    const qint32 b = declarante(QStringLiteral("B22222222"), QStringLiteral("O´BRIEN"));
    const qint32 c = declarante(QStringLiteral("C33333333"), QStringLiteral("TERCERO"));
    const QString ruta = m_dir.filePath(QStringLiteral("347_Declarantes.txt"));
    automation::Object e = exportacion(2015);
    // The order c, a, b is neither that of the keys nor that of the NIFs, so a file sorted by
    // either would fail.
    ASSERT_TRUE(e.call(QStringLiteral("ExportarDtes"), {ruta, lista({c, a, b})}).toBool());
    const QByteArray bytes = leer(ruta);
    const QList<QByteArray> lineas = bytes.split('\n');
    // Each of the three lines ends with a line feed, so splitting at it gives a fourth, empty
    // piece.
    ASSERT_EQ(lineas.size(), 4);
    EXPECT_TRUE(lineas[3].isEmpty());
    const char* nifs[] = {"C33333333", "A11111111", "B22222222"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // 162 columns and the carriage return that split leaves at the end; in Windows-1252 each
        // character is one byte.
        ASSERT_EQ(lineas[i].size(), 163);
        EXPECT_TRUE(lineas[i].endsWith('\r'));
        const QString linea = text::decodeWindows1252(lineas[i].chopped(1));
        EXPECT_TRUE(layoutcheck::matchesLayout(linea, tesmarn::disenos::FicheroDeclarantes));
        EXPECT_EQ(linea.left(9), QString::fromLatin1(nifs[i]));
    }
    // Ñ must be the single byte D1. The literal is in two parts because the A after it would
    // otherwise be read as another hexadecimal digit of the escape.
    EXPECT_EQ(lineas[1].mid(9, 11), QByteArray("ESPA\xD1" "A S.L."));
    // The acute accent used as an apostrophe is written as the plain one.
    EXPECT_EQ(lineas[2].mid(9, 7), QByteArray("O'BRIEN"));
}

TEST_F(ExportacionFacade, DeclarantsFileResults)
{
    const qint32 bueno = declarante(QStringLiteral("A11111111"), QStringLiteral("BUENO"));
    const qint32 malo = declarante(QStringLiteral("B22222222"), QStringLiteral("NOMBRE → RARO"));
    struct Caso
    {
        const char* name;
        QString fichero;
        Variant claves;
        bool resultado;
        qsizetype bytes; // of the file afterwards; -1 none
        const char* causa; // in the description of a failure
        int errorSistema;  // when the system would not write the file
        qint64 limite = 0; // no file grows past this many bytes, as on a full disk
    };
    // The same declarant 200 times gives 200 x 164 = 32800 bytes, far beyond the limit of 4096
    // used with it.
    Variant muchos = Variant::array(0, 199);
    for (int i = 0; i <= 199; ++i)
        muchos.at(i) = Variant(bueno);
    // Every file starts as an earlier, good export of 164 bytes (none where
    // the folder does not exist); a failed export leaves it whole.
    const Caso casos[] = {
        {"empty list", "vacio.txt", Variant::array(0, -1), true, 0, "", 0},
        {"unknown declarant", "desconocido.txt", lista({bueno, 999}), false, 164, "999", 0},
        {"name outside Windows-1252", "raro.txt", lista({malo}), false, 164, "Nombre", 0},
        {"folder that does not exist", "no/existe.txt", lista({bueno}), false, -1, "", ENOENT},
        // The line is still in the file's buffer as it is closed.
        {"a full disk as the file is closed", "lleno.txt", lista({bueno, bueno}), false, 164, "", EFBIG, 200},
        {"a full disk as the lines are written", "lleno2.txt", muchos, false, 164, "File too large", EFBIG, 4096},
    };
    automation::Object e = exportacion(2015);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        const QString ruta = m_dir.filePath(c.fichero);
        if (QFileInfo(ruta).dir().exists()) {
            // The earlier export succeeds before the case proper, so there is a good file that a
            // failure could damage.
            ASSERT_TRUE(e.call(QStringLiteral("ExportarDtes"), {ruta, lista({bueno})}).toBool());
        }
        // The bytes are kept because the size alone would not show that the old line had been
        // replaced by another of equal length.
        const QByteArray antes = QFileInfo::exists(ruta) ? leer(ruta) : QByteArray();
        {
            // The limit is set only after the earlier export. The inner block ends the life of
            // lleno, so the checks and the next case run without it. In the case with a limit of
            // 200, two lines need 328 bytes.
            std::optional<DiscoLleno> lleno;
            if (c.limite > 0) {
                lleno.emplace(c.limite);
                ASSERT_TRUE(lleno->puesto());
            }
            // A failure is reported by returning false, with its details in properties, and not by
            // raising an error as the ExportarReg calls do.
            EXPECT_EQ(e.call(QStringLiteral("ExportarDtes"), {ruta, c.claves}).toBool(), c.resultado);
        }
        EXPECT_EQ(QFileInfo::exists(ruta) ? QFileInfo(ruta).size() : -1, c.bytes);
        const QString descripcion = e.get(QStringLiteral("DescripcionError")).toString();
        // The description is empty exactly when the call succeeded, so it can be relied on to tell
        // the two results apart.
        EXPECT_EQ(descripcion.isEmpty(), c.resultado);
        EXPECT_TRUE(descripcion.contains(QLatin1String(c.causa))) << descripcion.toStdString();
        // This is the text Qt gives when no cause was recorded; it would mean that the real cause
        // was lost before it was read.
        EXPECT_FALSE(descripcion.contains(QLatin1String("Unknown error"))) << descripcion.toStdString();
        // The code of the system is filled only when the system refused the file; a failure due to
        // the data, such as an unknown key, leaves 0.
        EXPECT_EQ(e.get(QStringLiteral("ErrorSistema")).toLong(), c.errorSistema);
        if (!c.resultado && c.bytes > 0) {
            // The old export must survive byte for byte, even when part of the new one had already
            // been written.
            EXPECT_EQ(leer(ruta), antes);
        }
        // No temporary file is left beside the target.
        EXPECT_EQ(QFileInfo(ruta).dir().entryList(QDir::Files).filter(QFileInfo(ruta).fileName()).size(),
                  c.bytes >= 0 ? 1 : 0);
    }
}

} // namespace

namespace {

// Read in parts of any size, a declaration's parties and leases give the
// lines the whole list gives, in its order, counted once.
TEST_F(ExportacionFacade, PartsOfTheListsGiveTheWholeListsLines)
{
    const qint32 dte = declarante(QStringLiteral("B12345678"), QStringLiteral("EMPRESA"));
    const qint32 dcion = declaracion(dte, 2015);
    for (int i = 0; i < 5; ++i)
        declarado(dcion, QStringLiteral("1111111%1A").arg(i), QStringLiteral("A"), Variant(100 + i));
    for (int i = 0; i < 3; ++i)
        arrendamiento(dcion, QStringLiteral("5555555%1E").arg(i), Variant(300 + i));
    // The party of another declarant follows in the same year; reading past the end of the first
    // list must not bring it in.
    const qint32 otro = declarante(QStringLiteral("C87654321"), QStringLiteral("OTRA"));
    declarado(declaracion(otro, 2015), QStringLiteral("77777777G"), QStringLiteral("A"), Variant(1));

    const Variant claves = lista({dte});
    struct Caso
    {
        const char* entero;
        const char* tramo;
        int lineas;
    };
    const Caso casos[] = {{"ExportarReg2", "ExportarReg2Tramo", 5}, {"ExportarReg3", "ExportarReg3Tramo", 3}};
    for (const Caso& c : casos) {
        automation::Object e = exportacion(2015);
        // Chosen once, the declaration serves the whole list and all the part sizes after it.
        e.call(QStringLiteral("ExportarReg1"), {claves, Variant(0)});
        const Variant entero = e.call(QLatin1String(c.entero), {claves, Variant(0)});
        ASSERT_TRUE(entero.isArray());
        // With 5 lines, a size of 2 gives parts of 2, 2 and 1. 1000 is more than the list holds,
        // and 0 has to behave as 1 so that reading still advances.
        for (qint32 tamano : {1, 2, 3, 1000, 0}) {
            SCOPED_TRACE(std::string(c.tramo) + " by " + std::to_string(tamano));
            // The whole list and the earlier sizes have already been counted, so each size starts
            // again from 0.
            e.put(QStringLiteral("NoTotalDeclArren"), Variant(0));
            QStringList lineas;
            qint32 desde = 0;
            // At most five parts and a closing call without an array are needed; the limit of ten
            // ends the test if the position stops advancing.
            for (int vuelta = 0; vuelta < 10; ++vuelta) {
                // The arguments need a variable of their own, because the call writes the position
                // for the next part back into args[2].
                automation::Arguments args{claves, Variant(0), Variant(desde), Variant(tamano)};
                const Variant tramo = e.call(QLatin1String(c.tramo), args);
                if (!tramo.isArray())
                    break;
                EXPECT_EQ(tramo.lbound(), 0);
                EXPECT_TRUE(tramo.at(0).isEmpty());
                // A part may hold fewer lines than asked for but not more, and at least one is
                // allowed for size 0.
                EXPECT_LE(tramo.ubound(), std::max(tamano, 1));
                for (int i = 1; i <= tramo.ubound(); ++i)
                    lineas << tramo.at(i).toString();
                // The position must grow with each part that has lines, otherwise a caller would
                // read the same part for ever.
                EXPECT_GT(args[2].toLong(), desde);
                desde = args[2].toLong();
            }
            QStringList esperadas;
            for (int i = 1; i <= entero.ubound(); ++i)
                esperadas << entero.at(i).toString();
            // Comparing the joined parts with the whole list shows lines lost, repeated or out of
            // order at the joints.
            EXPECT_EQ(lineas, esperadas);
            EXPECT_EQ(lineas.size(), c.lineas);
            EXPECT_EQ(e.get(QStringLiteral("NoTotalDeclArren")).toLong(), c.lineas);
        }
    }
}

} // namespace
