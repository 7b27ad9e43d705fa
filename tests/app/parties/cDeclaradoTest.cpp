/*
 * Exercises the shared party object against a test database, together with the functions that plan
 * which boxes and commands are open. Storage tests fill the party, save it, and read it back
 * through a load, the list buffer or plain SQL. The party, the declaration mode and the year live
 * in shared instances, so each test sets the key, the declaration and the mode its next call
 * depends on. A key of zero in codope makes a save add a party; any other key makes it write over
 * that party.
 */
#include "DeclaradosFixture.h"
#include "support/PlanTexto.h"

#include "kit/RegistroDesaparecido.h"
#include "kit/TablaCadenas.h"
#include "platform/automation/AutomationError.h"

#include <gtest/gtest.h>

#include <functional>
#include <string_view>
#include <vector>

using namespace ulmora;
using automation::Variant;
using T = cDeclarado::Texto;
using I = cDeclarado::Importe;

namespace {

cDeclarado& D()
{
    return cDeclarado::instancia();
}

// The mode decides what InicializarDeclarado does: in mode 2 it keeps the party's fields, in mode
// 4 it clears them. Tests that need an empty party therefore set 4 first.
void FijarModo(int modo)
{
    cDeclaracion::instancia().ModoDeclaracion = modo;
}

} // namespace

class Declarado : public DeclaradosFixture
{
};

TEST_F(Declarado, HoldsTextsAmountsAndProvinceInStoredForm)
{
    // An empty text is held as one blank, while blanks around a text are kept untrimmed. Province
    // 0 is likewise held as 99, so code reading these back must not expect the value it passed in.
    D().setTexto(T::razon, QString());
    EXPECT_EQ(D().texto(T::razon), QStringLiteral(" "));
    D().setTexto(T::razon, QStringLiteral(" ab "));
    EXPECT_EQ(D().texto(T::razon), QStringLiteral(" ab "));
    D().setProvo(0);
    EXPECT_EQ(D().provo(), 99);
    D().setImporte(I::importe, 12.34);
    EXPECT_EQ(D().centesimas(I::importe), 1234);
    EXPECT_DOUBLE_EQ(D().importe(I::importe), 12.34);
    // 0.29 has no exact binary form and 0.29 * 100 falls just under 29, so this fails if the
    // setter cuts off decimals instead of rounding.
    D().setImporte(I::impmet, 0.29);
    EXPECT_EQ(D().centesimas(I::impmet), 29);
    // Position 7 of the record to be saved carries the annual amount, in hundredths rather than
    // units: 12.34 goes out as 1234.
    EXPECT_EQ(D().RegistroGuardar().at(7).toDouble(), 1234.0);

    FijarModo(2);
    D().InicializarDeclarado();
    EXPECT_EQ(D().provo(), 99) << "editing keeps the party";
    // Clearing gives province 0 and truly empty texts, not the 99 and the single blank that the
    // setters produce. A field never set can thus be told from one set to nothing.
    FijarModo(4);
    D().ejerimp = 2012;
    D().InicializarDeclarado();
    EXPECT_EQ(D().provo(), 0);
    EXPECT_EQ(D().ejerimp, 0);
    EXPECT_EQ(D().texto(T::razon), QString());
    EXPECT_EQ(D().coddeclar, declaracion) << "the party stays in the open declaration";
}

// Follows one party through its whole life: added, loaded, listed, deleted, and then asked for
// again under a key that no longer exists.
TEST_F(Declarado, SavesLoadsListsAndDeletesThroughTheLibrary)
{
    PartidaValida();
    D().setTexto(T::siglaspaisintra, QString());
    D().setImporte(I::impmobT3, -7.5);
    D().ejerimp = 2014;
    D().Modificado = true;
    const qint32 clave = D().GuardarDeclarado();
    EXPECT_GT(clave, 0);
    // The first save returns the new key but leaves codope at zero, so a caller that wants to go
    // on with the stored party must set the key itself, as is done below.
    EXPECT_EQ(D().codope, 0);
    EXPECT_FALSE(D().Modificado);

    // The party is emptied before loading, so the values checked next can only come from the
    // database and not from what was still in memory.
    FijarModo(4);
    D().InicializarDeclarado();
    D().codope = clave;
    D().CargarDeclarado();
    EXPECT_EQ(D().texto(T::nifo).trimmed(), QStringLiteral("11111111H"));
    EXPECT_EQ(D().centesimas(I::importe), 10000);
    EXPECT_EQ(D().centesimas(I::impmobT3), -750);
    EXPECT_EQ(D().ejerimp, 2014);
    EXPECT_EQ(D().provo(), 48);
    EXPECT_EQ(D().coddeclar, declaracion);

    // The list is a two-dimensional array: the first index is the column, with the key in column
    // 0, and the second is the row, counted from 1.
    D().ObtenerDeclarados(declaracion);
    ASSERT_TRUE(D().BufferDeclarados.isArray());
    EXPECT_EQ(D().BufferDeclarados.ubound(2), 1);
    EXPECT_EQ(D().BufferDeclarados.at(0, 1).toLong(), clave);

    // An edit that fails to save leaves the store as it was: only a save writes.
    D().setTexto(T::razon, QStringLiteral("CHANGED"));
    // Deleting needs only the key; the unsaved name above plays no part. A delete that finds its
    // party sets codope back to zero.
    D().codope = clave;
    D().EliminarDeclarado();
    EXPECT_EQ(D().codope, 0);
    D().ObtenerDeclarados(declaracion);
    // A declaration without parties gives a null list, not an array with no rows, so code must
    // test for an array before asking for its bounds.
    EXPECT_TRUE(D().BufferDeclarados.isNull());
    D().codope = clave;
    EXPECT_FALSE(D().CargarDeclarado());
    EXPECT_EQ(D().texto(T::razon), QString()) << "a deleted party loads nothing, and keeps nothing of another";
}

