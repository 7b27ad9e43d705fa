#include "platform/dao/DatabaseCopy.h"

#include "support/DiscoLleno.h"
#include "support/OrdinaryUser.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cerrno>

namespace {

void run(const QString& path, const char* sql, bool keepLog = false)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    // As a program killed after saving leaves it: the save in the log.
    if (keepLog)
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << sql;
}

int rows(const QString& path)
{
    sqlite3* db = nullptr;
    int n = -1;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM t", -1, &st, nullptr) == SQLITE_OK
            && sqlite3_step(st) == SQLITE_ROW)
            n = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return n;
}

constexpr auto kReadOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
constexpr auto kFolderReadOnly = kReadOnly | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
constexpr auto kFolderOpen = kFolderReadOnly | QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;

// The installed working database of a program whose folder the user cannot
// write, left by a run that ended without closing it.
TEST(CopyDatabase, TakesTheLastSaveInTheLogFromAFolderNobodyMayWrite)
{
    struct Case
    {
        const char* name;
        bool log;
        bool sharedMemory;
    };
    const Case cases[] = {
        {"log and its shared memory", true, true},
        {"log alone", true, false},
        {"no log, the file in write-ahead mode", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        QFile::setPermissions(dir.path(), kFolderReadOnly | QFile::WriteOwner);
        const QString installed = dir.filePath(QStringLiteral("Tablas"));
        const QString user = dir.filePath(QStringLiteral("usuario"));
        ASSERT_TRUE(QDir().mkpath(installed) && QDir().mkpath(user));
        const QString source = installed + QStringLiteral("/347Mod.mdb");
        run(source, "PRAGMA journal_mode = WAL; CREATE TABLE t (x); INSERT INTO t VALUES (1);");
        run(source, "INSERT INTO t VALUES (2)", c.log);
        if (!c.sharedMemory)
            QFile::remove(source + QStringLiteral("-shm"));
        const QStringList before = QDir(installed).entryList(QDir::Files);
        for (const QString& name : before)
            QFile::setPermissions(installed + QLatin1Char('/') + name, kReadOnly);
        QFile::setPermissions(installed, kFolderReadOnly);
        QFile::setPermissions(user, kFolderOpen);

        const QString copy = user + QStringLiteral("/347Mod.mdb");
        EXPECT_TRUE(asOrdinaryUser([&] { return dao::copyDatabase(source, copy); }));
        QFile::setPermissions(installed, kFolderOpen);
        EXPECT_EQ(QDir(user).entryList(QDir::Files).join(u' '), QStringLiteral("347Mod.mdb"));
        EXPECT_EQ(QDir(installed).entryList(QDir::Files), before);
        EXPECT_EQ(rows(copy), 2);
    }
}

// A backup or restore ended midway leaves its temporary copy beside the
// target; the next copy into that folder removes it, logs included, and
// leaves every other file, and a copy being written now, as they are.
TEST(CopyDatabase, RemovesWhatCopiesEndedMidwayLeft)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("origen.mdb"));
    run(source, "CREATE TABLE t (x); INSERT INTO t VALUES (1);");
    const QString folder = dir.filePath(QStringLiteral("copias"));
    ASSERT_TRUE(QDir().mkpath(folder));
    enum Content { Database, Empty, Text };
    struct Case
    {
        const char* name;
        const char* file;
        Content content;
        const char* companion;
        bool stays;
    };
    const Case cases[] = {
        {"backup with its journal", "copia_2024-01-31_1200.mdb.Ab12Cd", Database, "-journal", false},
        {"previous file of a restore with its log", "347Mod.mdb.anterior.XyZ789", Database, "-wal", false},
        {"restore's copy not yet written", "347Mod.mdb.Qq11Ww", Empty, nullptr, false},
        {"a finished backup", "copia_2024-01-31_1200.mdb", Database, nullptr, true},
        {"a text file of that name", "notas.txt.Ab12Cd", Text, nullptr, true},
        {"a database without an extension before the six letters", "informe.backup", Database, nullptr, true},
        {"a whole database without a journal: a name the user chose", "347Mod.mdb.backup", Database, nullptr, true},
    };
    for (const Case& c : cases) {
        const QString path = folder + QLatin1Char('/') + QLatin1String(c.file);
        if (c.content == Database)
            run(path, "CREATE TABLE t (x)");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::Append));
        if (c.content == Text)
            f.write("texto\n");
        if (c.companion) {
            QFile companion(path + QLatin1String(c.companion));
            ASSERT_TRUE(companion.open(QIODevice::WriteOnly));
            companion.write(QByteArray(4096, '\0'));
        }
    }
    // Another copy of the program writing its backup now.
    const QString live = folder + QStringLiteral("/otra.mdb.Zz99Yy");
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(live).constData(), &writer), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(writer, "BEGIN EXCLUSIVE; CREATE TABLE t (x);", nullptr, nullptr, nullptr), SQLITE_OK);

    EXPECT_TRUE(dao::copyDatabase(source, folder + QStringLiteral("/nueva.mdb")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder + QLatin1Char('/') + QLatin1String(c.file);
        EXPECT_EQ(QFileInfo::exists(path), c.stays);
        if (c.companion) {
            EXPECT_EQ(QFileInfo::exists(path + QLatin1String(c.companion)), c.stays);
        }
    }
    EXPECT_TRUE(QFileInfo::exists(live));
    EXPECT_EQ(rows(folder + QStringLiteral("/nueva.mdb")), 1);
    sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(writer);
}

