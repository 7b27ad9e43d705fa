/*
 * Runs the database upgrade on small SQLite files laid out as earlier releases left them, then
 * reads back what it changed, kept and reported. The usual path is Crear to write the file,
 * Ejecutar to call the upgrade in the loaded library, g_mensajes for what it reported, and
 * Columnas, Escalar and Copias to inspect the result. A step counts as made when its marker column
 * exists, so a failed one is tried again at the next run. The run's own safety copy stays only
 * while a step fails. Cached handles are closed before a file is replaced.
 */
#include "platform/automation/ClassRegistry.h"
#include "platform/automation/CreateObject.h"
#include "data/Hooks.h"
#include "data/cTArrendamientos.h"
#include "support/EscritorMatado.h"
#include "support/PlanConsulta.h"
#include "support/StoreFixture.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>

#include <latch>
#include <mutex>
#include <thread>

using automation::Variant;

namespace {

// The working database of each earlier release, before the columns that
// each upgrade step adds.
const char* const kComunes = R"(
CREATE TABLE TDeclarante (coddec INTEGER PRIMARY KEY AUTOINCREMENT, dni_cifd TEXT, nombred TEXT);
CREATE TABLE TDeclaraciones (coddecla INTEGER PRIMARY KEY AUTOINCREMENT, coddecr INTEGER, ejercicio INTEGER, moneda TEXT);
CREATE TABLE tGeneral (Idioma TEXT, ActOnline INTEGER);
INSERT INTO tGeneral VALUES ('C', -1);
)";

// The oldest layout: a numeric country column and no impmet. Each row carries values the upgrade
// must convert: country 724 becomes the text '724', country 0 becomes a blank, and the 'X' in
// claverep must be gone afterwards.
const char* const kOperadores1999 = R"(
CREATE TABLE tOperadores (codope INTEGER PRIMARY KEY AUTOINCREMENT, coddeclar INTEGER, provo INTEGER,
  paiso INTEGER, nifo TEXT, razon TEXT, claveopo TEXT, importe INTEGER, claverep TEXT, opeseg TEXT, opearr TEXT);
INSERT INTO tOperadores (coddeclar, provo, paiso, nifo, razon, claveopo, importe, claverep, opeseg, opearr)
  VALUES (1, 99, 724, 'N1', 'UNO', 'A', 1000, 'X', ' ', ' '), (1, 48, 0, 'N2', 'DOS', 'B', 2000, 'R', ' ', ' ');
)";

// Here the country is already text and impmet and impinm exist, but ejerimpmet and the columns
// after it do not. The first row still has the 'X' to be cleared.
const char* const kOperadores2008 = R"(
CREATE TABLE tOperadores (codope INTEGER PRIMARY KEY AUTOINCREMENT, coddeclar INTEGER, provo INTEGER,
  paiso TEXT, nifo TEXT, razon TEXT, claveopo TEXT, importe INTEGER, impmet INTEGER DEFAULT 0, impinm INTEGER DEFAULT 0,
  claverep TEXT, opeseg TEXT, opearr TEXT);
INSERT INTO tOperadores (coddeclar, provo, paiso, nifo, razon, claveopo, importe, impmet, impinm, claverep, opeseg, opearr)
  VALUES (1, 99, '724', 'N1', 'UNO', 'A', 1000, 5, 6, 'X', ' ', ' '), (1, 48, ' ', 'N2', 'DOS', 'B', 2000, 0, 0, 'R', ' ', ' ');
)";

// This layout lacks only the later columns, from siglaspaisintra on. The first row has a distinct
// value in each amount column, so a step wrongly made again would show as a lost or moved value.
const char* const kOperadores2011 = R"(
CREATE TABLE tOperadores (codope INTEGER PRIMARY KEY AUTOINCREMENT, coddeclar INTEGER, provo INTEGER,
  paiso TEXT, nifo TEXT, razon TEXT, claveopo TEXT, importe INTEGER, impmet INTEGER, impinm INTEGER,
  claverep TEXT, opeseg TEXT, opearr TEXT, ejerimpmet INTEGER, impopet1 INTEGER, impopet2 INTEGER, impopet3 INTEGER,
  impopet4 INTEGER, impmobt1 INTEGER, impmobt2 INTEGER, impmobt3 INTEGER, impmobt4 INTEGER);
INSERT INTO tOperadores (coddeclar, provo, paiso, nifo, razon, claveopo, importe, impmet, impinm, claverep, opeseg,
  opearr, ejerimpmet, impopet1, impopet2, impopet3, impopet4, impmobt1, impmobt2, impmobt3, impmobt4)
  VALUES (1, 99, '724', 'N1', 'UNO', 'A', 1000, 5, 6, 'R', ' ', ' ', 2010, 1, 2, 3, 4, 5, 6, 7, 8),
         (1, 48, ' ', 'N2', 'DOS', 'B', 2000, 0, 0, 'R', ' ', ' ', 0, 0, 0, 0, 0, 0, 0, 0, 0);
)";

// The leases have no provi. Province 99 in the first row and 20 in the second take different paths
// when that column is filled: the first ends as provi 48 and prova 0, the second as 20 in both.
const char* const kArrendamientosSinProvi = R"(
CREATE TABLE TArrendamientos (codarr INTEGER PRIMARY KEY AUTOINCREMENT, coddeclar INTEGER, prova INTEGER, paiso INTEGER,
  nifa TEXT, razon TEXT, importe INTEGER, municipioa TEXT, refcat TEXT, viaa TEXT, domicilioa TEXT, numeroa INTEGER,
  escaleraa TEXT, pisoa TEXT, puertaa TEXT);
INSERT INTO TArrendamientos (coddeclar, prova, paiso, nifa, razon, importe) VALUES (1, 99, 724, 'A1', 'FUERA', 10),
  (1, 20, 0, 'A2', 'DENTRO', 20);
)";

struct Release
{
    const char* name;
    const char* operadores;
};

const Release kReleases[] = {
    {"release before 2008", kOperadores1999},
    {"release of 2008", kOperadores2008},
    {"release of 2011", kOperadores2011},
};

