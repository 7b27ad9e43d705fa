// One read transaction held across the requests of a run: what they read
// while another connection writes, what it refuses, and how it ends.
#include "platform/dao/DaoError.h"
#include "platform/dao/Database.h"
#include "platform/dao/ReadSnapshot.h"
#include "support/NumeroDeError.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

QString makeDatabase(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("instantanea.db"));
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL;"
                 "CREATE TABLE t (k INTEGER PRIMARY KEY AUTOINCREMENT, nombre TEXT, importe INTEGER);"
                 "INSERT INTO t (nombre, importe) VALUES ('UNO', 100), ('DOS', 200);",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return path;
}

// Another program's connection to the same file.
class OtraConexion
{
public:
    explicit OtraConexion(const QString& path)
    {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
    }
    ~OtraConexion() { sqlite3_close(m_db); }

    // The first column of the first row of `sql`; -1 when it failed.
    qint64 run(const char* sql)
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) != SQLITE_OK)
            return -1;
        int rc = sqlite3_step(statement);
        const qint64 value = rc == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : 0;
        while (rc == SQLITE_ROW)
            rc = sqlite3_step(statement);
        sqlite3_finalize(statement);
        return rc == SQLITE_DONE ? value : -1;
    }

private:
    sqlite3* m_db = nullptr;
};

// What one request of the program reads: rows and their amounts.
std::pair<qint64, qint64> leer(const QString& path)
{
    dao::Database db = dao::Database::open(path);
    return {db.scalar(QStringLiteral("SELECT count(*) FROM t")).toLong(),
            qint64(db.scalar(QStringLiteral("SELECT COALESCE(SUM(importe), 0) FROM t")).toDouble())};
}

} // namespace

TEST(ReadSnapshot, RequestsReadTheMomentItBeganWhileAnotherConnectionWrites)
{
    struct Case
    {
        const char* name;
        const char* sql;
        std::pair<qint64, qint64> after;
    };
    const Case cases[] = {
        {"rows added", "INSERT INTO t (nombre, importe) VALUES ('TRES', 300)", {3, 600}},
        {"a row deleted", "DELETE FROM t WHERE k = 1", {1, 200}},
        {"amounts changed", "UPDATE t SET importe = importe * 10", {2, 3000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = makeDatabase(dir);
        OtraConexion otra(path);
        dao::beginReadSnapshot(path);
        EXPECT_TRUE(dao::inReadSnapshot(path));
        const std::pair<qint64, qint64> before{2, 300};
        EXPECT_EQ(leer(path), before);
        ASSERT_EQ(otra.run(c.sql), 0);
        EXPECT_EQ(otra.run("SELECT count(*) FROM t"), c.after.first);
        EXPECT_EQ(leer(path), before);
        EXPECT_EQ(leer(path), before);
        dao::endReadSnapshot(path);
        EXPECT_FALSE(dao::inReadSnapshot(path));
        EXPECT_EQ(leer(path), c.after);
        dao::closeCachedHandles(path);
    }
}

// A write inside the moment would be lost with it or stored under it: it is
// refused, whichever way it is made, and nothing is stored.
TEST(ReadSnapshot, RefusesEveryWriteUntilItEnds)
{
    QTemporaryDir dir;
    const QString path = makeDatabase(dir);
    dao::beginReadSnapshot(path);
    dao::Database db = dao::Database::open(path);
    EXPECT_NE(numeroDeError([&] { db.execute(QStringLiteral("DELETE FROM t")); }), 0);
    EXPECT_NE(numeroDeError([&] {
                  dao::Transaction t(db);
                  db.execute(QStringLiteral("INSERT INTO t (nombre) VALUES ('TRES')"));
                  t.commit();
              }),
              0);
    EXPECT_TRUE(dao::inReadSnapshot(path));
    dao::endReadSnapshot(path);
    EXPECT_EQ(OtraConexion(path).run("SELECT count(*) FROM t"), 2);
    db.execute(QStringLiteral("DELETE FROM t WHERE k = 1"));
    EXPECT_EQ(OtraConexion(path).run("SELECT count(*) FROM t"), 1);
    dao::closeCachedHandles(path);
}

TEST(ReadSnapshot, NestedHoldsEndWithTheOutermost)
{
    QTemporaryDir dir;
    const QString path = makeDatabase(dir);
    OtraConexion otra(path);
    dao::beginReadSnapshot(path);
    EXPECT_EQ(leer(path).first, 2);
    dao::beginReadSnapshot(path);
    ASSERT_EQ(otra.run("DELETE FROM t WHERE k = 2"), 0);
    dao::endReadSnapshot(path);
    EXPECT_EQ(leer(path).first, 2);
    dao::endReadSnapshot(path);
    EXPECT_EQ(leer(path).first, 1);
    // An end without a begin changes nothing.
    dao::endReadSnapshot(path);
    EXPECT_EQ(leer(path).first, 1);
    dao::closeCachedHandles(path);
}

// A backup or a restore closes the cached handles: the moment goes with
// them, so that nothing holds the file, and the end that follows does
// nothing.
TEST(ReadSnapshot, ClosingTheCachedHandlesLetsTheFileGo)
{
    QTemporaryDir dir;
    const QString path = makeDatabase(dir);
    OtraConexion otra(path);
    dao::beginReadSnapshot(path);
    ASSERT_EQ(otra.run("INSERT INTO t (nombre, importe) VALUES ('TRES', 300)"), 0);
    // Held: the log cannot be emptied into the file past the moment.
    EXPECT_EQ(otra.run("PRAGMA wal_checkpoint(TRUNCATE)"), 1);
    dao::closeCachedHandles(path);
    EXPECT_EQ(otra.run("PRAGMA wal_checkpoint(TRUNCATE)"), 0);
    EXPECT_EQ(leer(path).first, 3);
    EXPECT_FALSE(dao::inReadSnapshot(path));
    dao::endReadSnapshot(path);
    dao::Database::open(path).execute(QStringLiteral("DELETE FROM t WHERE k = 1"));
    EXPECT_EQ(otra.run("SELECT count(*) FROM t"), 2);
    dao::closeCachedHandles(path);
}

TEST(ReadSnapshot, CannotBeginInsideAWrite)
{
    QTemporaryDir dir;
    const QString path = makeDatabase(dir);
    dao::Database db = dao::Database::open(path);
    {
        dao::Transaction t(db);
        db.execute(QStringLiteral("DELETE FROM t WHERE k = 1"));
        EXPECT_EQ(numeroDeError([&] { dao::beginReadSnapshot(path); }), dao::ErrorNumber::EngineError);
        EXPECT_FALSE(dao::inReadSnapshot(path));
        t.commit();
    }
    EXPECT_EQ(OtraConexion(path).run("SELECT count(*) FROM t"), 1);
    db.execute(QStringLiteral("DELETE FROM t"));
    EXPECT_EQ(OtraConexion(path).run("SELECT count(*) FROM t"), 0);
    dao::closeCachedHandles(path);
}