// A party another copy of the program deleted (a second connection, between
// the commands): loading it shows none of the party loaded before under its
// key, deleting it again deletes nothing and says so, saving it stores
// nothing and fails as the library's "no such record", which the program
// tells in its own words.
TEST_F(Declarado, APartyAnotherCopyDeletedShowsNothingAndIsToldGone)
{
    PartidaValida(QStringLiteral("11111111H"), QStringLiteral("ONE"));
    const qint32 uno = Guardar();
    PartidaValida(QStringLiteral("00000000T"), QStringLiteral("TWO"));
    qint32 dos = Guardar();
    struct Caso
    {
        const char* name;
        std::function<void()> orden;
    };
    // The steps capture dos by reference because the party is stored again after each round and
    // may get another key. The deleted case also shows that a delete that finds nothing keeps
    // codope, unlike a successful one.
    const Caso casos[] = {
        {"loaded", [&] { EXPECT_FALSE(D().CargarDeclarado()); }},
        {"deleted", [&] { EXPECT_FALSE(D().EliminarDeclarado()); EXPECT_EQ(D().codope, dos); }},
        {"saved",
         [&] {
             try {
                 D().setTexto(T::razon, QStringLiteral("CHANGED"));
                 D().GuardarDeclarado();
                 ADD_FAILURE() << "a save of a party that is gone must fail";
             } catch (const automation::Error& e) {
                 EXPECT_TRUE(General::EsRegistroInexistente(e)) << e.number();
             }
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        // ONE is loaded first so that the shared party is full of another party's data; a load of
        // the missing key that left fields alone would then show ONE's NIF.
        D().codope = uno;
        ASSERT_TRUE(D().CargarDeclarado());
        // The row is removed by direct SQL, so the party object gets no notice of it and still
        // takes the key for a stored one.
        Base().execute(QStringLiteral("DELETE FROM tOperadores WHERE codope = ?"), {dos});
        D().codope = dos;
        c.orden();
        if (std::string_view(c.name) == "loaded") {
            EXPECT_EQ(D().texto(T::nifo), QString()) << "none of ONE's fields under TWO's key";
        }
        // No row may carry the changed name: the failed save must neither add the party again nor
        // write over ONE.
        EXPECT_EQ(Escalar(QStringLiteral("SELECT COUNT(*) FROM tOperadores WHERE razon = 'CHANGED'")).toLong(), 0);
        EXPECT_FALSE(D().SigueGuardado(dos));
        EXPECT_TRUE(D().SigueGuardado(uno));
        // The party back for the next case.
        PartidaValida(QStringLiteral("00000000T"), QStringLiteral("TWO"));
        // With the key at zero the save adds a party; with the old key still set it would try to
        // update the row just deleted and fail.
        D().codope = 0;
        D().coddeclar = declaracion;
        dos = Guardar();
    }
    const TablaCadenas& t = TablaCadenas::instancia();
    // The offset picks the language: row 786 is read as 786 for one and as 10786 for the other. In
    // both, the message must not show the number 3021.
    for (const int offset : {0, 10000}) {
        OffsetIdioma = offset;
        EXPECT_EQ(General::TextoDesaparecido(General::Desaparecido::Declarado), t.texto(786 + offset));
        EXPECT_FALSE(t.texto(786 + offset).contains(QStringLiteral("3021")));
    }
    // The offset is global and outlives the test, so it goes back to zero or later tests would
    // read the other language's rows.
    OffsetIdioma = 0;
}

// After each change to one party, its row alone read again leaves the list
// as a whole read of it would be, cell for cell: added in key order (into no
// list too), replaced, taken out (down to no list), left alone for a party
// of another declaration or a key no party has; the party held is left as
// it is. A failed read says where and leaves the list.
TEST_F(Declarado, ARowReadAgainLeavesTheListAsAWholeReadWouldBe)
{
    const qint32 primera = declaracion;
    const qint32 otra = NuevaDeclaracion(declarante, 2016);
    std::vector<qint32> claves;
    // The amount is changed without touching the quarters, which validation would refuse in some
    // years; the save itself does not validate, so the party is stored all the same.
    auto guardar = [&](const char* nif, const char* razon, double importe, qint32 en) {
        PartidaValida(QString::fromLatin1(nif), QString::fromUtf8(razon));
        D().codope = 0;
        D().coddeclar = en;
        D().setImporte(I::importe, importe);
        return Guardar();
    };
    auto editar = [&](qint32 clave, const char* razon) {
        D().codope = clave;
        D().CargarDeclarado();
        D().setTexto(T::razon, QString::fromUtf8(razon));
        return D().GuardarDeclarado();
    };
    // The key is returned from the parameter because a successful delete has already set codope to
    // zero.
    auto eliminar = [&](qint32 clave) {
        D().codope = clave;
        D().EliminarDeclarado();
        return clave;
    };
    struct Paso
    {
        const char* name;
        std::function<qint32()> cambio; // the key of the party changed
        int filas;
    };
    // Each step adds its key to claves, edits and deletes included, so an index is a step number
    // and not a party number. The third party of the list is at(4): at(2) belongs to the other
    // declaration and at(3) repeats the first party's key. Inserting a step shifts the later
    // indexes.
    const Paso pasos[] = {
        {"the first party, into no list", [&] { return guardar("11111111H", "O'HARA", 12.5, primera); }, 1},
        {"a second party, after it", [&] { return guardar("22222222J", "ABEL", -5, primera); }, 2},
        {"a party of another declaration", [&] { return guardar("33333333P", "OTRA", 1, otra); }, 2},
        {"the first edited: its row in place", [&] { return editar(claves.at(0), "ZOE"); }, 2},
        {"a third party", [&] { return guardar("12345678Z", "LUIS", 3, primera); }, 3},
        {"the second deleted", [&] { return eliminar(claves.at(1)); }, 2},
        {"a key no party has", [&] { return claves.at(2) + 100; }, 2},
        {"the first deleted", [&] { return eliminar(claves.at(0)); }, 1},
        {"the last deleted: no list", [&] { return eliminar(claves.at(4)); }, 0},
    };
    for (const Paso& paso : pasos) {
        SCOPED_TRACE(paso.name);
        const qint32 clave = paso.cambio();
        claves.push_back(clave);
        // A key and a name that no step uses are put in the shared party, so that a refresh that
        // loads its row through the party's own fields is caught by the last two checks.
        D().codope = 77;
        D().setTexto(T::razon, QStringLiteral("HELD"));
        D().RefrescarFilaDeclarados(primera, clave);
        // The whole list is asked of the library directly and arrives as a separate value, which
        // gives something independent to compare the patched buffer with.
        const Variant entera = Fachada("cDeclarado").call(QStringLiteral("ObtenerDeclarados"), {Variant(primera)});
        EXPECT_EQ(D().BufferDeclarados, entera);
        // A null list counts as zero rows here, since only an array has bounds to ask for.
        EXPECT_EQ(entera.isArray() ? entera.ubound(2) : 0, paso.filas);
        EXPECT_EQ(D().codope, 77);
        EXPECT_EQ(D().texto(T::razon), QStringLiteral("HELD"));
    }

    // The buffer is filled while the database can still be reached; the path is then pointed at a
    // missing file, so the refresh fails with a list in place that could be damaged.
    D().ObtenerDeclarados(otra);
    const Variant antes = D().BufferDeclarados;
    RutaMdbMod = m_bases.path(QStringLiteral("no-such.mdb"));
    try {
        D().RefrescarFilaDeclarados(otra, claves.at(2));
        ADD_FAILURE() << "a missing database must fail";
    } catch (const automation::Error& e) {
        // The error's description begins with the class and method that failed and a line break,
        // ahead of the engine's own text.
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("cDeclarado.RefrescarFilaDeclarados\r\n")))
            << e.description().toStdString();
    }
    EXPECT_EQ(D().BufferDeclarados, antes);
}