// Filled by the hook during a run. A test that runs the upgrade more than once clears it in
// between, so that its counts belong to the last run alone.
QStringList g_mensajes;

// Keeps the text and answers 1 at once, so a message does not hold up the test.
int capturarMensaje(const QString& text, int, const QString&)
{
    g_mensajes << text;
    return 1;
}

// The upgrade runs inside the loaded library: its hook is the library's.
void instalarMensajes(tesmarn::MessageHook hook)
{
    // The cast fixes the signature by hand and the compiler cannot check it against the library,
    // so both must change together. A missing symbol fails here, before a call through a null
    // pointer; as SetUp makes this call, the test body is then skipped.
    auto set = reinterpret_cast<void (*)(tesmarn::MessageHook)>(automation::tesmarnSymbol("tesmarn_set_message_hook"));
    ASSERT_NE(set, nullptr);
    set(hook);
}

// Gives each test a folder of its own, with the database, its safety copies and nothing else.
// Files made by one test are out of reach of the next.
class Traspaso : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        g_mensajes.clear();
        instalarMensajes(&capturarMensaje);
    }
    // The hook is taken out so that later tests do not write to this list, and the handles are
    // closed before m_dir is destroyed and removes the folder.
    void TearDown() override
    {
        instalarMensajes(nullptr);
        dao::closeCachedHandles();
    }

    // The upgrade builds the copy's name from this one: 347Mod.mdb gives CopSeg347Mod.mdb, which
    // the tests below look for by name.
    QString Ruta() const { return m_dir.path() + QStringLiteral("/347Mod.mdb"); }
    // Ends in a slash because file names are appended to it directly, here and in the path that a
    // failure message is expected to show.
    QString Carpeta() const { return m_dir.path() + QLatin1Char('/'); }

    // Runs the scripts in order through SQLite itself, without the library under test. A missing
    // file is created and an existing one is added to, so a test that wants a fresh file removes
    // the old one first. A script that fails is reported and the rest still run.
    void Crear(std::initializer_list<const char*> scripts)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(Ruta()).constData(), &db), SQLITE_OK);
        for (const char* script : scripts) {
            char* error = nullptr;
            const int rc = sqlite3_exec(db, script, nullptr, nullptr, &error);
            EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
            sqlite3_free(error);
        }
        sqlite3_close(db);
    }

    // True means that the program must stop. False covers both a complete upgrade and one with a
    // failed step that was only reported, so callers check g_mensajes as well. Errors thrown by
    // the upgrade pass through to the test.
    bool Ejecutar(const QString& carpeta = QString())
    {
        automation::Object traspaso = automation::CreateObject(QStringLiteral("Tesmarn.cTraspaso"));
        traspaso.put(QStringLiteral("mdbmod"), Ruta());
        traspaso.put(QStringLiteral("mdbPath"), carpeta.isEmpty() ? Carpeta() : carpeta);
        return traspaso.call(QStringLiteral("Traspaso")).toBool();
    }

    dao::Database Base() const { return dao::Database::open(Ruta()); }
    Variant Escalar(const QString& sql) const { return Base().scalar(sql); }
    // Names are put in lower case because SQLite ignores case in column names while a QStringList
    // does not.
    QStringList Columnas(const char* tabla) const
    {
        QStringList nombres;
        for (const dao::ColumnInfo& c : Base().columns(QString::fromLatin1(tabla)))
            nombres << c.name.toLower();
        return nombres;
    }
    // The pattern matches the current copy, those set aside under a date, and any journal or log
    // beside them, so an empty list means that no trace of a copy is left.
    QStringList Copias() const
    {
        return QDir(m_dir.path()).entryList({QStringLiteral("CopSeg*")}, QDir::Files);
    }

    QTemporaryDir m_dir;
};

TEST_F(Traspaso, EveryEarlierReleaseGainsTheCurrentColumnsAndKeepsItsRows)
{
    // Columns from each of the steps are named, so one list serves the three releases. paiso is
    // among them because converting it to text replaces the numeric column, and it must be there
    // again afterwards.
    const QStringList operadores = {"impmet", "impinm", "ejerimpmet", "impopet1", "impopet4", "impmobt1", "impmobt4",
                                    "siglaspaisintra", "nifpaisintra", "opeivacaja", "opeinvsujpas", "operegposadu",
                                    "impanudevopecaj", "paiso"};
    for (const Release& release : kReleases) {
        SCOPED_TRACE(release.name);
        // Crear would add to the file of the previous release, whose tables already exist. The
        // handles to it were closed at the end of the last pass.
        QFile::remove(Ruta());
        g_mensajes.clear();
        Crear({kComunes, release.operadores, kArrendamientosSinProvi});
        EXPECT_FALSE(Ejecutar());
        EXPECT_TRUE(g_mensajes.isEmpty()) << g_mensajes.join(QLatin1Char('\n')).toStdString();
        // A run that makes all its steps removes its own copy.
        EXPECT_TRUE(Copias().isEmpty());
        for (const QString& columna : operadores)
            EXPECT_TRUE(Columnas("tOperadores").contains(columna)) << columna.toStdString();
        EXPECT_TRUE(Columnas("TArrendamientos").contains(QStringLiteral("provi")));

        EXPECT_EQ(Escalar(QStringLiteral("SELECT count(*) FROM tOperadores")), Variant(qint32(2)));
        // With the count of 2 above, this shows that the 'X' was cleared from its row and the row
        // itself was not deleted.
        EXPECT_EQ(Escalar(QStringLiteral("SELECT count(*) FROM tOperadores WHERE claverep = 'X'")), Variant(qint32(0)));
        EXPECT_EQ(Escalar(QStringLiteral("SELECT paiso FROM tOperadores WHERE nifo = 'N1'")), Variant(QStringLiteral("724")));
        EXPECT_EQ(Escalar(QStringLiteral("SELECT paiso FROM tOperadores WHERE nifo = 'N2'")), Variant(QStringLiteral(" ")));
        // The two country fields are empty and the three marks are one blank each, which joins up
        // as "|| | | ". A column left null would make the whole text null, so this also shows that
        // old rows were filled.
        EXPECT_EQ(Escalar(QStringLiteral("SELECT siglaspaisintra || '|' || nifpaisintra || '|' || opeivacaja || '|' ||"
                                         " opeinvsujpas || '|' || operegposadu FROM tOperadores WHERE nifo = 'N1'")),
                  Variant(QStringLiteral("|| | | ")));
        EXPECT_EQ(Escalar(QStringLiteral("SELECT importe FROM tOperadores WHERE nifo = 'N1'")), Variant(qint32(1000)));

        // Province 99 moves out of prova, which becomes 0, and provi gets 48. An ordinary province
        // such as 20 is copied to provi and stays in prova.
        EXPECT_EQ(Escalar(QStringLiteral("SELECT provi || '/' || prova FROM TArrendamientos WHERE nifa = 'A1'")),
                  Variant(QStringLiteral("48/0")));
        EXPECT_EQ(Escalar(QStringLiteral("SELECT provi || '/' || prova FROM TArrendamientos WHERE nifa = 'A2'")),
                  Variant(QStringLiteral("20/20")));
        EXPECT_EQ(Escalar(QStringLiteral("SELECT paiso FROM TArrendamientos WHERE nifa = 'A1'")),
                  Variant(QStringLiteral("724")));
        dao::closeCachedHandles();
    }
}

