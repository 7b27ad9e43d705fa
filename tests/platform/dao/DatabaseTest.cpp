/*
 * Checks the dao database layer against real SQLite files: opening and its failures, bound
 * parameters, recordset movement, nested transactions, handle reuse, statement reuse and waiting
 * for locks. Each test works in its own temporary folder, and the fixture files are built with the
 * plain SQLite API so that the layer under test has no part in making them. Failures are compared
 * as numbers, by running the call through numeroDeError. Cached handles, the lock wait and the
 * wait hook outlive a single Database object, so tests that replace files or change these settings
 * must close handles and restore the settings in the order shown.
 */
#include "platform/dao/DaoError.h"
#include "platform/dao/Database.h"
#include "support/NumeroDeError.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <future>
#include <thread>
#include <utility>

using automation::Variant;

namespace {

// Builds a file with two rows: key 1 is UNO with 100, key 2 is DOS with a NULL importe. Later
// counts and keys rest on this. The file must not exist yet: otherwise CREATE TABLE fails,
// sqlite3_exec stops there and no rows are added. A second database in the same folder therefore
// needs another name.
QString makeDatabase(const QTemporaryDir& dir, const char* name = "prueba.db")
{
    const QString path = dir.filePath(QLatin1String(name));
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE t (k INTEGER PRIMARY KEY AUTOINCREMENT, nombre TEXT COLLATE NOCASE, importe INTEGER);"
                 "INSERT INTO t (nombre, importe) VALUES ('UNO', 100), ('DOS', NULL);",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return path;
}

} // namespace

