#include "platform/dao/DatabaseCopy.h"

#include "support/ArchivosDelUsuario.h"
#include "support/DiscoLleno.h"
#include "support/EscritorMatado.h"
#include "support/EsperaMaxima.h"
#include "support/OtroPrograma.h"
#include "support/OrdinaryUser.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cerrno>
#include <chrono>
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

// The first name in `folder` that begins with `prefix`, waited for as long
// as a busy machine may need; `minimumSize` bytes long at least.
QString awaitFile(const QString& folder, const QString& prefix, qint64 minimumSize = 0)
{
    for (const auto limit = LimiteEspera(); std::chrono::steady_clock::now() < limit;) {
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
    // Held by then (its lock, one of an open file description, is listed
    // without a process): a copy before would find it free.
    bool held = false;
    for (const auto limit = LimiteEspera(); !held && std::chrono::steady_clock::now() < limit; usleep(10000))
        held = TieneBloqueo(-1, temporary);
    ASSERT_TRUE(held);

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

// A copy that replaces a file which another program left with its log or
// journal beside it (it opened the file, wrote and died): the log and
// journal were the replaced file's, and go with it. The copy reads as its
// source, whole, with nothing of that program's change; so does a copy made
// where only the log or journal of a file removed since was left.
TEST(CopyDatabase, AReplacedFileTakesItsLogAndJournalWithIt)
{
    struct Case
    {
        const char* name;
        RestoDelEscritor rest;
        bool fileRemoved;
    };
    const Case cases[] = {
        {"a log with the other program's change", RestoDelEscritor::Log, false},
        {"a journal to be played back", RestoDelEscritor::Diario, false},
        {"a log, the file it belonged to removed", RestoDelEscritor::Log, true},
        {"a journal, the file it belonged to removed", RestoDelEscritor::Diario, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("origen.mdb"));
        EjecutarEnBase(source, "PRAGMA journal_mode = WAL; CREATE TABLE t (x); CREATE UNIQUE INDEX t_x ON t (x);"
                               "INSERT INTO t VALUES (1);");
        const QString target = dir.filePath(QStringLiteral("copia.mdb"));
        ASSERT_TRUE(dao::copyDatabase(source, target));
        MatarEscritor(target, c.rest,
                      "WITH RECURSIVE n(i) AS (SELECT 100 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                      "INSERT INTO t SELECT i FROM n");
        if (c.fileRemoved) {
            ASSERT_TRUE(QFile::remove(target));
        }
        EjecutarEnBase(source, "INSERT INTO t VALUES (2)");

        QString problem;
        EXPECT_TRUE(dao::copyDatabase(source, target, &problem)) << problem.toStdString();
        EXPECT_EQ(entries(dir.path()).filter(QStringLiteral("copia")).join(u' ').toStdString(), "copia.mdb");
        EXPECT_EQ(rows(target), 2);
        EXPECT_TRUE(dao::isWholeDatabase(target));
    }
}

// A journal or log of the file to be replaced that cannot be removed (here
// a folder of that name) keeps the file from being replaced: the copy fails,
// naming it, and the file stays as it was.
TEST(CopyDatabase, AJournalThatCannotGoKeepsTheFileInPlace)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("origen.mdb"));
    EjecutarEnBase(source, "CREATE TABLE t (x); INSERT INTO t VALUES (1); INSERT INTO t VALUES (2);");
    const QString target = dir.filePath(QStringLiteral("copia.mdb"));
    EjecutarEnBase(target, "CREATE TABLE t (x); INSERT INTO t VALUES (1);");
    ASSERT_TRUE(QDir().mkpath(target + QStringLiteral("-journal/dentro")));

    QString problem;
    EXPECT_FALSE(dao::copyDatabase(source, target, &problem));
    EXPECT_TRUE(problem.contains(target + QStringLiteral("-journal"))) << problem.toStdString();
    EXPECT_FALSE(problem.contains(QStringLiteral("ulmora-temporal"))) << problem.toStdString();
    EXPECT_TRUE(QFileInfo(target + QStringLiteral("-journal")).isDir());
    QDir(target + QStringLiteral("-journal")).removeRecursively();
    EXPECT_EQ(entries(dir.path()).join(u' ').toStdString(), "copia.mdb origen.mdb");
    EXPECT_EQ(rows(target), 1);
}

// Only the whole name tells this program's temporary copies: a user's file
// whose name merely begins as one does (a line break after it, say) stays.
TEST(CopyDatabase, TheSweepTakesOnlyTheWholeNameOfATemporaryCopy)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("origen.mdb"));
    EjecutarEnBase(source, "CREATE TABLE t (x); INSERT INTO t VALUES (1);");
    const QString folder = dir.filePath(QStringLiteral("copias"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QStringList lookAlikes = {
        QStringLiteral("copia.ulmora-temporal-ABCDEF\n"),
        QStringLiteral("copia.ulmora-temporal-ABCDEF\n\n"),
        QStringLiteral("copia.ulmora-temporal-ABCDEF\r"),
        QStringLiteral("copia.ulmora-temporal-ABCDEFG"),
        QStringLiteral("copia.ulmora-temporal-ABCDE"),
        QStringLiteral(".ulmora-temporal-ABCDEF"),
        QStringLiteral("\ncopia.ulmora-temporal-ABCDEF"),
    };
    for (const QString& name : lookAlikes) {
        QFile file(folder + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("del usuario");
    }
    // One of this program's own, left by a copy ended midway, goes.
    {
        QFile leftover(folder + QStringLiteral("/copia.ulmora-temporal-ABCDEF"));
        ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    }

    EXPECT_TRUE(dao::copyDatabase(source, folder + QStringLiteral("/nueva.mdb")));
    QStringList expected = lookAlikes;
    expected << QStringLiteral("nueva.mdb");
    expected.sort();
    EXPECT_EQ(entries(folder).join(u'|').toStdString(), expected.join(u'|').toStdString());
    for (const QString& name : lookAlikes) {
        QFile file(folder + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("del usuario"));
    }
}

// Any name a file may have can be given to a copy, however long: the
// temporary file keeps within the folder's longest name. A name past it
// fails, naming the file chosen and the system's reason, never the
// temporary file.
TEST(CopyDatabase, ANameAsLongAsTheFolderTakesIsCopiedAndALongerOneIsNamedInItsFailure)
{
    struct Case
    {
        const char* name;
        QString fileName;
        bool copied;
    };
    const Case cases[] = {
        {"240 letters", QString(236, QLatin1Char('c')) + QStringLiteral(".mdb"), true},
        {"247 letters, the longest that leaves room for a journal's name",
         QString(243, QLatin1Char('c')) + QStringLiteral(".mdb"), true},
        {"120 letters of two bytes each", QString(118, QChar(0xF1)) + QStringLiteral(".mdb"), true},
        {"a letter of four bytes at the cut",
         QString(3, QLatin1Char('c')) + QString::fromUtf8("\xF0\x9F\x93\x81").repeated(60) + QStringLiteral(".mdb"),
         true},
        {"248 letters", QString(244, QLatin1Char('c')) + QStringLiteral(".mdb"), false},
        {"255 letters", QString(251, QLatin1Char('c')) + QStringLiteral(".mdb"), false},
        {"256 letters", QString(252, QLatin1Char('c')) + QStringLiteral(".mdb"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("origen.mdb"));
        EjecutarEnBase(source, "PRAGMA journal_mode = WAL; CREATE TABLE t (x); INSERT INTO t VALUES (1);");
        const QString target = dir.filePath(c.fileName);
        QString problem;
        EXPECT_EQ(dao::copyDatabase(source, target, &problem), c.copied) << problem.toStdString();
        if (c.copied) {
            EXPECT_EQ(entries(dir.path()).filter(QStringLiteral("origen.mdb")).size() + 1, entries(dir.path()).size());
            EXPECT_TRUE(QFileInfo(target).isFile());
            EXPECT_EQ(rows(target), 1);
        } else {
            EXPECT_TRUE(problem.startsWith(target + QStringLiteral(": "))) << problem.toStdString();
            EXPECT_TRUE(problem.contains(qt_error_string(ENAMETOOLONG))) << problem.toStdString();
            EXPECT_FALSE(problem.contains(QStringLiteral("ulmora-temporal"))) << problem.toStdString();
            EXPECT_FALSE(entries(dir.path()).join(u' ').contains(QStringLiteral("ccc")));
        }
    }
}

} // namespace

namespace {

// Bytes 18 and 19 of a database file's header: 1 and 1 in rollback-journal
// mode, 2 and 2 in write-ahead mode.
QByteArray journalModeBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.read(20).mid(18);
}

} // namespace

// A copy is one file that reads where nothing can be written beside it (a
// write-protected stick, a read-only share): in rollback-journal mode, its
// last save in the file, also when the source kept it in its log.
TEST(CopyDatabase, TheCopyReadsFromAFolderNobodyMayWrite)
{
    QTemporaryDir dir;
    QFile::setPermissions(dir.path(), kFolderOpen);
    const QString source = dir.filePath(QStringLiteral("origen.mdb"));
    EjecutarEnBase(source, "PRAGMA journal_mode = WAL; CREATE TABLE t (x); INSERT INTO t VALUES (1);");
    EjecutarEnBase(source, "INSERT INTO t VALUES (2)", true);
    const QString stick = dir.filePath(QStringLiteral("memoria"));
    ASSERT_TRUE(QDir().mkpath(stick));
    const QString copy = stick + QStringLiteral("/copia.mdb");
    QString problem;
    ASSERT_TRUE(dao::copyDatabase(source, copy, &problem)) << problem.toStdString();
    EXPECT_EQ(journalModeBytes(copy), QByteArray("\1\1", 2));
    EXPECT_EQ(entries(stick).join(u' ').toStdString(), "copia.mdb");
    EXPECT_FALSE(dao::readableOnlyThroughACopy(copy));

    QFile::setPermissions(copy, kReadOnly);
    QFile::setPermissions(stick, kFolderReadOnly);
    EXPECT_TRUE(asOrdinaryUser([&] { return rows(copy) == 2 && dao::isWholeDatabase(copy); }));
    QFile::setPermissions(stick, kFolderOpen);
    EXPECT_EQ(entries(stick).join(u' ').toStdString(), "copia.mdb");
}

// A copy the disk does not keep as it was given (its last pages dropped, a
// page changed between its write and its check) fails as not read as
// written, and the earlier file of that name stays as it was.
TEST(CopyDatabase, ACopyThatDoesNotReadAsWrittenLeavesTheEarlierFile)
{
    struct Case
    {
        const char* name;
        std::function<void(QFile&)> damage;
    };
    const Case cases[] = {
        {"its last pages dropped", [](QFile& f) { f.resize(f.size() / 2); }},
        {"a page overwritten",
         [](QFile& f) {
             f.seek(2 * 4096);
             f.write(QByteArray(4096, '\x5a'));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("origen.mdb"));
        EjecutarEnBase(source, "PRAGMA page_size = 4096; CREATE TABLE t (x); CREATE INDEX t_x ON t (x);"
                               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                               "INSERT INTO t SELECT printf('%0100d', i) FROM n");
        const QString target = dir.filePath(QStringLiteral("copia.mdb"));
        EjecutarEnBase(target, "CREATE TABLE t (x); INSERT INTO t VALUES (1);");

        int calls = 0;
        const dao::CopyWrittenHook previous = dao::setCopyWrittenHook([&](const QString& written) {
            ++calls;
            QFile f(written);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            c.damage(f);
        });
        QString problem;
        const bool copied = dao::copyDatabase(source, target, &problem);
        dao::setCopyWrittenHook(previous);
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(copied);
        EXPECT_TRUE(problem.startsWith(dao::copyNotAsWritten())) << problem.toStdString();
        EXPECT_FALSE(problem.contains(QStringLiteral("ulmora-temporal"))) << problem.toStdString();
        EXPECT_EQ(rows(target), 1);
        EXPECT_EQ(entries(dir.path()).join(u' ').toStdString(), "copia.mdb origen.mdb");
    }
}