// Another copy changes the party between this copy's load and its save.
TEST_F(Declarado, ASaveOverAnotherCopysChangeStoresNothingAndLoadsTheStoredParty)
{
    PartidaValida();
    const qint32 clave = Guardar();
    D().codope = clave;
    D().CargarDeclarado();
    // This copy's edit touches the amount, while the other copy changes the name and the NIF. With
    // no field in common, the checks can tell whose values ended up stored and whose are in
    // memory.
    D().setImporte(I::importe, 250.0);
    D().Modificado = true;
    OtraCopia(QStringLiteral("UPDATE tOperadores SET razon = 'OTRA COPIA', nifo = '00000000T' WHERE codope = %1")
                  .arg(clave));

    // Zero is how the save reports that it stored nothing. It has also replaced the party in
    // memory with the stored one, so the 250.00 typed here is gone and has to be entered again.
    EXPECT_EQ(D().GuardarDeclarado(), 0) << "nothing stored";
    EXPECT_EQ(Escalar(QStringLiteral("SELECT importe FROM tOperadores")).toDouble(), 10000.0);
    EXPECT_EQ(D().codope, clave);
    EXPECT_EQ(D().texto(T::razon).trimmed(), QStringLiteral("OTRA COPIA")) << "the stored party is loaded";
    EXPECT_EQ(D().centesimas(I::importe), 10000);
    EXPECT_FALSE(D().Modificado);

    // Changed again and saved: over the stored party, and a save after a
    // save stores too.
    D().setImporte(I::importe, 250.0);
    EXPECT_EQ(D().GuardarDeclarado(), clave);
    // No load comes between these two saves. The first must therefore renew what the party
    // remembers of the stored row, or the second would take the first one's writing for another
    // copy's change.
    D().setImporte(I::importe, 300.0);
    EXPECT_EQ(D().GuardarDeclarado(), clave);
    // Joined in one text, the row shows the other copy's name and NIF kept beside this copy's last
    // amount, 300.00 stored as 30000.
    EXPECT_EQ(Escalar(QStringLiteral("SELECT razon || nifo || importe FROM tOperadores")).toString(),
              QStringLiteral("OTRA COPIA00000000T30000"));
}