// The lease list and the lease draft read through an index in the list's
// order: an older file gets it, and a file that an earlier build made gets it
// in place of its plain index by declaration. The leases stay as they were.
TEST_F(Traspaso, OlderFilesGetTheLeaseIndexesTheyLack)
{
    struct Caso
    {
        const char* name;
        std::vector<const char*> scripts;
    };
    // A case with several scripts builds an old file from nothing. A case with a single script is
    // applied to a copy of the database of the current build, which the loop tells apart by the
    // number of scripts.
    const Caso casos[] = {
        {"release of 2011, no index", {kComunes, kOperadores2011, kArrendamientosSinProvi}},
        {"earlier build, plain index by declaration",
         {"DROP INDEX TArrendamientos_coddeclar_razon;"
          "INSERT INTO TArrendamientos (coddeclar, nifa, razon, importe) VALUES (1, 'A1', 'FUERA', 10),"
          " (1, 'A2', 'DENTRO', 20);"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        // The log and its index go with the file. Left behind, they could be taken for those of
        // the new file of the same name.
        for (const char* fichero : {"", "-wal", "-shm"})
            QFile::remove(Ruta() + QLatin1String(fichero));
        if (c.scripts.size() == 1) {
            TempDatabases bases;
            ASSERT_TRUE(bases.isValid());
            ASSERT_TRUE(QFile::copy(bases.mod(), Ruta()));
        }
        for (const char* script : c.scripts)
            Crear({script});
        EXPECT_FALSE(Ejecutar());
        EXPECT_TRUE(g_mensajes.isEmpty());
        QStringList indices;
        dao::Database db = Base();
        db.forEachRow(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'TArrendamientos'"),
                      {}, [&](const std::vector<Variant>& fila) { indices << fila[0].toString(); });
        indices.sort();
        // The list is sorted and compared whole, so an index that is missing, extra or differently
        // named fails the test.
        EXPECT_EQ(indices.join(QLatin1Char(' ')).toStdString(), "TArrendamientos_coddeclar TArrendamientos_coddeclar_razon");
        // The inner query orders the rows by key before they are joined, so the text shows both
        // leases unchanged and in the order they were inserted.
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(nifa || razon, ' ') FROM (SELECT nifa, razon FROM"
                                           " TArrendamientos ORDER BY codarr)"))
                      .toString()
                      .toStdString(),
                  "A1FUERA A2DENTRO");
        // The store's own query is explained here, not a copy of it, so a change to that query
        // which stops using the index is noticed.
        const QStringList plan =
            PlanConsulta(db, tesmarn::cTArrendamientos::SqlTramo(QStringLiteral("DENTRO"), 2),
                         {qint32(1), QStringLiteral("DENTRO"), qint32(2), qint32(600)});
        // Both columns of the index must take part: the declaration as an equality and the name as
        // the start of the range. An index on the declaration alone would read all its leases.
        EXPECT_EQ(plan.filter(QStringLiteral("INDEX TArrendamientos_coddeclar_razon (coddeclar=? AND razon>?)")).size(), 1)
            << plan.join(QLatin1Char('\n')).toStdString();
        // SQLite reports a temporary B-tree when it has to sort. Without one, the rows come out of
        // the index already in order.
        EXPECT_TRUE(plan.filter(QStringLiteral("TEMP B-TREE")).isEmpty()) << plan.join(QLatin1Char('\n')).toStdString();
        db.close();
        dao::closeCachedHandles();
    }
}

TEST_F(Traspaso, ATextCountryColumnHasItsZeroTurnedIntoABlank)
{
    // Older files whose country columns were already text still hold "0".
    Crear({kComunes,
           R"(CREATE TABLE tOperadores (codope INTEGER PRIMARY KEY AUTOINCREMENT, coddeclar INTEGER, provo INTEGER,
                paiso TEXT, nifo TEXT, razon TEXT, claveopo TEXT, importe INTEGER, claverep TEXT, opeseg TEXT,
                opearr TEXT);
              INSERT INTO tOperadores (coddeclar, provo, paiso, nifo, claveopo, importe, claverep)
                VALUES (1, 99, '724', 'N1', 'A', 1, 'R'), (1, 48, '0', 'N2', 'A', 2, 'R'), (1, 48, '00', 'N3', 'A', 3, 'R');
              CREATE TABLE TArrendamientos (codarr INTEGER PRIMARY KEY AUTOINCREMENT, coddeclar INTEGER, prova INTEGER,
                paiso TEXT, nifa TEXT, razon TEXT, importe INTEGER, municipioa TEXT, refcat TEXT, viaa TEXT,
                domicilioa TEXT, numeroa INTEGER, escaleraa TEXT, pisoa TEXT, puertaa TEXT);
              INSERT INTO TArrendamientos (coddeclar, prova, paiso, nifa) VALUES (1, 20, '0', 'A1'), (1, 20, 'FR', 'A2');)"});
    EXPECT_FALSE(Ejecutar());
    struct Caso
    {
        const char* consulta;
        const char* paiso;
    };
    // Only a country that is exactly "0" becomes a blank. "00" stays, so the comparison is made on
    // text and not on the numeric value, and real codes such as "724" and "FR" are untouched.
    const Caso casos[] = {
        {"SELECT paiso FROM tOperadores WHERE nifo = 'N1'", "724"},
        {"SELECT paiso FROM tOperadores WHERE nifo = 'N2'", " "},
        {"SELECT paiso FROM tOperadores WHERE nifo = 'N3'", "00"},
        {"SELECT paiso FROM TArrendamientos WHERE nifa = 'A1'", " "},
        {"SELECT paiso FROM TArrendamientos WHERE nifa = 'A2'", "FR"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.consulta);
        EXPECT_EQ(Escalar(QString::fromLatin1(c.consulta)), Variant(QString::fromLatin1(c.paiso)));
    }
}

