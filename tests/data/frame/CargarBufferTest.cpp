/*
 * Checks how records become Variant arrays. Small recordsets made in memory go through
 * CargarBuffer in its three shapes: one row, the first column, or a whole table. A real SQLite
 * file then serves to compare CargarTabla, which reads a query directly, with the table built from
 * a recordset of the same query. The last test covers the rules applied to texts on their way into
 * storage and the way back from accent to apostrophe.
 */
#include "data/CargarBuffer.h"
#include "data/TextoGuardado.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

using automation::Variant;
using tesmarn::CargarBuffer;

namespace {

// Record r holds the text "D" plus r, the number r and a null, so rows(2) gives D0, 0, null and
// D1, 1, null.
dao::Recordset rows(int count)
{
    std::vector<std::vector<Variant>> data;
    for (int r = 0; r < count; ++r)
        data.push_back({Variant(QStringLiteral("D%1").arg(r)), Variant(std::int32_t(r)), Variant::null()});
    return dao::Recordset({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, std::move(data));
}

} // namespace

TEST(CargarBuffer, NoRowGivesNullInEveryShape)
{
    for (int forma : {0, 1, 2}) {
        SCOPED_TRACE(forma);
        dao::Recordset rs = rows(0);
        EXPECT_TRUE(CargarBuffer(rs, forma).isNull());
    }
}

TEST(CargarBuffer, TableShapeLeavesRowZeroAndTheLastColumnEmpty)
{
    dao::Recordset rs = rows(2);
    const Variant t = CargarBuffer(rs, 2);
    // The first index is the column and the second the row. Three fields take columns 0 to 2 and
    // leave column 3 empty; two records take rows 1 and 2, so the second record's text is at (0,
    // 2).
    EXPECT_EQ(t.lbound(1), 0);
    EXPECT_EQ(t.ubound(1), 3);
    EXPECT_EQ(t.ubound(2), 2);
    EXPECT_EQ(t.at(0, 2).toString(), QStringLiteral("D1"));
    EXPECT_EQ(t.at(1, 2).toString(), QStringLiteral("1"));
    EXPECT_EQ(t.at(2, 1).toString(), QString()); // a null value reads as ""
    EXPECT_TRUE(t.at(0, 0).isEmpty());
    EXPECT_TRUE(t.at(3, 1).isEmpty());
}

TEST(CargarBuffer, OneRowAndFirstColumnShapes)
{
    dao::Recordset one = rows(1);
    const Variant r = CargarBuffer(one, 0);
    // One row comes as a flat array: the three fields in slots 0 to 2, then an empty slot 3.
    EXPECT_EQ(r.ubound(), 3);
    EXPECT_TRUE(r.at(3).isEmpty());
    dao::Recordset three = rows(3);
    const Variant c = CargarBuffer(three, 1);
    // The first column has no spare slot: three rows fill 0 to 2.
    EXPECT_EQ(c.ubound(), 2);
    EXPECT_EQ(c.at(2).toString(), QStringLiteral("D2"));
}

// The table read straight from a query holds, cell for cell, what the
// table built from its recordset holds: texts, whole numbers within and
// beyond 32 bits, fractions, nulls, a stored acute accent, a text repeated
// from the row above; whatever the rows counted beforehand say.
TEST(CargarBuffer, ATableReadStraightFromTheQueryIsTheTableOfItsRecordset)
{
    // Declared before the database so that it is destroyed after it: its destructor deletes the
    // folder with the file.
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("tabla.db"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(ruta).constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE t (k INTEGER PRIMARY KEY, nombre TEXT, importe INTEGER, tasa REAL, nota TEXT);"
                           "INSERT INTO t VALUES (1, 'O\u00B4HARA', 100, 1.5, NULL),"
                           " (2, 'O\u00B4HARA', 3000000000, 110.0, 'X'), (3, 'ANA', -5, NULL, 'X'),"
                           " (4, NULL, NULL, 2.25, '');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    dao::Database base = dao::Database::open(ruta);

    struct Caso
    {
        const char* name;
        const char* sql;
        const char* contar; // "": counted by a first pass over the query
    };
    // The table has four rows, so counts of 1, 10 and 0 are wrong on purpose: the result must
    // follow the rows read, not the count.
    const Caso casos[] = {
        {"every row", "SELECT * FROM t ORDER BY k", ""},
        {"every row, counted", "SELECT * FROM t ORDER BY k", "SELECT count(*) FROM t"},
        {"every row, fewer counted", "SELECT * FROM t ORDER BY k", "SELECT 1"},
        {"every row, more counted", "SELECT * FROM t ORDER BY k", "SELECT 10"},
        {"every row, none counted", "SELECT * FROM t ORDER BY k", "SELECT 0"},
        {"no row", "SELECT * FROM t WHERE k > 99", ""},
        {"no row, some counted", "SELECT * FROM t WHERE k > 99", "SELECT 3"},
        {"one column", "SELECT nota FROM t ORDER BY k DESC", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        const QString sql = QString::fromLatin1(c.sql);
        dao::Recordset rs = base.openRecordset(sql);
        const Variant esperada = CargarBuffer(rs, tesmarn::FormaTabla);
        EXPECT_EQ(tesmarn::CargarTabla(base, sql, {}, QString::fromLatin1(c.contar)), esperada);
    }
    // The loop compares the two ways with each other; these fixed values also catch a mistake that
    // both share.
    const Variant tabla = tesmarn::CargarTabla(base, QStringLiteral("SELECT * FROM t ORDER BY k"), {});
    EXPECT_EQ(tabla.at(1, 1).toString(), QStringLiteral("O'HARA"));
    EXPECT_EQ(tabla.at(2, 2).toString(), QStringLiteral("3000000000"));
    EXPECT_EQ(tabla.at(3, 2).toString(), QStringLiteral("110"));
    EXPECT_EQ(tabla.at(4, 1).toString(), QString());
    EXPECT_EQ(base.countRows(QStringLiteral("SELECT * FROM t WHERE k < ?"), {Variant(std::int32_t(4))}), 3);
}

TEST(StoredText, ApostrophesTravelAsAcuteAccents)
{
    using tesmarn::ReglaTexto;
    EXPECT_EQ(tesmarn::AplicarRegla(QStringLiteral("O'BRIEN"), ReglaTexto::BlancoSinComillas), QStringLiteral("O\u00B4BRIEN"));
    // No trimming comes before the test for an empty text: "" becomes one blank, while two blanks
    // stay two.
    EXPECT_EQ(tesmarn::AplicarRegla(QString(), ReglaTexto::BlancoSiVacio), QStringLiteral(" "));
    EXPECT_EQ(tesmarn::AplicarRegla(QStringLiteral("  "), ReglaTexto::BlancoSiVacio), QStringLiteral("  "));
    EXPECT_EQ(tesmarn::AplicarRegla(QString(), ReglaTexto::SinCambio), QString());
    EXPECT_EQ(tesmarn::PonerComillas(Variant(QStringLiteral("O\u00B4BRIEN"))), QStringLiteral("O'BRIEN"));
}