// The search for a coinciding party leaves out the row whose key is in codope; otherwise every
// stored party would coincide with itself.
TEST_F(Declarado, FindsTheSamePartyTwiceOnlyAmongOtherParties)
{
    PartidaValida();
    const qint32 clave = Guardar();
    PartidaValida();
    EXPECT_TRUE(D().DeclaradosCoincidentes()) << "a new party with the same values";
    D().codope = clave;
    EXPECT_FALSE(D().DeclaradosCoincidentes()) << "the party itself";
    D().codope = 0;
    D().setTexto(T::claveopo, QStringLiteral("B"));
    EXPECT_FALSE(D().DeclaradosCoincidentes());
    // The operation key goes back to its matching value first, so the next check fails to match on
    // opeseg alone.
    D().setTexto(T::claveopo, QStringLiteral("A"));
    D().setTexto(T::opeseg, QStringLiteral("X"));
    EXPECT_FALSE(D().DeclaradosCoincidentes());
}

// Each expected fault is a pair of group and code, and the whole list is compared, so a missing
// fault, an extra one or a different order fails the row.
TEST_F(Declarado, ValidationListsEveryFaultWithItsGroupAndCode)
{
    struct Caso
    {
        const char* name;
        int ejercicio;
        std::function<void()> preparar;
        std::vector<std::pair<int, int>> faltas;
    };
    // This has to run after PartidaValida, which fills in the NIF and the province it takes away.
    // Setting province 0 stores 99, the value that stands for no province.
    auto noResidente = [] {
        D().NoRes = QStringLiteral("X");
        D().setTexto(T::nifo, QString());
        D().setProvo(0);
    };
    // Rows come in neighbouring pairs that fix where a rule starts. A negative amount is a fault
    // in 2013 but not in 2014; cash without its year is a fault in 2012 but not in 2010; the cash
    // year may be 1900 but not 1899, nor later than the declaration's. For the sums, a property
    // amount of 300 with empty quarters gives {6, 54}, while the same 300 with 300 in the fourth
    // quarter gives nothing.
    const std::vector<Caso> casos = {
        {"new party saved at once", 2015, [] {}, {{3, 0}, {4, 1}, {2, 11}, {5, 12}, {6, 70}}},
        {"valid resident", 2015, [this] { PartidaValida(); }, {}},
        {"NIF with control characters", 2015, [this] { PartidaValida(QStringLiteral("1111\t111H")); }, {{3, 0}}},
        {"NIF blank", 2015, [this] { PartidaValida(QStringLiteral(" ")); }, {{3, 0}}},
        {"name with quotes and percent", 2015, [this] { PartidaValida(QStringLiteral("11111111H"), QStringLiteral("O'HARA \"X\" 50%")); }, {}},
        {"name of one blank", 2015, [this] { PartidaValida(); D().setTexto(T::razon, QString()); }, {}},
        {"key left blank by an unknown code", 2015, [this] { PartidaValida(); D().setTexto(T::claveopo, QString()); }, {{5, 12}}},
        {"non-resident without country", 2015, [&] { PartidaValida(); noResidente(); }, {{1, 11}}},
        {"country 0 counts as none", 2015, [&] { PartidaValida(); noResidente(); D().setTexto(T::paiso, QStringLiteral("0")); }, {{1, 11}}},
        {"country 000 counts as none", 2015, [&] { PartidaValida(); noResidente(); D().setTexto(T::paiso, QStringLiteral("000")); }, {{1, 11}}},
        {"non-resident with country", 2015, [&] { PartidaValida(); noResidente(); D().setTexto(T::paiso, QStringLiteral("FR")); }, {}},
        {"resident with province 99 and a country", 2015, [this] { PartidaValida(); D().setProvo(99); D().setTexto(T::paiso, QStringLiteral("FR")); }, {{2, 11}}},
        {"resident with no province nor country", 2015, [this] { PartidaValida(); D().setProvo(99); }, {{1, 11}}},
        // The file's import refuses an EU VAT number without its EU country.
        {"EU VAT number without its EU country", 2015, [&] { PartidaValida(); noResidente(); D().setTexto(T::paiso, QStringLiteral("FR")); D().setTexto(T::nifpaisintra, QStringLiteral("10000053")); }, {{5, 58}}},
        {"EU VAT number longer than its country's", 2015, [&] { PartidaValida(); noResidente(); D().setTexto(T::paiso, QStringLiteral("FR")); D().setTexto(T::siglaspaisintra, QStringLiteral("DK")); D().setTexto(T::nifpaisintra, QStringLiteral("123456789")); }, {{5, 58}}},
        {"2013 negative amount", 2013, [this] { PartidaValida(); D().setImporte(I::importe, -5.0); D().setImporte(I::impopeT1, -5.0); }, {{6, 61}}},
        {"2013 zero amount", 2013, [this] { PartidaValida(); D().setImporte(I::importe, 0); D().setImporte(I::impopeT1, 0); D().setTexto(T::claveopo, QStringLiteral("B")); D().setImporte(I::impmet, 10); D().ejerimp = 2012; }, {{6, 60}}},
        {"2014 zero amount with cash", 2014, [this] { PartidaValida(); D().setImporte(I::importe, 0); D().setImporte(I::impopeT1, 0); D().setImporte(I::impmet, 100); D().ejerimp = 2014; }, {}},
        {"2014 negative amount", 2014, [this] { PartidaValida(); D().setImporte(I::importe, -5.0); D().setImporte(I::impopeT1, -5.0); }, {}},
        {"2013 zero amount and a cash year alone", 2013, [this] { PartidaValida(); D().setImporte(I::importe, 0); D().setImporte(I::impopeT1, 0); D().ejerimp = 2010; }, {{6, 60}, {7, 52}}},
        {"2012 cash without year", 2012, [this] { PartidaValida(); D().setImporte(I::impmet, 50); }, {{7, 52}}},
        {"2010 cash without year", 2010, [this] { PartidaValida(); D().setImporte(I::impmet, 50); }, {}},
        {"2012 cash year of the declaration", 2012, [this] { PartidaValida(); D().setImporte(I::impmet, 50); D().ejerimp = 2012; }, {}},
        {"2012 cash year after the declaration", 2012, [this] { PartidaValida(); D().setImporte(I::impmet, 50); D().ejerimp = 2013; }, {{7, 51}}},
        {"2012 cash year 1899", 2012, [this] { PartidaValida(); D().setImporte(I::impmet, 50); D().ejerimp = 1899; }, {{7, 51}}},
        // The file's import refuses an annual amount that is not the sum of
        // its quarters wherever the rules make it that sum.
        {"2016 annual amount left after the cash flag was unticked", 2016, [this] { PartidaValida(); D().setImporte(I::impopeT1, 0); }, {{6, 53}}},
        {"2016 annual amount differs from its quarters", 2016, [this] { PartidaValida(); D().setImporte(I::impopeT2, 1); }, {{6, 53}}},
        {"2013 annual amount differs from its quarters", 2013, [this] { PartidaValida(); D().setImporte(I::impopeT1, 0); }, {{6, 53}}},
        {"2016 property amount without its quarters", 2016, [this] { PartidaValida(); D().setTexto(T::claveopo, QStringLiteral("B")); D().setImporte(I::impinm, 300); }, {{6, 54}}},
        {"2016 property amount equal to its quarters", 2016, [this] { PartidaValida(); D().setTexto(T::claveopo, QStringLiteral("B")); D().setImporte(I::impinm, 300); D().setImporte(I::impmobT4, 300); }, {}},
        {"2016 cash-basis party: annual amount alone", 2016, [this] { PartidaValida(); D().setImporte(I::impopeT1, 0); D().setTexto(T::opeivacaja, QStringLiteral("X")); }, {}},
        {"2016 declarant H: annual amount alone", 2016, [this] { PartidaValida(); D().setImporte(I::impopeT1, 0); cDeclarante::instancia().NIF = QStringLiteral("H12345678"); }, {}},
        {"2010 annual amount alone", 2010, [this] { PartidaValida(); D().setImporte(I::impopeT1, 0); }, {}},
        // A non-resident's record needs the country even beside an EU country.
        {"non-resident with an EU country but no country", 2015, [&] { PartidaValida(); noResidente(); D().setTexto(T::siglaspaisintra, QStringLiteral("LU")); D().setTexto(T::nifpaisintra, QStringLiteral("10000053")); }, {{1, 27}}},
        {"non-resident whose province was never set", 2015, [] { D().NoRes = QStringLiteral("X"); D().setTexto(T::razon, QStringLiteral("PARTY")); D().setTexto(T::claveopo, QStringLiteral("A")); D().setImporte(I::importe, 100.0); D().setImporte(I::impopeT1, 100.0); }, {{1, 11}}},
        {"2012 cash year 1900", 2012, [this] { PartidaValida(); D().setImporte(I::impmet, 50); D().ejerimp = 1900; }, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        // The declarant is shared and one row gives it a NIF beginning with H, which lifts the
        // check on the quarters; without this reset the rows after it would run under that
        // exemption.
        cDeclarante::instancia().NIF = QStringLiteral("12345678Z");
        FijarModo(4);
        // Mode 4 makes the call clear the party, so nothing of the previous row remains. The mode
        // is then set to 0 before the row prepares and validates its own party.
        D().InicializarDeclarado();
        FijarModo(0);
        cListaDeclaraciones::instancia().Ejercicio = c.ejercicio;
        c.preparar();
        EXPECT_EQ(Faltas(D().ErroresValidacion()), c.faltas);
    }
}

// A party equal to a stored one is the fault used here: the same values pass while nothing is
// stored and are refused with {7, 14} once a first copy has been saved.
TEST_F(Declarado, ValidationShowsTheErrorListOnlyWhenThereAreFaults)
{
    PartidaValida();
    EXPECT_TRUE(D().ValidarDeclarado());
    EXPECT_TRUE(modales->ventanas.isEmpty());
    Guardar();
    PartidaValida();
    EXPECT_FALSE(D().ValidarDeclarado());
    // One refusal shows one list, and that list holds the single fault checked next.
    ASSERT_EQ(errores.size(), 1u);
    EXPECT_EQ(Faltas(errores[0]), (std::vector<std::pair<int, int>>{{7, 14}}));
}

TEST(PlanImportes, YearKeyCashFlagAndHDeclarantOpenAndClearTheAmountBoxes)
{
    // Boxes in the order ImpMet, EjerImp, Importe, ImpInm, ImpDev, four
    // operations quarters, four property quarters: a open, u closed, c closed
    // and cleared.
    struct Caso
    {
        const char* name;
        int ejercicio;
        const char* clave;
        const char* caja;
        bool h;
        const char* cajas;
        bool signoImporte;
        int signoInm; // -1 unchanged
        bool sumar;
    };
    // The three pieces of each pattern are adjacent literals that the language joins into one text
    // of thirteen characters, split only for reading. In "2010 B", acaau means that cash, annual
    // and property amounts are open, the cash year is closed and cleared, and the last of the five
    // is closed with its value kept.
    const Caso casos[] = {
        {"2010 B", 2010, "B", " ", false, "acaau" "cccc" "cccc", false, 0, false},
        {"2012 A", 2012, "A", " ", false, "ccucu" "aaaa" "cccc", true, 1, false},
        {"2012 B", 2012, "B", " ", false, "aauuu" "aaaa" "aaaa", true, 1, false},
        {"2015 B cash", 2015, "B", "X", false, "aaaaa" "cccc" "cccc", true, 1, false},
        {"2015 B cash H", 2015, "B", "X", true, "aaaaa" "cccc" "cccc", true, 1, false},
        {"2015 A H", 2015, "A", " ", true, "ccacc" "cccc" "cccc", true, 1, false},
        {"2015 B H", 2015, "B", " ", true, "aaaac" "cccc" "cccc", true, 1, false},
        {"2015 A other", 2015, "A", " ", false, "ccucc" "aaaa" "cccc", true, 1, true},
        {"2015 B other", 2015, "B", " ", false, "aauuc" "aaaa" "aaaa", true, 1, true},
        {"2013 A H has no effect", 2013, "A", " ", true, "ccucu" "aaaa" "cccc", true, 1, false},
        {"2007 B", 2007, "B", " ", false, "ccacu" "cccc" "cccc", false, -1, false},
        {"2009 C", 2009, "C", " ", false, "acacu" "cccc" "cccc", false, 0, false},
        {"2011 F", 2011, "F", " ", false, "aaucu" "aaaa" "cccc", true, 1, false},
        {"2011 G", 2011, "G", " ", false, "ccucu" "aaaa" "cccc", true, 1, false},
        {"empty key", 2015, "", " ", false, "ccucu" "cccc" "cccc", true, -1, false},
        {"blank key", 2015, " ", "X", false, "ccucu" "cccc" "cccc", true, -1, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        const PlanImportes plan = CalcularPlanImportes(c.ejercicio, QString::fromLatin1(c.clave),
                                                       QString::fromLatin1(c.caja), c.h);
        std::string cajas;
        // An open box is written as a whatever its clearing flag says, so the patterns tell
        // cleared from kept for closed boxes only.
        for (int i = 0; i < NumCajasImporte; ++i)
            cajas += plan.disponible[std::size_t(i)] ? 'a' : plan.limpiar[std::size_t(i)] ? 'c' : 'u';
        EXPECT_EQ(cajas, c.cajas);
        EXPECT_EQ(plan.signoImporte, c.signoImporte);
        // The sign setting for the property amount is optional; no value means that the plan
        // leaves the box as it was, written here as -1.
        EXPECT_EQ(plan.signoImpInm.has_value() ? int(*plan.signoImpInm) : -1, c.signoInm);
        EXPECT_EQ(plan.sumarTrimestres, c.sumar);
    }
}

// Applies plans one after another to the same party, so each step starts from the amounts the step
// before it left.
TEST_F(Declarado, ClearedAmountsAndQuarterSums)
{
    PartidaValida();
    // The valid party has its amount in the first quarter only. Replacing that and filling the
    // second gives 1010 + 2020 = 3030 hundredths, and the annual 100.00 is overwritten.
    D().setImporte(I::impopeT1, 10.10);
    D().setImporte(I::impopeT2, 20.20);
    D().SumarTrimestres();
    EXPECT_EQ(D().centesimas(I::importe), 3030);

    // Ticking the cash flag clears the quarters; unticking it keeps the
    // annual amount typed meanwhile until a quarter holds something.
    AplicarPlanImportes(D(), CalcularPlanImportes(2015, QStringLiteral("A"), QStringLiteral("X"), false));
    EXPECT_EQ(D().centesimas(I::impopeT1), 0);
    D().setImporte(I::importe, 500);
    // This plan asks for the annual amount to be the sum of the quarters, but all four are zero,
    // so the typed 500.00 stays. Once the fourth quarter holds 7.00, applying the same plan
    // replaces the 500.00 with 7.00.
    AplicarPlanImportes(D(), CalcularPlanImportes(2015, QStringLiteral("A"), QStringLiteral(" "), false));
    EXPECT_EQ(D().centesimas(I::importe), 50000);
    D().setImporte(I::impopeT4, 7);
    AplicarPlanImportes(D(), CalcularPlanImportes(2015, QStringLiteral("A"), QStringLiteral(" "), false));
    EXPECT_EQ(D().centesimas(I::importe), 700);

    // An empty key clears all but the annual and cash-criterion amounts.
    D().setImporte(I::impanudevopecaj, 3);
    D().setImporte(I::impmet, 4);
    D().ejerimp = 2014;
    // Here the cash amount and its year are emptied together, so no year is left without the
    // amount it belongs to.
    AplicarPlanImportes(D(), CalcularPlanImportes(2015, QString(), QStringLiteral(" "), false));
    EXPECT_EQ(D().centesimas(I::importe), 700);
    EXPECT_EQ(D().centesimas(I::impanudevopecaj), 300);
    EXPECT_EQ(D().centesimas(I::impmet), 0);
    EXPECT_EQ(D().ejerimp, 0);
}

// Zero means that no length is known for the code: it is returned for ES, for an empty code and
// for sk in small letters, since the comparison minds upper and lower case.
TEST(LongitudNifIntra, FollowsTheEuCountry)
{
    const std::pair<const char*, int> casos[] = {
        {"GB", 12}, {"SK", 10}, {"FR", 11}, {"DE", 9}, {"DK", 8}, {"ES", 0}, {"", 0}, {"sk", 0},
    };
    for (const auto& [siglas, longitud] : casos) {
        SCOPED_TRACE(siglas);
        EXPECT_EQ(LongitudNifIntra(QString::fromLatin1(siglas)), longitud);
    }
}

// Switching residence empties the fields that belong to the other state, so data typed before the
// switch cannot be saved with boxes the user no longer has open.
TEST_F(Declarado, ResidenceSwitchLeavesNoHiddenData)
{
    PartidaValida();
    D().AplicarResidencia(true);
    EXPECT_EQ(D().NoRes, QStringLiteral("X"));
    EXPECT_EQ(D().provo(), 99);
    // The cleared fields hold one blank, the form an empty text takes through the setter, while
    // NoRes is a plain member and goes back to a truly empty string.
    EXPECT_EQ(D().texto(T::nifo), QStringLiteral(" "));
    D().setTexto(T::siglaspaisintra, QStringLiteral("FR"));
    D().setTexto(T::nifpaisintra, QStringLiteral("12345678901"));
    D().setTexto(T::paiso, QStringLiteral("FR"));
    D().AplicarResidencia(false);
    EXPECT_EQ(D().NoRes, QString());
    EXPECT_EQ(D().texto(T::siglaspaisintra), QStringLiteral(" "));
    EXPECT_EQ(D().texto(T::nifpaisintra), QStringLiteral(" "));
    EXPECT_EQ(D().texto(T::paiso), QStringLiteral(" "));
}

TEST(PlanResidencia, TheNoResidenteTickOpensEitherTheCountryOrTheNifAndProvince)
{
    // The plan is written out in the order of this list, so a change of order here needs the same
    // change in every expected text.
    const std::vector<const char*> controles = {"picPais", "txtPais", "picPaisSiglas", "txtPaisSiglas",
                                                "txtNombrePais", "txtNifIntra", "picProvincia", "txtCodProv",
                                                "txtNomPro", "chkArrendamiento", "txtNif"};
    struct Caso
    {
        const char* name;
        bool noResidente;
        bool intracomunitarios;
        const char* plan;
    };
    // Three dashes stand for a control the plan does not mention. The year without EU boxes
    // matters only for a non-resident: for a resident the plan is the same in both years and
    // closes them anyway.
    const Caso casos[] = {
        {"resident", false, true,
         "picPais=C.. txtPais=CG. picPaisSiglas=C.. txtPaisSiglas=.Gx txtNombrePais=CGx txtNifIntra=CGx "
         "picProvincia=A.. txtCodProv=AW. txtNomPro=.W. chkArrendamiento=AW. txtNif=AW."},
        {"resident, year without EU boxes", false, false,
         "picPais=C.. txtPais=CG. picPaisSiglas=C.. txtPaisSiglas=.Gx txtNombrePais=CGx txtNifIntra=CGx "
         "picProvincia=A.. txtCodProv=AW. txtNomPro=.W. chkArrendamiento=AW. txtNif=AW."},
        {"non-resident", true, true,
         "picPais=A.. txtPais=AW. picPaisSiglas=A.. txtPaisSiglas=.W. txtNombrePais=.W. txtNifIntra=AW. "
         "picProvincia=C.. txtCodProv=CGx txtNomPro=.Gx chkArrendamiento=C.. txtNif=CGx"},
        {"non-resident, year without EU boxes: they stay as they are", true, false,
         "picPais=A.. txtPais=AW. picPaisSiglas=--- txtPaisSiglas=--- txtNombrePais=--- txtNifIntra=--- "
         "picProvincia=C.. txtCodProv=CGx txtNomPro=.Gx chkArrendamiento=C.. txtNif=CGx"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlanComoTexto(cDeclarado::PlanResidencia(c.noResidente, c.intracomunitarios), controles), c.plan);
    }
}

// Uses the same written form as the residence plan. The three operation flags drop out of the plan
// in years without them, while the two text boxes are treated alike in both.
TEST(PlanEdicion, TheOperationKindFlagsOpenOnlyInTheYearsThatHaveThem)
{
    const std::vector<const char*> controles = {"chkOpeCaja", "chkOpeInvSP", "chkOpeReg", "txtNomPro", "txtClaveDes"};
    struct Caso
    {
        const char* name;
        bool intracomunitarios;
        const char* plan;
    };
    const Caso casos[] = {
        {"year with them", true, "chkOpeCaja=A.. chkOpeInvSP=A.. chkOpeReg=A.. txtNomPro=.G. txtClaveDes=.G."},
        {"year without them", false, "chkOpeCaja=--- chkOpeInvSP=--- chkOpeReg=--- txtNomPro=.G. txtClaveDes=.G."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlanComoTexto(cDeclarado::PlanEdicion(c.intracomunitarios), controles), c.plan);
    }
}

TEST_F(Declarado, CommandsFollowTheListAndWhetherAnythingChanged)
{
    // One row with no values set is enough, because these cases vary only whether a list is there,
    // not what it holds.
    Variant filas = Variant::array(0, 4, 1, 1);
    struct Caso
    {
        const char* name;
        bool hayFilas;
        bool modificado;
        bool arrendamientoModificado;
        const char* comandos; // crear editar eliminar cancelar arrendamiento cerrar guardar
    };
    // Read by position, 1001110 leaves create, cancel, lease and close enabled, and edit, delete
    // and save disabled. With no parties listed, a change to either the party or the lease enables
    // save; with parties listed, the dot says that the plan leaves save as it is.
    const Caso casos[] = {
        {"empty list, nothing changed", false, false, false, "1001110"},
        {"empty list, party changed", false, true, false, "1001111"},
        {"empty list, lease changed", false, false, true, "1001111"},
        {"parties listed: saving left alone", true, false, false, "111111."},
        {"parties listed, changed", true, true, true, "111111."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        D().BufferDeclarados = c.hayFilas ? filas : Variant::null();
        D().Modificado = c.modificado;
        EXPECT_EQ(ComandosComoTexto(D().PlanDeComandos(c.arrendamientoModificado)), c.comandos);
    }
    // The list and the changed flag belong to the shared party, so they are put back before
    // another test can find a row that no database holds.
    D().BufferDeclarados = Variant::null();
    D().Modificado = false;
}

// Checks each field twice: by reading its column directly, then by loading the party again. Saving
// and loading with the same two fields swapped would pass a round trip alone.
TEST_F(Declarado, EveryFieldIsStoredInTheColumnOfItsNameAndLoadsBack)
{
    // The column names are written out here apart from the members, and one pair differs: the
    // member regposadu is stored in the column operegposadu.
    const std::pair<const char*, T> textos[] = {
        {"paiso", T::paiso},
        {"nifo", T::nifo},
        {"razon", T::razon},
        {"claveopo", T::claveopo},
        {"claverep", T::claverep},
        {"opeseg", T::opeseg},
        {"opearr", T::opearr},
        {"siglaspaisintra", T::siglaspaisintra},
        {"nifpaisintra", T::nifpaisintra},
        {"opeivacaja", T::opeivacaja},
        {"opeinvsujpas", T::opeinvsujpas},
        {"operegposadu", T::regposadu},
    };
    const std::pair<const char*, I> importes[] = {
        {"importe", I::importe},   {"impmet", I::impmet},     {"impinm", I::impinm},
        {"impopeT1", I::impopeT1}, {"impopeT2", I::impopeT2}, {"impopeT3", I::impopeT3},
        {"impopeT4", I::impopeT4}, {"impmobT1", I::impmobT1}, {"impmobT2", I::impmobT2},
        {"impmobT3", I::impmobT3}, {"impmobT4", I::impmobT4}, {"impanudevopecaj", I::impanudevopecaj},
    };
    // A value of its own in every field, so a field in a neighbour's column shows.
    int n = 0;
    // One counter runs through all the fields. The twelve texts become T1 to T12, the amounts
    // 13.25 to 24.25, the province 25 and the cash year 2026. The .25 is exact in binary and shows
    // that the decimals are kept.
    for (const auto& [columna, campo] : textos)
        D().setTexto(campo, QStringLiteral("T%1").arg(++n));
    for (const auto& [columna, campo] : importes)
        D().setImporte(campo, ++n + 0.25);
    D().setProvo(++n);
    D().ejerimp = 2000 + ++n;
    const qint32 clave = Guardar();

    // A column name cannot be a bound parameter in SQL, so it is put into the statement's text; it
    // comes from the fixed names in this test. The key is bound as usual.
    auto columna = [&](const char* nombre) {
        return Escalar(QStringLiteral("SELECT %1 FROM tOperadores WHERE codope = ?").arg(QLatin1String(nombre)),
                       {Variant(clave)});
    };
    for (const auto& [nombre, campo] : textos) {
        SCOPED_TRACE(nombre);
        EXPECT_EQ(columna(nombre).toString(), D().texto(campo));
    }
    for (const auto& [nombre, campo] : importes) {
        SCOPED_TRACE(nombre);
        // Amount columns hold hundredths, so the first amount, 13.25, is read back from its column
        // as 1325.
        EXPECT_EQ(columna(nombre).toDouble(), double(D().centesimas(campo)));
    }
    EXPECT_EQ(columna("provo").toLong(), D().provo());
    EXPECT_EQ(columna("ejerimpmet").toLong(), D().ejerimp);
    EXPECT_EQ(columna("coddeclar").toLong(), declaracion);

    // The expected values are copied out before the party is cleared, because the shared object
    // holds one party at a time and the load below overwrites it.
    const auto textosGuardados = [&] {
        std::vector<QString> v;
        for (const auto& [nombre, campo] : textos)
            v.push_back(D().texto(campo));
        return v;
    }();
    const auto importesGuardados = [&] {
        std::vector<std::int64_t> v;
        for (const auto& [nombre, campo] : importes)
            v.push_back(D().centesimas(campo));
        return v;
    }();
    const std::int32_t provo = D().provo();
    const std::int32_t ejerimp = D().ejerimp;
    // Clearing in mode 4 makes sure that a field the load forgets shows up empty instead of still
    // holding the right value.
    FijarModo(4);
    D().InicializarDeclarado();
    D().codope = clave;
    D().CargarDeclarado();
    for (std::size_t i = 0; i < std::size(textos); ++i)
        EXPECT_EQ(D().texto(textos[i].second), textosGuardados[i]) << textos[i].first;
    for (std::size_t i = 0; i < std::size(importes); ++i)
        EXPECT_EQ(D().centesimas(importes[i].second), importesGuardados[i]) << importes[i].first;
    EXPECT_EQ(D().provo(), provo);
    EXPECT_EQ(D().ejerimp, ejerimp);
    EXPECT_EQ(D().coddeclar, declaracion);
}