TEST_F(Traspaso, StepsAlreadyMadeKeepTheirData)
{
    Crear({kComunes, kOperadores2011, kArrendamientosSinProvi});
    // The file still lacks later columns, so the run does work on this table. The values checked
    // below sit in columns whose steps must be passed over.
    EXPECT_FALSE(Ejecutar());
    // The 2011 columns were there: their values stay.
    EXPECT_EQ(Escalar(QStringLiteral("SELECT impmet || '/' || ejerimpmet || '/' || impmobt4 FROM tOperadores WHERE nifo = 'N1'")),
              Variant(QStringLiteral("5/2010/8")));
}

TEST_F(Traspaso, ACurrentDatabaseOnlyHasItsLeasesCorrected)
{
    TempDatabases bases;
    ASSERT_TRUE(bases.isValid());
    QFile::copy(bases.mod(), Ruta());
    // The one thing left to correct in a current file: province 99 still in prova with provi
    // already filled. The run must set prova to 0.
    Base().execute(QStringLiteral("INSERT INTO TArrendamientos (coddeclar, prova, provi) VALUES (1, 99, 48)"));
    dao::closeCachedHandles();
    const QDateTime antes = QFileInfo(Ruta()).lastModified();
    EXPECT_FALSE(Ejecutar());
    EXPECT_TRUE(g_mensajes.isEmpty());
    // An empty folder listing shows that correcting the leases leaves no safety copy behind.
    EXPECT_TRUE(Copias().isEmpty());
    EXPECT_EQ(Escalar(QStringLiteral("SELECT prova FROM TArrendamientos")), Variant(qint32(0)));
    // Equal times are accepted because the correction may fall within the same tick of the file
    // system's clock.
    EXPECT_GE(QFileInfo(Ruta()).lastModified(), antes);
}

TEST_F(Traspaso, UniqueNifsAndYearsAreKeptFromTheUpgradeOnOrReportedWhenBroken)
{
    // Lists the indexes whose SQL says UNIQUE. Those SQLite makes by itself have no SQL text and
    // so do not match. The handles are closed because the test goes on to replace the file.
    auto indices = [&] {
        QStringList nombres;
        Base().forEachRow(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND sql LIKE '%UNIQUE%'"
                                         " ORDER BY name"),
                          {}, [&](const std::vector<Variant>& fila) { nombres << fila[0].toString(); });
        dao::closeCachedHandles();
        return nombres;
    };
    const QStringList ambos{QStringLiteral("TDeclaraciones_ejercicio_unico"), QStringLiteral("TDeclarante_nif_unico")};

    // Clean older file: both rules hold afterwards.
    Crear({kComunes, kOperadores2011, kArrendamientosSinProvi,
           "INSERT INTO TDeclarante (dni_cifd) VALUES ('A1'), ('A2');"
           "INSERT INTO TDeclaraciones (coddecr, ejercicio) VALUES (1, 2015), (1, 2016), (2, 2015);"});
    // A year may repeat between declarants, as 2015 does for 1 and 2, but not within one. The data
    // therefore meets both rules and both indexes can be made.
    EXPECT_FALSE(Ejecutar());
    EXPECT_TRUE(g_mensajes.isEmpty());
    EXPECT_EQ(indices(), ambos);
    // The index must be in force and not just listed: declarant 1 already has 2015, so this insert
    // has to fail.
    EXPECT_THROW(Base().execute(QStringLiteral("INSERT INTO TDeclaraciones (coddecr, ejercicio) VALUES (1, 2015)")),
                 automation::Error);
    dao::closeCachedHandles();

    // An older file that already breaks one: reported, kept, not failed; the
    // index comes with the run that finds it corrected.
    QFile::remove(Ruta());
    // Declarant 1 has 2015 twice, so the index on years cannot be made, while the one on NIFs can.
    Crear({kComunes, kOperadores2011, kArrendamientosSinProvi,
           "INSERT INTO TDeclarante (dni_cifd) VALUES ('A1');"
           "INSERT INTO TDeclaraciones (coddecr, ejercicio) VALUES (1, 2015), (1, 2015);"});
    EXPECT_FALSE(Ejecutar());
    ASSERT_EQ(g_mensajes.size(), 1);
    EXPECT_TRUE(g_mensajes[0].contains(QString::fromUtf8("declaración"))) << g_mensajes[0].toStdString();
    // One broken rule does not hold back the other, and neither of the repeated declarations is
    // deleted to make the index fit.
    EXPECT_EQ(indices(), QStringList{QStringLiteral("TDeclarante_nif_unico")});
    EXPECT_EQ(Escalar(QStringLiteral("SELECT count(*) FROM TDeclaraciones")), Variant(qint32(2)));
    // The user's correction: with the second row gone, the next run finds the years unique and
    // adds the missing index without a message.
    Base().execute(QStringLiteral("DELETE FROM TDeclaraciones WHERE coddecla = 2"));
    dao::closeCachedHandles();
    g_mensajes.clear();
    EXPECT_FALSE(Ejecutar());
    EXPECT_TRUE(g_mensajes.isEmpty());
    EXPECT_EQ(indices(), ambos);
}