// A file that is no whole database with its tables is told from one the
// system would not let be read: the first may be replaced by a backup, the
// second may be whole.
TEST(CheckDatabaseWithTables, TellsADamagedFileFromOneTheSystemWouldNotRead)
{
    enum Reader { Superuser, DiskFull, OrdinaryUser };
    const auto overwrite = [](const QString& path, qint64 at, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        if (at == 0) {
            ASSERT_TRUE(f.resize(0));
        }
        ASSERT_TRUE(f.seek(at));
        f.write(bytes);
    };
    // A save left in the log, as a program ended without closing the file.
    const auto savedInTheLog = [](const QString& path) {
        run(path, "PRAGMA journal_mode = WAL");
        run(path, "INSERT INTO b VALUES (2)", true);
    };
    struct Case
    {
        const char* name;
        std::function<void(const QString&)> prepare;
        Reader reader;
        dao::DatabaseCheck::State state;
    };
    const Case cases[] = {
        {"whole", [](const QString&) {}, Superuser, dao::DatabaseCheck::Whole},
        {"whole, its last save in the log", savedInTheLog, Superuser, dao::DatabaseCheck::Whole},
        {"empty", [&](const QString& p) { overwrite(p, 0, {}); }, Superuser, dao::DatabaseCheck::Damaged},
        {"a text file", [&](const QString& p) { overwrite(p, 0, QByteArray("no es una base\n").repeated(400)); },
         Superuser, dao::DatabaseCheck::Damaged},
        {"a table missing", [](const QString& p) { run(p, "DROP TABLE b"); }, Superuser,
         dao::DatabaseCheck::Damaged},
        {"a damaged page", [&](const QString& p) { overwrite(p, 4096, QByteArray(64, '\xff')); }, Superuser,
         dao::DatabaseCheck::Damaged},
        // Reading the log needs its shared memory made whole, a write the
        // full disk refuses.
        {"the disk full, the log's shared memory half made",
         [&](const QString& p) {
             savedInTheLog(p);
             overwrite(p + QStringLiteral("-shm"), 0, {});
         },
         DiskFull, dao::DatabaseCheck::Refused},
        // Nor can it be made in a folder the user may not write.
        {"the log's shared memory not to be made",
         [&](const QString& p) {
             savedInTheLog(p);
             QFile::remove(p + QStringLiteral("-shm"));
             QFile::setPermissions(QFileInfo(p).absolutePath(), kFolderReadOnly);
         },
         OrdinaryUser, dao::DatabaseCheck::Refused},
    };
    const QStringList tables = {QStringLiteral("A"), QStringLiteral("b")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        QFile::setPermissions(dir.path(), kFolderOpen);
        const QString path = dir.filePath(QStringLiteral("datos.mdb"));
        run(path, "PRAGMA page_size = 4096; CREATE TABLE a (x); CREATE TABLE b (x); INSERT INTO b VALUES (1);");
        c.prepare(path);
        for (const QString& name : QDir(dir.path()).entryList(QDir::Files))
            QFile::setPermissions(dir.filePath(name), kFolderOpen);
        dao::DatabaseCheck check;
        if (c.reader == OrdinaryUser) {
            EXPECT_TRUE(asOrdinaryUser([&] {
                return dao::checkDatabaseWithTables(path, tables, 1 << 20).state == c.state;
            }));
        } else {
            DiscoLleno full(c.reader == DiskFull ? 1 : RLIM_INFINITY);
            ASSERT_TRUE(full.puesto());
            check = dao::checkDatabaseWithTables(path, tables, 1 << 20);
            EXPECT_EQ(check.state, c.state);
        }
        QFile::setPermissions(dir.path(), kFolderOpen);
        if (c.reader == DiskFull) {
            EXPECT_EQ(check.systemError, EFBIG) << check.failure.toStdString();
        }
    }
}

} // namespace
