#include "platform/dao/DatabaseCopy.h"

#include "platform/dao/SqliteHandle.h"

#include <QFile>
#include <QTemporaryFile>

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>

namespace dao {

namespace {

bool setProblem(QString* problem, const QString& text)
{
    if (problem)
        *problem = text;
    return false;
}

// SQLite's text of a failure, with the system's own when a call of the
// system failed under it, so the user can be told why.
QString failure(sqlite3* db, const QString& text)
{
    const int code = db ? sqlite3_system_errno(db) : 0;
    return code != 0 ? text + QStringLiteral(": ") + qt_error_string(code) : text;
}

// Copies every page of `from` into `to` in one step.
bool backup(sqlite3* to, sqlite3* from, QString* problem)
{
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup)
        return setProblem(problem, failure(to, QString::fromUtf8(sqlite3_errmsg(to))));
    const int step = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (step != SQLITE_DONE)
        return setProblem(problem, failure(to, QString::fromUtf8(sqlite3_errstr(step))));
    return true;
}

} // namespace

bool copyDatabase(const QString& source, const QString& target, QString* problem)
{
    SqliteHandle from(source, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW);
    if (!from.get())
        return setProblem(problem, from.error());

    QTemporaryFile temporary(target + QStringLiteral(".XXXXXX"));
    temporary.setAutoRemove(false);
    if (!temporary.open())
        return setProblem(problem, temporary.errorString());
    const QString temporaryPath = temporary.fileName();
    temporary.close();

    bool copied = false;
    {
        SqliteHandle to(temporaryPath, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW);
        if (!to.get())
            setProblem(problem, to.error());
        else
            copied = backup(to.get(), from.get(), problem);
        // The copy leaves no log behind: its whole content is in the file.
        if (copied)
            sqlite3_exec(to.get(), "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    }
    // Nobody else knows the temporary file: its companions can go.
    removeDatabaseCompanions(temporaryPath);
    if (copied && std::rename(QFile::encodeName(temporaryPath).constData(), QFile::encodeName(target).constData()) != 0)
        copied = setProblem(problem, QStringLiteral("cannot rename the copy into place: ") + qt_error_string(errno));
    if (!copied)
        QFile::remove(temporaryPath);
    return copied;
}

bool isWholeDatabase(const QString& path)
{
    SqliteHandle db(path, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW);
    if (!db.get())
        return false;
    sqlite3_stmt* statement = nullptr;
    bool whole = sqlite3_prepare_v2(db.get(), "PRAGMA quick_check(1)", -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW
        && QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))) == QLatin1String("ok");
    sqlite3_finalize(statement);
    return whole;
}

bool copyInto(const QString& source, const QString& target, QString* problem)
{
    SqliteHandle from(source, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW);
    if (!from.get())
        return setProblem(problem, from.error());
    SqliteHandle to(target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW);
    if (!to.get())
        return setProblem(problem, to.error());
    // A file SQLite cannot read is not written over page by page.
    if (sqlite3_exec(to.get(), "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK)
        return setProblem(problem, QString::fromUtf8(sqlite3_errmsg(to.get())));
    return backup(to.get(), from.get(), problem);
}

void removeDatabaseCompanions(const QString& path)
{
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
    QFile::remove(path + QStringLiteral("-journal"));
}

} // namespace dao