TEST_F(Traspaso, AMarkerInAnotherCaseCounts)
{
    // SQLite takes ImpMet and impmet as the same column, so the step's marker is present. The step
    // is passed over and its other column, impinm, is not added, while the following step still
    // runs. A comparison by case would try to add the column again and fail.
    Crear({kComunes, kOperadores1999, kArrendamientosSinProvi,
           "ALTER TABLE tOperadores ADD COLUMN ImpMet INTEGER;"});
    EXPECT_FALSE(Ejecutar());
    EXPECT_FALSE(Columnas("tOperadores").contains(QStringLiteral("impinm")));
    EXPECT_TRUE(Columnas("tOperadores").contains(QStringLiteral("ejerimpmet")));
}

TEST_F(Traspaso, AFailedStepLeavesNoMarkerKeepsTheCopyAndIsRetried)
{
    // A view on the numeric country column keeps it from being dropped.
    Crear({kComunes, kOperadores1999, kArrendamientosSinProvi,
           "CREATE VIEW vPais AS SELECT paiso FROM tOperadores;"});
    // A failed step does not stop the program: the answer is still false, and the failure is told
    // by the message.
    EXPECT_FALSE(Ejecutar());
    ASSERT_EQ(g_mensajes.size(), 1);
    EXPECT_TRUE(g_mensajes[0].contains(QStringLiteral("tOperadores")));
    // The message gives the full path of the copy, so the user knows where the data from before
    // the run is.
    EXPECT_TRUE(g_mensajes[0].contains(Carpeta() + QStringLiteral("CopSeg347Mod.mdb")));
    EXPECT_TRUE(Copias().contains(QStringLiteral("CopSeg347Mod.mdb")));
    // The failed step is undone as a whole. Were impmet left behind, the next run would take the
    // step as made and the country column would stay numeric.
    EXPECT_FALSE(Columnas("tOperadores").contains(QStringLiteral("impmet")));
    // The later steps ran.
    EXPECT_TRUE(Columnas("tOperadores").contains(QStringLiteral("siglaspaisintra")));
    EXPECT_TRUE(Columnas("TArrendamientos").contains(QStringLiteral("provi")));

    // With the view gone nothing holds the column, so the same step can be made on the second run.
    Base().execute(QStringLiteral("DROP VIEW vPais"));
    dao::closeCachedHandles();
    g_mensajes.clear();
    EXPECT_FALSE(Ejecutar());
    EXPECT_TRUE(g_mensajes.isEmpty());
    EXPECT_TRUE(Columnas("tOperadores").contains(QStringLiteral("impmet")));
    // The copy of the first run served this one, which made the step: it is
    // gone with the run.
    EXPECT_TRUE(Copias().isEmpty()) << Copias().join(u' ').toStdString();
}

TEST_F(Traspaso, ACopyLeftByAnEarlierRunIsSetAsideNotOverwritten)
{
    Crear({kComunes, kOperadores1999, kArrendamientosSinProvi});
    {
        // The text is no database, so it can be recognised later and could not be mistaken for a
        // copy made by this run.
        QFile vieja(Carpeta() + QStringLiteral("CopSeg347Mod.mdb"));
        ASSERT_TRUE(vieja.open(QIODevice::WriteOnly));
        vieja.write("earlier copy");
    }
    EXPECT_FALSE(Ejecutar());
    const QStringList copias = Copias();
    // The run's own copy went when it finished. The one left is the earlier file under another
    // name, with its bytes unchanged.
    ASSERT_EQ(copias.size(), 1);
    QFile apartada(Carpeta() + copias[0]);
    ASSERT_TRUE(apartada.open(QIODevice::ReadOnly));
    EXPECT_EQ(apartada.readAll(), QByteArray("earlier copy"));
}

TEST_F(Traspaso, WhenTheCopyFailsNothingChangesAndTheProgramMustStop)
{
    Crear({kComunes, kOperadores1999, kArrendamientosSinProvi});
    // The folder does not exist, so the copy cannot be written. This is the case where the upgrade
    // answers true: without a copy it makes no step.
    EXPECT_TRUE(Ejecutar(Carpeta() + QStringLiteral("no/such/folder/")));
    ASSERT_EQ(g_mensajes.size(), 1);
    EXPECT_TRUE(g_mensajes[0].startsWith(QStringLiteral("Se ha producido un error en la copia de seguridad.")));
    // Columns of an early step and of the one on the leases are both absent, so the run ended
    // before the first of them.
    EXPECT_FALSE(Columnas("tOperadores").contains(QStringLiteral("impmet")));
    EXPECT_FALSE(Columnas("TArrendamientos").contains(QStringLiteral("provi")));
}

