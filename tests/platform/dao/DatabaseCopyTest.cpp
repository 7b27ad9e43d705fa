#include "platform/dao/DatabaseCopy.h"

#include "support/ArchivosDelUsuario.h"
#include "support/DiscoLleno.h"
#include "support/OtroPrograma.h"
#include "support/OrdinaryUser.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cerrno>
#include <csignal>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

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
        EjecutarEnBase(source, "PRAGMA journal_mode = WAL; CREATE TABLE t (x); INSERT INTO t VALUES (1);");
        EjecutarEnBase(source, "INSERT INTO t VALUES (2)", c.log);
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

// The names in `folder`, in order.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// The first name in `folder` that begins with `prefix`, waited for up to
// ten seconds; `minimumSize` bytes long at least.
QString awaitFile(const QString& folder, const QString& prefix, qint64 minimumSize = 0)
{
    for (int i = 0; i < 100000; ++i) {
        for (const QString& name : entries(folder)) {
            if (name.startsWith(prefix) && QFileInfo(folder + QLatin1Char('/') + name).size() >= minimumSize)
                return folder + QLatin1Char('/') + name;
        }
        usleep(100);
    }
    return QString();
}

// A backup or restore ended midway leaves its temporary copy beside the
// target; the next copy into that folder removes it, its journal or log
// included, whatever its content. The user's own files in that folder stay
// as they are, and unopened, whatever their name or content: databases with
// a log or journal, one open in another program, an empty file, a pipe.
TEST(CopyDatabase, RemovesOnlyWhatItsOwnCopiesEndedMidwayLeft)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("origen.mdb"));
    EjecutarEnBase(source, "CREATE TABLE t (x); INSERT INTO t VALUES (1);");
    const QString folder = dir.filePath(QStringLiteral("copias"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ArchivosDelUsuario user(folder);
    const QStringList leftovers = DejarSobrantesPropios(folder);
    const QStringList before = entries(folder);

    const QString copy = folder + QStringLiteral("/nueva.mdb");
    EXPECT_TRUE(dao::copyDatabase(source, copy));
    user.ComprobarIntactos();
    ComprobarSobrantesQuitados(leftovers);
    EXPECT_EQ(rows(copy), 1);
    // The copy's own temporary file is gone too.
    QStringList expected = before;
    for (const QString& leftover : leftovers) {
        for (const char* companion : {"", "-journal", "-wal", "-shm"})
            expected.removeAll(QFileInfo(leftover).fileName() + QLatin1String(companion));
    }
    expected << QStringLiteral("nueva.mdb");
    expected.sort();
    EXPECT_EQ(entries(folder), expected);
}

// Two copies of the program making copies into one folder at once: the
// temporary file of the one, made and waiting to be written, is no leftover
// to the sweep of the other, and both copies are made.
TEST(CopyDatabase, TheTemporaryFileOfACopyAnotherProgramMakesStays)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("origen.mdb"));
    EjecutarEnBase(source, "CREATE TABLE t (x); INSERT INTO t VALUES (1); INSERT INTO t VALUES (2);");
    const QString other = dir.filePath(QStringLiteral("otro.mdb"));
    EjecutarEnBase(other, "CREATE TABLE t (x); INSERT INTO t VALUES (1);");
    const QString folder = dir.filePath(QStringLiteral("copias"));
    ASSERT_TRUE(QDir().mkpath(folder));

    // The source kept busy by a third program: the other program's copy
    // waits, its temporary file made and empty, until it may read it.
    OtroPrograma writer([&](OtroPrograma::Canal& channel) {
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(source).constData(), &db);
        channel.decir(sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK ? "escribe"
                                                                                                  : "no");
        channel.esperar("termina");
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        channel.decir("terminado");
    });
    ASSERT_TRUE(writer.esperar("escribe"));
    const QString theirs = folder + QStringLiteral("/suya.mdb");
    OtroPrograma program([&](OtroPrograma::Canal& channel) {
        channel.decir(dao::copyDatabase(source, theirs) ? "hecha" : "fallida");
    });
    const QString temporary = awaitFile(folder, QStringLiteral("suya.mdb."));
    ASSERT_FALSE(temporary.isEmpty());
    // Given the time to hold it (its lock, one of an open file description,
    // is listed without a process).
    for (int i = 0; i < 200 && !TieneBloqueo(-1, temporary); ++i)
        usleep(10000);

    EXPECT_TRUE(dao::copyDatabase(other, folder + QStringLiteral("/mia.mdb")));
    EXPECT_TRUE(QFileInfo::exists(temporary));
    writer.decir("termina");
    EXPECT_TRUE(writer.esperar("terminado"));
    EXPECT_TRUE(program.esperar("hecha"));
    EXPECT_EQ(rows(theirs), 2);
    EXPECT_EQ(rows(folder + QStringLiteral("/mia.mdb")), 1);
    EXPECT_EQ(entries(folder), (QStringList{QStringLiteral("mia.mdb"), QStringLiteral("suya.mdb")}));
}

// A copy of a large file killed midway leaves nothing behind the next copy
// into its folder. The process that copies kills itself the moment the copy
// would grow a file past a megabyte, a quarter of the way: the kill lands
// inside the copy however fast the machine.
TEST(CopyDatabase, WhatACopyKilledMidwayLeftGoesWithTheNextCopy)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("grande.mdb"));
    EjecutarEnBase(source, "CREATE TABLE t (x); "
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                "INSERT INTO t SELECT randomblob(4000) FROM n;");
    ASSERT_GT(QFileInfo(source).size(), 3 << 20);
    const QString small = dir.filePath(QStringLiteral("pequena.mdb"));
    EjecutarEnBase(small, "CREATE TABLE t (x); INSERT INTO t VALUES (1);");
    const QString folder = dir.filePath(QStringLiteral("copias"));
    ASSERT_TRUE(QDir().mkpath(folder));

    const QString killed = folder + QStringLiteral("/347Mod.mdb");
    OtroPrograma program([&](OtroPrograma::Canal&) {
        // The write the limit refuses raises the signal before it returns.
        std::signal(SIGXFSZ, [](int) { ::kill(::getpid(), SIGKILL); });
        rlimit limite{};
        ::getrlimit(RLIMIT_FSIZE, &limite);
        limite.rlim_cur = 1 << 20;
        ::setrlimit(RLIMIT_FSIZE, &limite);
        dao::copyDatabase(source, killed);
    });
    const int estado = program.esperarFin();
    ASSERT_TRUE(estado != -1 && WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL)
        << "the copy was not killed midway: wait status " << estado;
    ASSERT_FALSE(QFileInfo::exists(killed));
    const QStringList left = entries(folder);
    ASSERT_FALSE(left.isEmpty());
    for (const QString& name : left)
        EXPECT_TRUE(name.startsWith(QStringLiteral("347Mod.mdb."))) << name.toStdString();

    EXPECT_TRUE(dao::copyDatabase(small, folder + QStringLiteral("/otra.mdb")));
    EXPECT_EQ(entries(folder), QStringList{QStringLiteral("otra.mdb")});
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
        EjecutarEnBase(path, "PRAGMA journal_mode = WAL");
        EjecutarEnBase(path, "INSERT INTO b VALUES (2)", true);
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
        {"a table missing", [](const QString& p) { EjecutarEnBase(p, "DROP TABLE b"); }, Superuser,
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
        EjecutarEnBase(path,
                       "PRAGMA page_size = 4096; CREATE TABLE a (x); CREATE TABLE b (x); INSERT INTO b VALUES (1);");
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
