/*
 * Calls the members of the automation object Tesmarn.cDatosGenerales by name and checks what comes
 * back: descriptions by code and language, result tables, the two settings kept in tGeneral,
 * service addresses and NIF checks. Tests that need data put the path of a temporary database on
 * the object before the first call. Where a test changes tGeneral from outside the object, it
 * drops the cached database handles before the object reads. Failures arrive as automation::Error
 * and are told apart by their number.
 */
#include "platform/automation/CreateObject.h"
#include "platform/dao/Database.h"
#include "support/TempDatabases.h"

#include <gtest/gtest.h>

using automation::Variant;

namespace {

// The object gets paths, not open databases. Callers declare their TempDatabases before the
// object, so it is destroyed after it.
automation::Object datosGenerales(const TempDatabases& tablas)
{
    automation::Object o = automation::CreateObject(QStringLiteral("Tesmarn.cDatosGenerales"));
    o.put(QStringLiteral("mdbmod"), tablas.mod());
    o.put(QStringLiteral("mdblec"), tablas.lec());
    return o;
}

// A full 32 bits, which lets the country test pass 70000.
Variant I(int v)
{
    return Variant(std::int32_t(v));
}

} // namespace

TEST(DatosGenerales, DescriptionsByCodeAndLanguage)
{
    TempDatabases tablas;
    automation::Object o = datosGenerales(tablas);
    struct Case
    {
        const char* name;
        const char* member;
        automation::Arguments args;
        QString expected;
    };
    // Language 0 gives the Spanish name, and both 1 and 10000 the Basque one, so province 28 reads
    // MADRIL for either. A code without a row answers an empty text and raises no error.
    const Case cases[] = {
        {"province in Spanish", "ObtenerNombreProvincia", {"20", I(0)}, QStringLiteral("GIPUZKOA")},
        {"province in Basque", "ObtenerNombreProvincia", {"28", I(10000)}, QStringLiteral("MADRIL")},
        {"language 1 is Basque too", "ObtenerNombreProvincia", {"28", I(1)}, QStringLiteral("MADRIL")},
        {"unknown province", "ObtenerNombreProvincia", {"99", I(0)}, QString()},
        {"street type, lower-case code", "ObtenerDescriVia", {"cl", I(0)}, QStringLiteral("CALLE")},
        {"key, any currency", "ObtenerDesClave", {"A", "P", I(0)}, QStringLiteral("ADQUISICIONES DE BIENES Y SERVICIOS")},
        {"country by number", "ObtenerDesPais", {I(4), I(0)}, QStringLiteral("ALEMANIA")},
        {"EU prefix", "ObtenerNombrePaisIntra", {"FR", I(0)}, QStringLiteral("FRANCIA")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, because a call can write back into the arguments it receives and the cases are
        // const.
        automation::Arguments args = c.args;
        EXPECT_EQ(o.call(QString::fromLatin1(c.member), args).toString(), c.expected);
    }
}

TEST(DatosGenerales, CountryCodeOutsideSixteenBitsOverflowsBeforeReading)
{
    TempDatabases tablas;
    automation::Object o = datosGenerales(tablas);
    try {
        // The code is narrowed to 16 bits, whose highest value is 32767. Error 6, overflow, has to
        // come up here: wrapped around, 70000 would become 4464 and stand for some other country.
        o.call(QStringLiteral("ObtenerDesPais"), {I(70000), I(0)});
        // Reached when the call returns normally; without this line a missing error would let the
        // test pass.
        ADD_FAILURE();
    } catch (const automation::Error& e) {
        EXPECT_EQ(e.number(), 6);
    }
}

TEST(DatosGenerales, ListsComeAsResultTables)
{
    TempDatabases tablas;
    automation::Object o = datosGenerales(tablas);
    const Variant keys = o.call(QStringLiteral("ObtenerDescripciones"), {I(0)});
    ASSERT_TRUE(keys.isArray());
    EXPECT_EQ(keys.ubound(1), 2); // two columns and the empty one
    EXPECT_EQ(keys.ubound(2), 7); // A to G
    // The table has the layout CargarBuffer gives: row 0 and the last column stay empty, so the
    // first key is in row 1.
    EXPECT_TRUE(keys.at(0, 0).isEmpty());
    EXPECT_TRUE(keys.at(2, 1).isEmpty());
    EXPECT_EQ(keys.at(0, 1).toString(), QStringLiteral("A"));

    // A query that finds nothing answers null, not an array without rows, so a caller has to test
    // the result before asking for its bounds.
    const Variant none = o.call(QStringLiteral("CargarResultado"),
                                {"SELECT PRO_ID FROM TPROVINCIAS WHERE PRO_ID = '00'"});
    EXPECT_TRUE(none.isNull());
    try {
        // The SQL text comes from the caller, and a statement that is not a query is refused with
        // error 5, invalid procedure call.
        o.call(QStringLiteral("CargarResultado"), {"DELETE FROM TPROVINCIAS"});
        ADD_FAILURE();
    } catch (const automation::Error& e) {
        EXPECT_EQ(e.number(), 5);
    }
}

TEST(DatosGenerales, SettingsLiveInTheWorkingDatabase)
{
    TempDatabases tablas;
    automation::Object o = datosGenerales(tablas);
    // The settings row of a fresh database holds "C", Spanish, and -1, the update check not chosen
    // yet.
    EXPECT_EQ(o.call(QStringLiteral("ObtenerIdioma")).toString(), QStringLiteral("C"));
    EXPECT_EQ(o.call(QStringLiteral("ObtenerActOnline")).toLong(), -1);
    o.call(QStringLiteral("CambiarIdioma"), {"E"});
    // This member returns nothing, which shows as an empty Variant.
    EXPECT_TRUE(o.call(QStringLiteral("GuardarActOnline"), {Variant(std::int16_t(1))}).isEmpty());
    EXPECT_EQ(o.call(QStringLiteral("ObtenerIdioma")).toString(), QStringLiteral("E"));
    EXPECT_EQ(o.call(QStringLiteral("ObtenerActOnline")).toLong(), 1);
    EXPECT_EQ(o.call(QStringLiteral("NumeroDeclarantes")).toLong(), 0);
}

TEST(DatosGenerales, SettingsAreKeptInAFileThatLostItsSettingsRow)
{
    TempDatabases tablas;
    dao::Database::open(tablas.mod()).execute(QStringLiteral("DELETE FROM tGeneral"));
    dao::closeCachedHandles();
    automation::Object o = datosGenerales(tablas);
    EXPECT_EQ(o.call(QStringLiteral("ObtenerIdioma")).toString(), QStringLiteral("C"));
    // With no row the update check reads 0, not the -1 of a fresh database. The language change
    // below makes the row, and from then on the answer is -1.
    EXPECT_EQ(o.call(QStringLiteral("ObtenerActOnline")).toLong(), 0);
    o.call(QStringLiteral("CambiarIdioma"), {"E"});
    EXPECT_EQ(o.call(QStringLiteral("ObtenerIdioma")).toString(), QStringLiteral("E"));
    // The row made for it holds the fresh database's other setting.
    EXPECT_EQ(o.call(QStringLiteral("ObtenerActOnline")).toLong(), -1);
    // This second write has to find the row made by the first; the count at the end would be 2 if
    // it inserted another.
    o.call(QStringLiteral("GuardarActOnline"), {Variant(std::int16_t(0))});
    EXPECT_EQ(o.call(QStringLiteral("ObtenerActOnline")).toLong(), 0);
    EXPECT_EQ(o.call(QStringLiteral("ObtenerIdioma")).toString(), QStringLiteral("E"));
    EXPECT_EQ(dao::Database::open(tablas.mod()).scalar(QStringLiteral("SELECT count(*) FROM tGeneral")).toLong(), 1);
}

// A setting another program left empty or as text is read as a file
// without the row starts: Spanish, the update check not chosen yet; what
// can be read is read as before.
TEST(DatosGenerales, ASettingThatCannotBeReadIsTheMissingRowsDefault)
{
    struct Caso
    {
        const char* name;
        // Pasted into the UPDATE as it stands, so a text needs its own quotes and NULL stays a
        // real NULL.
        const char* idioma; // SQL
        const char* actOnline;
        const char* idiomaLeido;
        int actOnlineLeido;
    };
    // The two settings are read independently: 'si' gives -1 for the update check while the
    // language stays E. Blanks around a value are ignored, so ' 1 ' reads as 1, but 70000 does not
    // fit in 16 bits and falls back to -1.
    const Caso casos[] = {
        {"both NULL", "NULL", "NULL", "C", -1},
        {"update check as text", "'E'", "'si'", "E", -1},
        {"update check blank", "'E'", "' '", "E", -1},
        {"update check beyond its range", "'E'", "70000", "E", -1},
        {"update check as a number in text", "'E'", "' 1 '", "E", 1},
        {"language with blanks", "' E '", "0", "E", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        TempDatabases tablas;
        dao::Database::open(tablas.mod())
            .execute(QStringLiteral("UPDATE tGeneral SET Idioma = %1, ActOnline = %2")
                         .arg(QLatin1String(c.idioma), QLatin1String(c.actOnline)));
        dao::closeCachedHandles();
        automation::Object o = datosGenerales(tablas);
        EXPECT_EQ(o.call(QStringLiteral("ObtenerIdioma")).toString(), QLatin1String(c.idiomaLeido));
        EXPECT_EQ(o.call(QStringLiteral("ObtenerActOnline")).toLong(), c.actOnlineLeido);
        // Done while tablas still exists, so that no cached handle outlives this case's databases.
        dao::closeCachedHandles();
    }
}

// With more than one settings row, the first is the settings: read, and the
// only one written.
TEST(DatosGenerales, OnlyTheFirstOfSeveralSettingsRowsIsReadAndWritten)
{
    TempDatabases tablas;
    // The order matters: the UPDATE has no WHERE, so after the INSERT it would change both rows.
    for (const char* sql : {"UPDATE tGeneral SET Idioma = 'E', ActOnline = 0",
                            "INSERT INTO tGeneral (Idioma, ActOnline) VALUES ('C', 1)"})
        dao::Database::open(tablas.mod()).execute(QString::fromLatin1(sql));
    dao::closeCachedHandles();
    automation::Object o = datosGenerales(tablas);
    EXPECT_EQ(o.call(QStringLiteral("ObtenerIdioma")).toString(), QStringLiteral("E"));
    EXPECT_EQ(o.call(QStringLiteral("ObtenerActOnline")).toLong(), 0);
    o.call(QStringLiteral("CambiarIdioma"), {"C"});
    o.call(QStringLiteral("GuardarActOnline"), {Variant(std::int16_t(1))});
    EXPECT_EQ(o.call(QStringLiteral("ObtenerIdioma")).toString(), QStringLiteral("C"));
    // Back to E so that the rows end up different. The first goes from E, 0 to C, 1 and then E, 1,
    // while the second stays C, 1; a write that reached both would leave E in both.
    o.call(QStringLiteral("CambiarIdioma"), {"E"});
    dao::closeCachedHandles();
    QStringList filas;
    dao::Database::open(tablas.mod())
        .forEachRow(QStringLiteral("SELECT Idioma || '|' || ActOnline FROM tGeneral ORDER BY rowid"), {},
                    [&](const std::vector<Variant>& fila) { filas << fila[0].toString(); });
    EXPECT_EQ(filas, (QStringList{QStringLiteral("E|1"), QStringLiteral("C|1")}));
    dao::closeCachedHandles();
}

TEST(DatosGenerales, ServiceAddresses)
{
    TempDatabases tablas;
    automation::Object o = datosGenerales(tablas);
    // The test checks the scheme and that the two addresses differ, not their text, so an address
    // can change without touching it.
    const QString first = o.call(QStringLiteral("RecogerRutaURL"), {Variant::fromByte(1)}).toString();
    const QString second = o.call(QStringLiteral("RecogerRutaURL"), {Variant::fromByte(2)}).toString();
    EXPECT_TRUE(first.startsWith(QLatin1String("https://")));
    EXPECT_TRUE(second.startsWith(QLatin1String("https://")));
    EXPECT_NE(first, second);
    EXPECT_TRUE(o.call(QStringLiteral("ObtenerURLAct")).toString().startsWith(QLatin1String("https://")));
}

TEST(DatosGenerales, NifChecksGoThroughTheOutsideComponent)
{
    // No database path is set: the checks have to work without one.
    automation::Object o = automation::CreateObject(QStringLiteral("Tesmarn.cDatosGenerales"));
    // 12345678 divided by 23 leaves 14, whose letter in the NIF table is Z; A belongs to remainder
    // 3.
    EXPECT_TRUE(o.call(QStringLiteral("ValidaNifCif"), {"12345678Z"}).toBool());
    EXPECT_FALSE(o.call(QStringLiteral("ValidaNifCif"), {"12345678A"}).toBool());
    EXPECT_TRUE(o.call(QStringLiteral("ValidaNifIntra"), {"136695976", "DE"}).toBool());
}

TEST(DatosGenerales, AMissingDatabaseFailsWithTheEnginesError)
{
    TempDatabases tablas;
    automation::Object o = automation::CreateObject(QStringLiteral("Tesmarn.cDatosGenerales"));
    // The path of the working database is enough here, since the language is read from it.
    o.put(QStringLiteral("mdbmod"), tablas.path(QStringLiteral("nada.mdb")));
    try {
        o.call(QStringLiteral("ObtenerIdioma"));
        ADD_FAILURE();
    } catch (const automation::Error& e) {
        EXPECT_EQ(e.number(), 3024);
    }
    // SQLite's default way of opening creates a file that is not there, so a failed call must also
    // be shown to leave none behind.
    EXPECT_FALSE(QFile::exists(tablas.path(QStringLiteral("nada.mdb"))));
}