TEST_F(Traspaso, AFileThatIsNoWorkingDatabaseIsReportedAndLeftAlone)
{
    struct Case
    {
        const char* name;
        const char* script;
        const char* presente;
    };
    // Each script makes one of the two tables the upgrade needs and leaves out the other. The last
    // field names the table that is there, whose columns are compared before and after.
    const Case cases[] = {
        {"no declared parties", "CREATE TABLE TArrendamientos (codarr INTEGER, prova INTEGER);", "TArrendamientos"},
        {"no leases", kOperadores1999, "tOperadores"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(Ruta());
        Crear({c.script});
        const QStringList antes = Columnas(c.presente);
        dao::closeCachedHandles();
        try {
            Ejecutar();
            // Reached only when the call returns, which would mean that a file of the wrong kind
            // was accepted.
            ADD_FAILURE() << "no error";
        } catch (const automation::Error& e) {
            EXPECT_EQ(e.number(), 3078);
        }
        EXPECT_EQ(Columnas(c.presente), antes);
        EXPECT_TRUE(Copias().isEmpty());
        dao::closeCachedHandles();
    }
    // With no file at all the number is 3024, where a missing table gave 3078, so the two cases
    // can be told apart.
    QFile::remove(Ruta());
    try {
        Ejecutar();
        ADD_FAILURE() << "no error";
    } catch (const automation::Error& e) {
        EXPECT_EQ(e.number(), 3024);
    }
}

TEST_F(Traspaso, AnUpgradedDatabaseServesTheStores)
{
    // The parties of the release's rows belong to declaration 1.
    Crear({kComunes, kOperadores1999, kArrendamientosSinProvi,
           "INSERT INTO TDeclarante (dni_cifd) VALUES ('A1');"
           "INSERT INTO TDeclaraciones (coddecr, ejercicio, moneda) VALUES (1, 2015, 'E');"});
    EXPECT_FALSE(Ejecutar());
    automation::Object declarado = automation::CreateObject(QStringLiteral("Tesmarn.cDeclarado"));
    declarado.put(QStringLiteral("mdbmod"), Ruta());
    // Key 0 makes a new party in the upgraded table. The save and the load below use the new
    // columns, so they fail if the upgrade left the table short of what the store needs.
    const qint32 clave = declarado.call(QStringLiteral("GuardarDeclarado"),
                                        {RegistroDeclarado(0, 1, QStringLiteral("N3"), QStringLiteral("A"), 300)})
                             .toLong();
    const Variant cargado = declarado.call(QStringLiteral("CargarDeclarado"), {clave});
    ASSERT_TRUE(cargado.isArray());
    EXPECT_EQ(cargado.at(3), Variant(QStringLiteral("N3")));
    const Variant totales = declarado.call(QStringLiteral("ObtenerDeclarados"), {qint32(1)});
    // The release's rows N1 and N2 and the new N3 all belong to declaration 1, and the result's
    // second dimension reaches 3.
    EXPECT_EQ(totales.ubound(2), 3);
}

} // namespace

namespace {

// Guards g_avisosALaVez, since the hook can be called from both threads at once. The test reads
// the list without it, but only after both threads have been joined.
std::mutex g_mensajesALaVez;
QStringList g_avisosALaVez;

int capturarALaVez(const QString& text, int, const QString&)
{
    std::lock_guard<std::mutex> guard(g_mensajesALaVez);
    g_avisosALaVez << text;
    return 1;
}

TEST_F(Traspaso, TwoCopiesOfTheProgramStartingTogetherUpgradeOnce)
{
    // The upgrade runs in this binary here, so that two threads stand for
    // two programs with their own connections.
    tesmarn::setMessageHook(&capturarALaVez);
    // Whether the two runs overlap depends on timing, so the test is repeated on a fresh file.
    for (int intento = 0; intento < 5; ++intento) {
        SCOPED_TRACE(intento);
        QFile::remove(Ruta());
        // The 20000 extra parties make the steps take longer, so that the second run is likely to
        // arrive while the first is still at work.
        Crear({kComunes, kOperadores1999, kArrendamientosSinProvi,
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000)"
               " INSERT INTO tOperadores (coddeclar, provo, paiso, nifo, razon, claveopo, importe, claverep)"
               " SELECT 1, 48, 0, 'N' || i, 'RAZON SOCIAL BASTANTE LARGA ' || i, 'A', i, 'R' FROM n;"});
        g_avisosALaVez.clear();
        // Each thread prepares its object and waits here until the other is ready, so the two
        // calls start as close together as possible.
        std::latch salida(2);
        // Each thread writes only its own element: 0 to go on, 1 to stop, 2 for an error. The -1
        // would show a thread that did not get that far.
        int terminar[2] = {-1, -1};
        auto programa = [&](int i) {
            // The class is created from the registry of this binary, not through CreateObject, so
            // it reports to the hook set above and not to the one SetUp put in the library.
            automation::Object traspaso(std::shared_ptr<automation::DispatchInterface>(
                automation::ClassRegistry::create(QStringLiteral("Tesmarn.cTraspaso"))));
            traspaso.put(QStringLiteral("mdbmod"), Ruta());
            traspaso.put(QStringLiteral("mdbPath"), Carpeta());
            salida.arrive_and_wait();
            try {
                terminar[i] = traspaso.call(QStringLiteral("Traspaso")).toBool() ? 1 : 0;
            } catch (const automation::Error&) {
                terminar[i] = 2;
            }
            // Called in the thread that opened them, before it ends, so that the file can be
            // removed in the next round.
            dao::closeCachedHandles();
        };
        std::thread uno(programa, 0);
        std::thread otro(programa, 1);
        uno.join();
        otro.join();
        EXPECT_EQ(terminar[0], 0);
        EXPECT_EQ(terminar[1], 0);
        EXPECT_TRUE(g_avisosALaVez.isEmpty()) << g_avisosALaVez.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(Copias().isEmpty());
        EXPECT_TRUE(Columnas("tOperadores").contains(QStringLiteral("impanudevopecaj")));
        // The release's 2 rows and the 20000 added ones. A conversion made twice or cut short
        // would lose or repeat some.
        EXPECT_EQ(Escalar(QStringLiteral("SELECT count(*) FROM tOperadores")), Variant(qint32(20002)));
        dao::closeCachedHandles();
    }
    // TearDown takes out only the hook of the loaded library, so the one in this binary is removed
    // here.
    tesmarn::setMessageHook(nullptr);
}