TEST(Database, OpeningWhatIsNoDatabaseFailsAndLeavesTheFile)
{
    QTemporaryDir dir;
    QFile text(dir.filePath(QStringLiteral("texto.mdb")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("esto no es una base de datos, solo texto que ocupa una pagina entera............");
    text.close();
    // Read before any open is tried, so the comparison at the end shows whether a refused open
    // altered the bytes.
    const QByteArray before = [&] { QFile f(text.fileName()); f.open(QIODevice::ReadOnly); return f.readAll(); }();

    struct Case
    {
        const char* name;
        QString path;
        int number;
    };
    const Case cases[] = {
        {"missing file", dir.filePath(QStringLiteral("nada.mdb")), dao::ErrorNumber::FileNotFound},
        {"folder", dir.path(), dao::ErrorNumber::FileNotFound},
        {"empty path", QString(), dao::ErrorNumber::FileNotFound},
        {"text file", text.fileName(), dao::ErrorNumber::NotADatabase},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(numeroDeError([&] { dao::Database::open(c.path); }), c.number);
    }
    QFile after(text.fileName());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
    // SQLite's default open creates a missing file, so a failed open must also be shown to leave
    // nothing behind.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("nada.mdb"))));
}

TEST(Database, ValuesAreBoundNeverSpliced)
{
    QTemporaryDir dir;
    dao::Database db = dao::Database::open(makeDatabase(dir));
    const QString hostile = QStringLiteral("O'BRIEN'; DROP TABLE t;--");
    // The amount goes in as a double. The column's INTEGER affinity stores a whole number such as
    // 123456.0 as an integer, which is why it is read back below as a Long.
    db.execute(QStringLiteral("INSERT INTO t (nombre, importe) VALUES (?, ?)"), {hostile, Variant(123456.0)});
    const qint64 key = db.lastInsertId();
    dao::Recordset rs = db.openRecordset(QStringLiteral("SELECT nombre, importe FROM t WHERE k = ?"), {Variant(std::int32_t(key))});
    ASSERT_EQ(rs.recordCount(), 1);
    // The query says nombre and the lookup NOMBRE, so this also covers field names matching
    // without case.
    EXPECT_EQ(rs.field(QStringLiteral("NOMBRE")).toString(), hostile);
    EXPECT_EQ(rs.field(1).type(), automation::VarType::Long);
    EXPECT_EQ(rs.field(1).toLong(), 123456);
    EXPECT_TRUE(db.hasTable(QStringLiteral("T")));
    // Whoever wrote the file, its schema is not trusted to call functions.
    EXPECT_EQ(db.scalar(QStringLiteral("PRAGMA trusted_schema")).toLong(), 0);
}

TEST(Database, RecordsetMovesAndReportsMissingRowsAndFields)
{
    QTemporaryDir dir;
    dao::Database db = dao::Database::open(makeDatabase(dir));
    dao::Recordset rs = db.openRecordset(QStringLiteral("SELECT nombre, importe FROM t ORDER BY k"));
    EXPECT_EQ(rs.recordCount(), 2);
    rs.moveLast();
    // The last row is DOS, whose importe is NULL; it must arrive as a null and not as 0.
    EXPECT_TRUE(rs.field(1).isNull());
    rs.moveFirst();
    EXPECT_EQ(rs.field(0).toString(), QStringLiteral("UNO"));
    rs.moveNext();
    // With two rows, the first step reaches DOS and the second passes the end, where there is no
    // row to read.
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(numeroDeError([&] { (void)rs.field(0); }), dao::ErrorNumber::NoCurrentRecord);
    // Going back to the first row matters: past the end, the lookup would fail for want of a row
    // and not for the unknown field.
    EXPECT_EQ(numeroDeError([&] { rs.moveFirst(); (void)rs.field(QStringLiteral("nada")); }), dao::ErrorNumber::NoSuchField);
    EXPECT_EQ(numeroDeError([&] { db.openRecordset(QStringLiteral("SELECT * FROM nada")); }), dao::ErrorNumber::NoSuchTable);
}

TEST(Database, TransactionRollsBackUnlessCommitted)
{
    QTemporaryDir dir;
    dao::Database db = dao::Database::open(makeDatabase(dir));
    {
        dao::Transaction t(db);
        db.execute(QStringLiteral("DELETE FROM t"));
        {
            // Neither level commits. The table goes from 2 rows to 0, then to 1 with TRES, and
            // both rollbacks together must bring back the original 2.
            dao::Transaction inner(db);
            db.execute(QStringLiteral("INSERT INTO t (nombre) VALUES ('TRES')"));
        }
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM t")).toLong(), 2);
    {
        dao::Transaction t(db);
        db.execute(QStringLiteral("DELETE FROM t WHERE nombre = ?"), {QStringLiteral("uno")});
        EXPECT_EQ(db.changes(), 1); // text compares without case
        t.commit();
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM t")).toLong(), 1);
}

TEST(Database, AReplacedFileIsOpenedAfresh)
{
    QTemporaryDir dir;
    const QString path = makeDatabase(dir);
    dao::Database::open(path).execute(QStringLiteral("DELETE FROM t"));
    // The handle on the first file has to be closed before the file goes; a reused one would count
    // 0 rows where the new file has 2.
    dao::closeCachedHandles(path);
    ASSERT_TRUE(QFile::remove(path));
    makeDatabase(dir);
    EXPECT_EQ(dao::Database::open(path).scalar(QStringLiteral("SELECT count(*) FROM t")).toLong(), 2);

    // Replaced behind the cache's back: a caller that may run after a
    // replacement asks for the check, and the stale handle is not reused.
    const QString other = makeDatabase(dir, "otra.db");
    // Leaves one row in this file, so the count tells it apart from the two-row file it is about
    // to replace.
    dao::Database::open(other).execute(QStringLiteral("DELETE FROM t WHERE k = 1"));
    dao::closeCachedHandles(other);
    // QFile::rename does not overwrite, so the old file must go first. The handle cached for this
    // path is deliberately not closed here.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(other, path));
    dao::dropIfReplaced(path);
    EXPECT_EQ(dao::Database::open(path).scalar(QStringLiteral("SELECT count(*) FROM t")).toLong(), 1);
    // A file that is gone is reported as missing once the check forgets it.
    ASSERT_TRUE(QFile::remove(path));
    dao::dropIfReplaced(path);
    EXPECT_EQ(numeroDeError([&] { dao::Database::open(path); }), dao::ErrorNumber::FileNotFound);
}

TEST(Database, ReadOnlyOpeningRefusesWrites)
{
    QTemporaryDir dir;
    dao::Database db = dao::Database::open(makeDatabase(dir), dao::OpenMode::ReadOnly);
    EXPECT_EQ(numeroDeError([&] { db.execute(QStringLiteral("DELETE FROM t")); }), dao::ErrorNumber::CouldNotUpdate);
}

TEST(Database, TheSameQueryRunsInsideItsOwnRowLoop)
{
    QTemporaryDir dir;
    dao::Database db = dao::Database::open(makeDatabase(dir));
    const QString all = QStringLiteral("SELECT k FROM t ORDER BY k");
    std::vector<int> outer;
    int inner = 0;
    db.forEachRow(all, {}, [&](const std::vector<Variant>& row) {
        outer.push_back(int(row[0].toLong()));
        // If the nested run reset the outer statement, the loop would begin again at key 1 without
        // end; the throw turns that into a failure.
        if (outer.size() > 2)
            throw std::runtime_error("the outer loop started again");
        // Same text as the outer query, run to its end for each outer row: 2 times 2 gives the 4
        // counted below.
        db.forEachRow(all, {}, [&](const std::vector<Variant>&) { ++inner; });
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM t")).toLong(), 2);
    });
    EXPECT_EQ(outer, (std::vector<int>{1, 2}));
    EXPECT_EQ(inner, 4);
}

TEST(Database, AFullStatementCacheKeepsTheStatementBeingStepped)
{
    QTemporaryDir dir;
    dao::Database db = dao::Database::open(makeDatabase(dir));
    std::vector<int> keys;
    db.forEachRow(QStringLiteral("SELECT k FROM t ORDER BY k"), {}, [&](const std::vector<Variant>& row) {
        keys.push_back(int(row[0].toLong()));
        // Enough distinct texts to pass the cache's limit while the loop runs.
        for (int i = 0; i < 300; ++i)
            db.scalar(QStringLiteral("SELECT %1 + count(*) FROM t").arg(i));
    });
    EXPECT_EQ(keys, (std::vector<int>{1, 2}));
    // Same text as the finished loop. It must start from the first row again, giving 1, and not
    // carry on from where the loop stopped.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT k FROM t ORDER BY k")).toLong(), 1);
}

namespace {

std::vector<bool> g_waits;
// Kept by the test that releases a lock once a statement waits for it.
std::promise<void>* g_waitBegan = nullptr;
// Records each start (true) and end (false) of a wait. The exchange clears the pointer before the
// promise is set, because setting a promise twice throws.
void recordWait(bool waiting)
{
    g_waits.push_back(waiting);
    if (waiting && g_waitBegan)
        std::exchange(g_waitBegan, nullptr)->set_value();
}

// Another program's write transaction on `path`, held until release().
class OtherWriter
{
public:
    // Uses its own SQLite connection, so its lock competes with the dao handle. BEGIN IMMEDIATE
    // takes the write lock at once.
    explicit OtherWriter(const QString& path)
    {
        sqlite3_open(QFile::encodeName(path).constData(), &m_db);
        sqlite3_exec(m_db, "BEGIN IMMEDIATE; INSERT INTO t (nombre) VALUES ('OTRO')", nullptr, nullptr, nullptr);
    }
    // After an earlier release() the second COMMIT finds no transaction, and its error is ignored.
    ~OtherWriter() { release(); sqlite3_close(m_db); }
    void release() { sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr); }

private:
    sqlite3* m_db = nullptr;
};

} // namespace

TEST(Database, AWriterWaitsForAnotherProgramsLockWithTheWaitCursor)
{
    EXPECT_EQ(dao::lockWait(), dao::kDefaultLockWaitMs);
    QTemporaryDir dir;
    const QString path = makeDatabase(dir);
    // The journal mode is stored in the file, so connections opened later use WAL too.
    dao::Database::open(path).execute(QStringLiteral("PRAGMA journal_mode=WAL"));
    dao::closeCachedHandles(path);
    dao::setWaitHook(&recordWait);

    {
        // Released once the statement waits (the program's own limit, which
        // no busy machine reaches): the write goes through.
        dao::Database db = dao::Database::open(path);
        // Declared after db, so the database is already open when the lock is taken and only the
        // INSERT has to wait.
        OtherWriter other(path);
        std::promise<void> waitBegan;
        g_waitBegan = &waitBegan;
        std::thread releaser([&other, began = waitBegan.get_future()] {
            began.wait();
            other.release();
        });
        g_waits.clear();
        EXPECT_EQ(numeroDeError([&] { db.execute(QStringLiteral("INSERT INTO t (nombre) VALUES ('MIO')")); }), 0);
        // A statement that never waited still lets the releaser end.
        if (g_waitBegan)
            std::exchange(g_waitBegan, nullptr)->set_value();
        // Must come before the block ends, since the thread uses both the promise's state and the
        // other writer.
        releaser.join();
        EXPECT_EQ(g_waits, (std::vector<bool>{true, false}));
    }
    // Without this the next open could reuse a handle made under the default wait.
    dao::closeCachedHandles(path);
    dao::setLockWait(300);
    dao::Database db = dao::Database::open(path);
    dao::setLockWait(dao::kDefaultLockWaitMs);
    {
        // Never released: "locked" once the wait is over, and nothing of
        // ours is written.
        OtherWriter other(path);
        g_waits.clear();
        // The transaction is empty, so the error has to come from starting it, not from a later
        // write.
        EXPECT_EQ(numeroDeError([&] { dao::Transaction t(db); }), dao::ErrorNumber::TableLocked);
        EXPECT_EQ(g_waits, (std::vector<bool>{true, false}));
    }
    dao::setWaitHook(nullptr);
    // Two original rows, OTRO and MIO from the first block, and the second OTRO, committed when
    // its writer is destroyed: 5.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM t")).toLong(), 5);
}
