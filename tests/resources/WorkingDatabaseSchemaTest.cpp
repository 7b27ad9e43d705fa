// The fresh working database that the build lays down in Tablas/: the current
// columns of every table, its settings row, and the behaviour the stores rely
// on (keys, defaults of the upgraded columns, case, indexes).
#include "SqliteFile.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Checks the generated 347Mod.mdb in two ways. Tests that just read, for columns, types, first
// contents and query plans, open the generated file itself read-only through this fixture. Tests
// that insert or delete use the other fixture, which gives each of them its own temporary copy.
// That keeps the generated file as it was built and lets a test count on empty tables and on keys
// that start at 1.
class WorkingDatabaseTest : public ::testing::Test {
protected:
    SqliteFile mod{tablasFile("347Mod.mdb")};
};

// A fresh writable copy of the generated file, removed after the test.
class WorkingDatabaseCopyTest : public ::testing::Test {
protected:
    // The order matters: m_dir is set once the directory exists, and the database is opened once
    // the copy is there. If mkdtemp fails, the assertion leaves SetUp, the test body is skipped
    // and TearDown still runs, with m_dir empty and m_db null.
    void SetUp() override
    {
        // mkdtemp overwrites the six X characters in place with a unique suffix, so it needs this
        // writable string and not a temporary path.
        std::string pattern = (std::filesystem::temp_directory_path() / "ulmora-mod-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        std::filesystem::copy_file(tablasFile("347Mod.mdb"), m_dir / "347Mod.mdb");
        // The false asks for read-write access. SqliteFile does not ask SQLite to create files, so
        // a copy that is not there throws instead of becoming an empty database.
        m_db = std::make_unique<SqliteFile>(m_dir / "347Mod.mdb", false);
    }
    void TearDown() override
    {
        // Closes the connection before its file is deleted.
        m_db.reset();
        // Empty when the directory could not be made; there is then nothing to remove.
        if (!m_dir.empty())
            std::filesystem::remove_all(m_dir);
    }
    // The const does not keep tests from writing: SqliteFile::query is const because it leaves the
    // object alone, whatever its SQL does to the database. Valid once SetUp has succeeded.
    const SqliteFile& db() const { return *m_db; }

private:
    std::filesystem::path m_dir;
    // Held by pointer because SqliteFile opens its file on construction and cannot be copied,
    // while the path is known only in SetUp.
    std::unique_ptr<SqliteFile> m_db;
};

TEST_F(WorkingDatabaseTest, TablesHaveTheCurrentColumnsInOrder)
{
    struct Case {
        const char* name;
        std::vector<std::string> columns;
    };
    const Case cases[] = {
        {"TDeclarante",
         {"coddec", "dni_cifd", "nombred", "viad", "domiciliod", "numerod", "letrad", "escalerad", "pisod",
          "manod", "cod", "codpostald", "municipiod", "prefijod", "telefonod", "nombrepd", "prefijopd",
          "telefonopd"}},
        {"TPresentador",
         {"codpres", "dni_cif", "nombre", "via", "domicilio", "numero", "letra", "escalera", "piso", "mano",
          "cod", "codpostal", "municipio", "prefijo", "telefono", "nombrep", "prefijop", "telefonop"}},
        {"TDeclaraciones", {"coddecla", "coddecr", "ejercicio", "moneda"}},
        {"tOperadores",
         {"codope", "coddeclar", "provo", "paiso", "nifo", "razon", "claveopo", "importe", "impmet", "impinm",
          "claverep", "opeseg", "opearr", "ejerimpmet", "impopet1", "impopet2", "impopet3", "impopet4",
          "impmobt1", "impmobt2", "impmobt3", "impmobt4", "siglaspaisintra", "nifpaisintra", "opeivacaja",
          "opeinvsujpas", "operegposadu", "impanudevopecaj"}},
        {"TArrendamientos",
         {"codarr", "coddeclar", "prova", "provi", "paiso", "nifa", "razon", "importe", "municipioa", "refcat",
          "viaa", "domicilioa", "numeroa", "escaleraa", "pisoa", "puertaa"}},
        {"tGeneral", {"Idioma", "ActOnline"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mod.columnNames(c.name), c.columns);
    }
}

TEST_F(WorkingDatabaseTest, StartsEmptyWithOneSettingsRow)
{
    for (const char* table : {"TDeclarante", "TPresentador", "TDeclaraciones", "tOperadores", "TArrendamientos"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(mod.value(std::string("SELECT count(*) FROM ") + table), "0");
    }
    // query() turns all values into text, so the number -1 and the text "-1" would look alike;
    // typeof tells them apart.
    const auto settings = mod.query("SELECT Idioma, ActOnline, typeof(ActOnline) FROM tGeneral");
    ASSERT_EQ(settings.size(), 1u);
    EXPECT_EQ(settings[0], (SqliteFile::Row{"C", "-1", "integer"}));
}

TEST_F(WorkingDatabaseTest, AmountsAreWholeNumbers)
{
    struct Case {
        const char* name;
        const char* column;
    };
    const Case cases[] = {
        {"tOperadores", "importe"},  {"tOperadores", "impmet"},   {"tOperadores", "impinm"},
        {"tOperadores", "impopet1"}, {"tOperadores", "impopet4"}, {"tOperadores", "impmobt1"},
        {"tOperadores", "impmobt4"}, {"tOperadores", "impanudevopecaj"},
        {"TArrendamientos", "importe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "." + c.column);
        EXPECT_EQ(mod.value("SELECT type FROM pragma_table_info(?) WHERE name = ?", {c.name, c.column}), "INTEGER");
    }
}

// Asks SQLite how it would run each query, without needing any rows. The literal values are
// placeholders; what counts is which columns are filtered and sorted.
TEST_F(WorkingDatabaseTest, LookupsUseAnIndex)
{
    struct Case {
        const char* name;
        const char* sql;
    };
    const Case cases[] = {
        {"declarant by NIF", "SELECT coddec FROM TDeclarante WHERE dni_cifd = 'X'"},
        {"declarations of a declarant", "SELECT coddecla FROM TDeclaraciones WHERE coddecr = 1"},
        {"declaration of a declarant and year",
         "SELECT coddecla FROM TDeclaraciones WHERE coddecr = 1 AND ejercicio = 2010"},
        {"parties of a declaration", "SELECT codope FROM tOperadores WHERE coddeclar = 1 ORDER BY codope"},
        {"duplicate party",
         "SELECT codope FROM tOperadores WHERE coddeclar = 1 AND nifo = 'X' AND claveopo = 'A' AND opearr = ' '"
         " AND opeseg = ' ' AND claverep = ' ' AND ejerimpmet = 0 AND codope <> 0 AND opeivacaja = ' '"
         " AND opeinvsujpas = ' ' AND operegposadu = ' '"},
        {"leases of a declaration", "SELECT codarr FROM TArrendamientos WHERE coddeclar = 1 ORDER BY codarr"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string plan;
        // The last column of EXPLAIN QUERY PLAN holds the readable step, such as "SEARCH ... USING
        // INDEX ...". The steps are joined so that a failure prints the whole plan.
        for (const auto& row : mod.query(std::string("EXPLAIN QUERY PLAN ") + c.sql))
            plan += row.back() + "\n";
        // A plain full scan reads "SCAN" with no "USING". The next check refuses "USE TEMP
        // B-TREE", the step that appears when an ORDER BY needs a separate sort instead of
        // following an index.
        EXPECT_NE(plan.find("USING "), std::string::npos) << plan;
        EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << plan;
    }
}

// Two inserts give keys 1 and 2, key 2 is deleted, and the next insert must give 3. A plain
// INTEGER PRIMARY KEY takes the highest present key plus one and would give 2 again; SQLite's
// AUTOINCREMENT remembers the highest key ever used.
TEST_F(WorkingDatabaseCopyTest, DeletedKeysAreNeverGivenAgain)
{
    struct Case {
        const char* name;
        const char* insert;
        const char* key;
    };
    const Case cases[] = {
        // NIFs are unique: each insert brings its own.
        {"TDeclarante", "INSERT INTO TDeclarante (dni_cifd) VALUES (hex(randomblob(8)))", "coddec"},
        {"TPresentador", "INSERT INTO TPresentador (dni_cif) VALUES ('X')", "codpres"},
        {"TDeclaraciones", "INSERT INTO TDeclaraciones (coddecr) VALUES (1)", "coddecla"},
        {"tOperadores",
         "INSERT INTO tOperadores (coddeclar, siglaspaisintra, nifpaisintra, opeivacaja, opeinvsujpas,"
         " operegposadu) VALUES (1, '', '', ' ', ' ', ' ')",
         "codope"},
        {"TArrendamientos", "INSERT INTO TArrendamientos (coddeclar) VALUES (1)", "codarr"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string maxKey = std::string("SELECT max(") + c.key + ") FROM " + c.name;
        db().query(c.insert);
        db().query(c.insert);
        // Confirms that the table began empty and that 2 is the highest key. Deleting any lower
        // key would prove nothing, as it would not be given again in either case.
        ASSERT_EQ(db().value(maxKey), "2");
        db().query(std::string("DELETE FROM ") + c.name + " WHERE " + c.key + " = 2");
        db().query(c.insert);
        EXPECT_EQ(db().value(maxKey), "3");
    }
}

TEST_F(WorkingDatabaseCopyTest, UpgradedColumnsTakeTheirDefaults)
{
    db().query("INSERT INTO tOperadores (coddeclar, siglaspaisintra, nifpaisintra, opeivacaja, opeinvsujpas,"
               " operegposadu) VALUES (1, '', '', ' ', ' ', ' ')");
    // The twelve columns were left out of the insert, so each must read "0"; one without a default
    // would come back as "<null>". Row(12, "0") builds twelve copies of that text.
    EXPECT_EQ(db().query("SELECT impmet, impinm, ejerimpmet, impopet1, impopet2, impopet3, impopet4, impmobt1,"
                         " impmobt2, impmobt3, impmobt4, impanudevopecaj FROM tOperadores")[0],
              SqliteFile::Row(12, "0"));

    // prova is given and provi is not: provi must fall back to 0 and not follow the 48.
    db().query("INSERT INTO TArrendamientos (coddeclar, prova) VALUES (1, 48)");
    EXPECT_EQ(db().value("SELECT provi FROM TArrendamientos"), "0");
}

// Leaves out one of the five columns at a time, so each has to be refused by itself: NOT NULL and
// with no default to fill it.
TEST_F(WorkingDatabaseCopyTest, PartyColumnsOf2014AreRequired)
{
    const char* columns[] = {"siglaspaisintra", "nifpaisintra", "opeivacaja", "opeinvsujpas", "operegposadu"};
    for (const char* missing : columns) {
        SCOPED_TRACE(missing);
        // Names and values grow in step, so that both lists keep the same length. With one column
        // skipped, each has coddeclar and four more.
        std::string names = "coddeclar";
        std::string values = "1";
        for (const char* column : columns) {
            if (std::string(column) == missing)
                continue;
            names += std::string(", ") + column;
            values += ", ' '";
        }
        // query() throws the same type for any SQL error. That the omitted column is the cause
        // follows from the defaults test, where an insert naming all five succeeds.
        EXPECT_THROW(db().query("INSERT INTO tOperadores (" + names + ") VALUES (" + values + ")"),
                     std::runtime_error);
    }
    // None of the refused inserts may leave a row behind.
    EXPECT_EQ(db().value("SELECT count(*) FROM tOperadores"), "0");
}

TEST_F(WorkingDatabaseCopyTest, TextComparesAndSortsWithoutCase)
{
    db().query("INSERT INTO TDeclarante (dni_cifd, nombred) VALUES ('b12345678', 'zubiri sa'), "
               "('A87654321', 'ARRIETA SL'), ('c11111111', 'Mendia')");
    db().query("INSERT INTO tOperadores (coddeclar, nifo, claveopo, siglaspaisintra, nifpaisintra, opeivacaja,"
               " opeinvsujpas, operegposadu) VALUES (1, 'x1234567z', 'a', '', '', ' ', ' ', ' ')");

    struct Case {
        const char* name;
        const char* sql;
        const char* expected;
    };
    const Case cases[] = {
        {"declarant NIF", "SELECT nombred FROM TDeclarante WHERE dni_cifd = 'B12345678'", "zubiri sa"},
        {"names in order", "SELECT group_concat(nombred, '|') FROM (SELECT nombred FROM TDeclarante ORDER BY nombred)",
         "ARRIETA SL|Mendia|zubiri sa"},
        {"party NIF and key", "SELECT count(*) FROM tOperadores WHERE nifo = 'X1234567Z' AND claveopo = 'A'", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(db().value(c.sql), c.expected);
    }
}

} // namespace