// A file whose step cannot be made fails at every start: the copy taken
// before the first try stays the one copy of the data, untouched, while the
// same step keeps failing, and each failure names it.
TEST_F(Traspaso, AStepThatFailsAtEveryStartKeepsTheCopyOfTheFirstTry)
{
    struct Case
    {
        const char* name;
        std::initializer_list<const char*> file;
        const char* table;
        const char* doneAfterTheFirstTry; // a column a later step of the first try added
    };
    // In the first case the country step fails and the later siglaspaisintra is still added. In
    // the second, the step that adds nifpaisintra finds it there and fails, while provi is added
    // to the leases. Those later columns tell the data from its copy.
    const Case cases[] = {
        // The rebuild of the numeric country column needs that name.
        {"a column named temp in the parties", {kComunes, kOperadores1999, kArrendamientosSinProvi,
                                                "ALTER TABLE tOperadores ADD COLUMN temp TEXT;"},
         "tOperadores", "siglaspaisintra"},
        {"a column of the step already there",
         {kComunes, kOperadores2011, kArrendamientosSinProvi, "ALTER TABLE tOperadores ADD COLUMN nifpaisintra TEXT;"},
         "tOperadores", "provi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The copies of the previous case must go too, or the first start would find one that is
        // not its own.
        for (const QString& name : QDir(m_dir.path()).entryList(QDir::Files))
            QFile::remove(Carpeta() + name);
        Crear(c.file);
        const QString copia = Carpeta() + QStringLiteral("CopSeg347Mod.mdb");
        QDateTime tomada;
        for (int inicio = 1; inicio <= 4; ++inicio) {
            SCOPED_TRACE(inicio);
            g_mensajes.clear();
            EXPECT_FALSE(Ejecutar());
            dao::closeCachedHandles();
            ASSERT_EQ(g_mensajes.size(), 1);
            EXPECT_TRUE(g_mensajes[0].contains(QLatin1String(c.table)));
            EXPECT_TRUE(g_mensajes[0].contains(copia));
            // Four failed starts leave one copy under its plain name: none is added and the first
            // is not set aside.
            EXPECT_EQ(Copias().join(u' ').toStdString(), "CopSeg347Mod.mdb");
            if (inicio == 1)
                tomada = QFileInfo(copia).lastModified();
            // The time is noted after the first start and compared after each one. A copy taken
            // again later would already hold the steps made since, and the original state would be
            // lost.
            EXPECT_EQ(QFileInfo(copia).lastModified(), tomada);
        }
        // The copy holds the file as it was before the first try.
        const QStringList columnas = Columnas(c.table);
        // The column may be in either table, so both are searched. It must be in the data, or its
        // absence from the copy below would prove nothing.
        ASSERT_TRUE(columnas.contains(QLatin1String(c.doneAfterTheFirstTry))
                    || Columnas("TArrendamientos").contains(QLatin1String(c.doneAfterTheFirstTry)));
        dao::Database enCopia = dao::Database::open(copia);
        bool hecha = false;
        for (const char* tabla : {"tOperadores", "TArrendamientos"}) {
            for (const dao::ColumnInfo& columna : enCopia.columns(QString::fromLatin1(tabla)))
                hecha = hecha || columna.name.toLower() == QLatin1String(c.doneAfterTheFirstTry);
        }
        EXPECT_FALSE(hecha);
        dao::closeCachedHandles();
    }
}

// The copy left by a run whose step failed is set aside, under its date,
// when a later run begins from another state: here an older file put in
// place of the data, with a step the copy had already made.
TEST_F(Traspaso, ACopyOfAnotherStateIsSetAsideAndTheRunTakesItsOwn)
{
    Crear({kComunes, kOperadores2011, kArrendamientosSinProvi,
           "ALTER TABLE tOperadores ADD COLUMN nifpaisintra TEXT;"});
    // The step fails because its column exists, which leaves the copy that the second half of the
    // test needs.
    EXPECT_FALSE(Ejecutar());
    EXPECT_EQ(Copias().join(u' ').toStdString(), "CopSeg347Mod.mdb");
    dao::closeCachedHandles();

    // A file of 1999 takes the place of the data. Its state differs from that of the copy, so the
    // copy cannot serve the new run.
    ASSERT_TRUE(QFile::remove(Ruta()));
    Crear({kComunes, kOperadores1999, kArrendamientosSinProvi});
    g_mensajes.clear();
    EXPECT_FALSE(Ejecutar());
    EXPECT_TRUE(g_mensajes.isEmpty()) << g_mensajes.join(u'\n').toStdString();
    // This run's copy went with its end; the earlier one stays aside.
    const QStringList copias = Copias();
    ASSERT_EQ(copias.size(), 1);
    // The hyphen after the name marks a copy set aside; the current copy has the extension there.
    // So this is the copy of the first file, not that of the second run.
    EXPECT_TRUE(copias[0].startsWith(QStringLiteral("CopSeg347Mod-"))) << copias[0].toStdString();
}

// The copy set aside takes its journal or log with it: the run's new copy
// is never read through them, and the one set aside keeps what they hold.
// Here another program opened the earlier copy, wrote and died.
TEST_F(Traspaso, ACopySetAsideTakesItsJournalAndLogWithIt)
{
    struct Case
    {
        const char* name;
        RestoDelEscritor resto;
        const char* razonApartada; // what the copy set aside reads
    };
    // A log holds a finished change, which SQLite applies on reading: 'UNO' becomes 'AJENO'. A
    // journal holds the old pages of an unfinished change, which SQLite puts back, so 'UNO' stays.
    const Case cases[] = {
        {"its log, with a change made", RestoDelEscritor::Log, "AJENO"},
        {"its journal, with a change half made", RestoDelEscritor::Diario, "UNO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& name : QDir(m_dir.path()).entryList(QDir::Files))
            QFile::remove(Carpeta() + name);
        // A copy of another state: a file of 2011.
        const QString copia = Carpeta() + QStringLiteral("CopSeg347Mod.mdb");
        Crear({kComunes, kOperadores2011, kArrendamientosSinProvi});
        // Renaming turns the file into a copy that the upgrade did not make in this folder. The
        // writer then opens it under its new name, so what it leaves behind is named after the
        // copy.
        ASSERT_TRUE(QFile::rename(Ruta(), copia));
        MatarEscritor(copia, c.resto, "UPDATE tOperadores SET razon = 'AJENO' WHERE razon = 'UNO'");
        // The data: a step that fails keeps this run's copy.
        Crear({kComunes, kOperadores1999, kArrendamientosSinProvi, "CREATE VIEW vPais AS SELECT paiso FROM tOperadores;"});

        EXPECT_FALSE(Ejecutar());
        dao::closeCachedHandles();
        EXPECT_EQ(g_mensajes.size(), 1);
        g_mensajes.clear();
        // The pattern allows no dot before the extension and nothing after it, so a journal or log
        // beside the copy is not counted as a second copy.
        QStringList apartadas = Copias().filter(QRegularExpression(QStringLiteral("^CopSeg347Mod-[^.]*\\.mdb$")));
        ASSERT_EQ(apartadas.size(), 1) << Copias().join(u' ').toStdString();
        // Neither may remain beside the new copy: SQLite would apply them to a file they do not
        // belong to.
        for (const char* companero : {"-journal", "-wal"})
            EXPECT_FALSE(QFileInfo::exists(copia + QLatin1String(companero))) << companero;
        // The run's copy is the data before the step, whole.
        {
            dao::Database enCopia = dao::Database::open(copia);
            // Pages from the other file's log or journal would show as damage here, or as 'AJENO'
            // among the names below.
            EXPECT_EQ(enCopia.scalar(QStringLiteral("PRAGMA integrity_check")).toString().toStdString(), "ok");
            EXPECT_EQ(enCopia.scalar(QStringLiteral("SELECT group_concat(razon) FROM tOperadores")).toString().toStdString(),
                      "UNO,DOS");
        }
        {
            dao::Database apartada = dao::Database::open(Carpeta() + apartadas[0]);
            // Opening the copy makes SQLite look for the journal or log under the same name. The
            // expected value is read only if they were renamed along with it.
            EXPECT_EQ(apartada.scalar(QStringLiteral("SELECT razon FROM tOperadores ORDER BY codope LIMIT 1"))
                          .toString()
                          .toStdString(),
                      c.razonApartada);
        }
        dao::closeCachedHandles();
    }
}

// Two files of the same release with the same fault: X's first try leaves
// its copy; Y put in its place (by hand, or restored from another backup)
// is not X, so X's copy is set aside, never taken for Y's, and Y as it was
// before its run is what the failure names. Once Y's steps are made, its
// own copy goes and X's stays.
TEST_F(Traspaso, AnotherFilesCopyIsNeverKeptAsThisOnes)
{
    // The upgrade adds this column itself, so finding it there makes that step fail in both files.
    const char* const falla = "ALTER TABLE tOperadores ADD COLUMN nifpaisintra TEXT;";
    const QString copia = Carpeta() + QStringLiteral("CopSeg347Mod.mdb");
    // Joins the names in key order, which is enough to tell the two files apart, and closes the
    // handles so that the file can be moved or replaced afterwards.
    const auto razones = [](const QString& ruta) {
        dao::Database db = dao::Database::open(ruta);
        const std::string r =
            db.scalar(QStringLiteral("SELECT group_concat(razon) FROM (SELECT razon FROM tOperadores ORDER BY codope)"))
                .toString()
                .toStdString();
        db.close();
        dao::closeCachedHandles();
        return r;
    };
    Crear({kComunes, kOperadores2011, kArrendamientosSinProvi, falla});
    EXPECT_FALSE(Ejecutar());
    dao::closeCachedHandles();
    EXPECT_EQ(Copias().join(u' ').toStdString(), "CopSeg347Mod.mdb");
    EXPECT_EQ(razones(copia), "UNO,DOS");

    // Y: the same release and fault, other parties.
    ASSERT_TRUE(QFile::remove(Ruta()));
    // The layout and the fault are those of X and only the names differ. A copy judged by its
    // columns alone would pass for this file's.
    Crear({kComunes, kOperadores2011, kArrendamientosSinProvi, falla,
           "UPDATE tOperadores SET razon = 'Y' || razon;"});
    g_mensajes.clear();
    EXPECT_FALSE(Ejecutar());
    dao::closeCachedHandles();
    ASSERT_EQ(g_mensajes.size(), 1);
    EXPECT_TRUE(g_mensajes[0].contains(copia)) << g_mensajes[0].toStdString();
    // The copy named in the message now holds Y's names. Had X's been kept, restoring it would put
    // another file's data in place of Y.
    EXPECT_EQ(razones(copia), "YUNO,YDOS");
    const QStringList apartadas = Copias().filter(QRegularExpression(QStringLiteral("^CopSeg347Mod-[^.]*\\.mdb$")));
    ASSERT_EQ(apartadas.size(), 1) << Copias().join(u' ').toStdString();
    EXPECT_EQ(razones(Carpeta() + apartadas[0]), "UNO,DOS");

    // Y mended: its steps are made, its copy goes, X's stays aside.
    Base().execute(QStringLiteral("ALTER TABLE tOperadores DROP COLUMN nifpaisintra"));
    dao::closeCachedHandles();
    g_mensajes.clear();
    EXPECT_FALSE(Ejecutar());
    dao::closeCachedHandles();
    EXPECT_TRUE(g_mensajes.isEmpty()) << g_mensajes.join(u'\n').toStdString();
    // The list is the same as before the run: Y's copy was removed on success, and the one set
    // aside was neither deleted nor renamed.
    EXPECT_EQ(Copias(), apartadas);
    EXPECT_EQ(razones(Carpeta() + apartadas[0]), "UNO,DOS");
}

// A copy left by an earlier version, which marked none, is not known to be
// of this file: it is set aside, the file still upgrades, and nothing of
// either is lost.
TEST_F(Traspaso, AnUnmarkedCopyIsSetAsideAndTheFileStillUpgrades)
{
    Crear({kComunes, kOperadores2011, kArrendamientosSinProvi});
    // The copy has the same content as the data but was made by a plain file copy, so only the
    // missing mark sets it apart.
    ASSERT_TRUE(QFile::copy(Ruta(), Carpeta() + QStringLiteral("CopSeg347Mod.mdb")));
    EXPECT_FALSE(Ejecutar());
    dao::closeCachedHandles();
    EXPECT_TRUE(g_mensajes.isEmpty()) << g_mensajes.join(u'\n').toStdString();
    EXPECT_TRUE(Columnas("tOperadores").contains(QStringLiteral("siglaspaisintra")));
    EXPECT_TRUE(Columnas("TArrendamientos").contains(QStringLiteral("provi")));
    const QStringList copias = Copias();
    // One file remains, the unmarked copy under its dated name. The run's own copy was removed
    // when its steps were made.
    ASSERT_EQ(copias.size(), 1);
    EXPECT_TRUE(copias[0].startsWith(QStringLiteral("CopSeg347Mod-"))) << copias[0].toStdString();
}

} // namespace
