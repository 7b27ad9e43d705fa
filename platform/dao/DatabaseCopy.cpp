#include "platform/dao/DatabaseCopy.h"

#include "platform/dao/SqliteHandle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QRandomGenerator>

#include <sqlite3.h>

#include <cerrno>
#include <climits>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dao {

namespace {

// What SQLite keeps beside a database file, the journal first: of the
// three, only it is written back into the file.
constexpr const char* kCompanions[] = {"-journal", "-wal", "-shm"};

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

// Leaves the copy open on `db` in rollback-journal mode, its whole content
// in the file: a copy in write-ahead mode could not be read where no shared
// memory can be made beside it (a write-protected stick, a read-only share,
// a CD). Whoever opens it for work puts it back in write-ahead mode.
bool selfContained(sqlite3* db, QString* problem)
{
    sqlite3_stmt* statement = nullptr;
    bool rollback = false;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode=DELETE", -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW)
        rollback = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))) == "delete";
    sqlite3_finalize(statement);
    if (!rollback)
        return setProblem(problem, failure(db, QString::fromUtf8(sqlite3_errmsg(db))));
    return true;
}

// Copies `source` into the empty database file `to` page by page, as every
// connection sees it.
bool copyThroughBackup(const QString& source, const QString& to, QString* problem)
{
    SqliteHandle from(source, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW);
    if (!from.get())
        return setProblem(problem, from.error());
    SqliteHandle copy(to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW);
    if (!copy.get())
        return setProblem(problem, copy.error());
    if (!backup(copy.get(), from.get(), problem))
        return false;
    return selfContained(copy.get(), problem);
}

// Appends the bytes of the file `from` to `to`.
bool appendFile(const QString& from, QFile& to, QString* problem)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return setProblem(problem, from + QStringLiteral(": ") + in.errorString());
    while (!in.atEnd()) {
        const QByteArray block = in.read(1 << 20);
        if (block.isEmpty() && in.error() != QFileDevice::NoError)
            return setProblem(problem, from + QStringLiteral(": ") + in.errorString());
        if (to.write(block) != block.size())
            return setProblem(problem, to.fileName() + QStringLiteral(": ") + to.errorString());
    }
    if (!to.flush())
        return setProblem(problem, to.fileName() + QStringLiteral(": ") + to.errorString());
    return true;
}

// A database in write-ahead mode in a folder the user cannot write: SQLite
// cannot make there the shared memory through which it reads the log, nor
// open the file without it. Nobody has it open then (whoever did would have
// made that memory), so its two files are taken as they are, and the log is
// played into the copy where it can be written.
bool copyFilesWithTheirLog(const QString& source, const QString& to, const QString& target, QString* problem)
{
    // No connection has `to` open: closing these descriptors drops no lock.
    removeDatabaseCompanions(to);
    for (const QString& suffix : {QString(), QStringLiteral("-wal")}) {
        if (!suffix.isEmpty() && !QFileInfo::exists(source + suffix))
            continue;
        QFile file(to + suffix);
        // The user knows the file he chose, not the temporary one.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return setProblem(problem, target + QStringLiteral(": ") + file.errorString());
        if (!appendFile(source + suffix, file, problem)) {
            if (problem)
                problem->replace(file.fileName(), target);
            return false;
        }
    }
    SqliteHandle copy(to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW);
    if (!copy.get())
        return setProblem(problem, copy.error());
    // Reading plays the log; leaving write-ahead mode writes it into the file.
    if (sqlite3_exec(copy.get(), "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK)
        return setProblem(problem, failure(copy.get(), QString::fromUtf8(sqlite3_errmsg(copy.get()))));
    return selfContained(copy.get(), problem);
}

// A file in write-ahead mode that SQLite cannot open read-only because its
// folder cannot be written: no shared memory beside it, nor a rollback
// journal to be played first.
bool isUnopenableLog(const QString& source)
{
    const QFileInfo info(source);
    if (!info.isFile() || info.isSymLink() || QFileInfo(info.absolutePath()).isWritable()
        || QFileInfo::exists(source + QStringLiteral("-shm")) || QFileInfo::exists(source + QStringLiteral("-journal")))
        return false;
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(20);
    return header.size() == 20 && header.startsWith(QByteArray("SQLite format 3\0", 16)) && header.at(18) == 2
           && header.at(19) == 2;
}

// What only this program writes after a target's name for its temporary
// copy, followed by six letters or digits: no name a user gives a file.
const QString kTemporaryMark = QStringLiteral(".ulmora-temporal-");
constexpr int kTemporaryLetters = 6;

bool isTemporaryCopyName(const QString& name)
{
    // The whole name: "$" would also take one followed by a line break.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral(".+") + QRegularExpression::escape(kTemporaryMark)
        + QStringLiteral("[A-Za-z0-9]{%1}").arg(kTemporaryLetters)));
    return pattern.match(name).hasMatch();
}

// The longest name, in bytes, a file of `folder` may have.
qint64 longestName(const QString& folder)
{
    const long limit = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    return limit > 0 ? limit : NAME_MAX;
}

// The longest suffix SQLite adds to a database's name for a file beside it.
constexpr qint64 kLongestCompanion = sizeof "-journal" - 1;

// True when SQLite can make its journal or log beside `path`, whose name
// has room for them in its folder: a database of any other name cannot be
// written, nor read once in write-ahead mode.
bool hasRoomForCompanions(const QString& path)
{
    const QFileInfo info(path);
    return QFile::encodeName(info.fileName()).size() + kLongestCompanion <= longestName(info.absolutePath());
}

// The part of `target`'s name that goes before the mark: all of it when the
// temporary's name, with its journal's suffix, fits in the folder, else as
// many of its first characters as fit, so that any name a database may have
// can be chosen for a copy.
QString temporaryStem(const QString& target)
{
    const QFileInfo info(target);
    const qint64 room = longestName(info.absolutePath()) - kLongestCompanion
                        - QFile::encodeName(kTemporaryMark).size() - kTemporaryLetters;
    QString stem = info.fileName();
    while (!stem.isEmpty() && QFile::encodeName(stem).size() > room)
        stem.chop(stem.size() >= 2 && stem.at(stem.size() - 1).isLowSurrogate() ? 2 : 1);
    return stem.isEmpty() ? QString() : info.absolutePath() + QLatin1Char('/') + stem;
}

// The byte of a temporary copy whose advisory lock says that a copy is being
// made in it, far past the bytes SQLite locks in a database file (from 1 GiB
// on), so that neither meets the other. An open-file-description lock: no
// descriptor SQLite closes drops it, and it goes with its holder however it
// ends.
constexpr off_t kHeldByte = off_t(1) << 62;

bool lockHeld(int fd, short type, bool wait)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = kHeldByte;
    lock.l_len = 1;
    int rc;
    do {
        rc = ::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock);
    } while (rc != 0 && errno == EINTR);
    return rc == 0;
}

// True when `fd` is the file that `path` names now.
bool namesFile(const QString& path, int fd)
{
    struct stat byName {}, byFd {};
    return ::lstat(QFile::encodeName(path).constData(), &byName) == 0 && ::fstat(fd, &byFd) == 0
           && byFd.st_nlink > 0 && byName.st_dev == byFd.st_dev && byName.st_ino == byFd.st_ino;
}

// A temporary copy of `target` beside it, held from its creation until it is
// renamed over `target` or removed: a sweep of another copy of the program
// leaves it alone meanwhile.
class HeldTemporary
{
public:
    HeldTemporary(const QString& target, QString* problem)
    {
        static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        const QString stem = temporaryStem(target);
        if (stem.isEmpty()) {
            setProblem(problem, target + QStringLiteral(": ") + qt_error_string(ENAMETOOLONG));
            return;
        }
        for (int attempt = 0; attempt < 100; ++attempt) {
            QString path = stem + kTemporaryMark;
            for (int i = 0; i < kTemporaryLetters; ++i)
                path += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
            const int fd = ::open(QFile::encodeName(path).constData(),
                                  O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (fd < 0 && errno == EEXIST)
                continue;
            if (fd < 0) {
                setProblem(problem, target + QStringLiteral(": ") + qt_error_string(errno));
                return;
            }
            // Where no lock is to be had, no sweep takes one either, and
            // none removes the file. A sweep that found it before it was
            // held may have removed it: another name then.
            lockHeld(fd, F_WRLCK, true);
            if (!namesFile(path, fd)) {
                ::close(fd);
                continue;
            }
            m_fd = fd;
            m_path = path;
            // Companions of an earlier file of this name would be played
            // into the new one.
            removeDatabaseCompanions(m_path);
            return;
        }
        setProblem(problem, target + QStringLiteral(": ") + qt_error_string(EEXIST));
    }
    ~HeldTemporary()
    {
        if (m_fd < 0)
            return;
        // Nobody else knows the temporary file: its companions go, and so
        // does the file itself unless it was renamed into place.
        removeDatabaseCompanions(m_path);
        if (!m_renamed)
            QFile::remove(m_path);
        ::close(m_fd);
    }
    HeldTemporary(const HeldTemporary&) = delete;
    HeldTemporary& operator=(const HeldTemporary&) = delete;

    bool made() const { return m_fd >= 0; }
    const QString& path() const { return m_path; }

    // Puts the copy in place of `target`. The journal, log and shared
    // memory of a file it replaces belong to that file: they go first, so
    // that the copy is never read through them (a journal played back into
    // it, a log read over it). Nothing is replaced while one of them stays.
    bool renameOver(const QString& target, QString* problem)
    {
        removeDatabaseCompanions(m_path);
        for (const char* suffix : kCompanions) {
            const QString companion = target + QLatin1String(suffix);
            if (::unlink(QFile::encodeName(companion).constData()) != 0 && errno != ENOENT)
                return setProblem(problem, companion + QStringLiteral(": ") + qt_error_string(errno));
        }
        if (std::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(target).constData()) != 0)
            return setProblem(problem, target + QStringLiteral(": ") + qt_error_string(errno));
        m_renamed = true;
        return true;
    }

private:
    int m_fd = -1;
    QString m_path;
    bool m_renamed = false;
};

// The first answer of PRAGMA quick_check on `path`, or why it could not be
// asked. Opened for writing, as whoever uses the file opens it: a
// connection that may not write leaves its log and shared memory behind.
QString quickCheck(const QString& path, int flags)
{
    SqliteHandle db(path, flags | SQLITE_OPEN_NOFOLLOW);
    if (!db.get())
        return db.systemError() != 0 ? db.error() + QStringLiteral(": ") + qt_error_string(db.systemError()) : db.error();
    sqlite3_stmt* statement = nullptr;
    QString answer;
    if (sqlite3_prepare_v2(db.get(), "PRAGMA quick_check(1)", -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW)
        answer = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    else
        answer = failure(db.get(), QString::fromUtf8(sqlite3_errmsg(db.get())));
    sqlite3_finalize(statement);
    return answer;
}

// The copy in place reads whole, or as its source does (a damaged file is
// copied as it is), and nothing another program left or keeps beside it
// stands between: a copy read otherwise is no copy.
bool readsAsWritten(const QString& target, const QString& source, QString* problem)
{
    for (const char* suffix : {"-journal", "-wal"}) {
        if (nameTaken(target + QLatin1String(suffix)))
            return setProblem(problem, copyNotAsWritten() + QStringLiteral(": ") + target + QLatin1String(suffix));
    }
    const QString answer = quickCheck(target, SQLITE_OPEN_READWRITE);
    if (answer == QLatin1String("ok") || answer == quickCheck(source, SQLITE_OPEN_READONLY))
        return true;
    return setProblem(problem, copyNotAsWritten() + QStringLiteral(": ") + answer);
}

CopyWrittenHook& copyWrittenHook()
{
    static CopyWrittenHook hook;
    return hook;
}

} // namespace

bool nameTaken(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

QString copyNotAsWritten()
{
    return QStringLiteral("the copy in place does not read as it was written");
}

bool copyDatabase(const QString& source, const QString& target, QString* problem)
{
    if (!hasRoomForCompanions(target))
        return setProblem(problem, target + QStringLiteral(": ") + qt_error_string(ENAMETOOLONG));
    removeUnfinishedCopies(QFileInfo(target).absolutePath());

    HeldTemporary temporary(target, problem);
    if (!temporary.made())
        return false;
    bool copied = copyThroughBackup(source, temporary.path(), problem);
    if (!copied && isUnopenableLog(source))
        copied = copyFilesWithTheirLog(source, temporary.path(), target, problem);
    if (!copied)
        return false;
    if (copyWrittenHook())
        copyWrittenHook()(temporary.path());
    // Read back before it takes the target's place, so that a copy the disk
    // did not keep as given never replaces the earlier file; and again in
    // place, where another program may keep the file or its journal.
    return readsAsWritten(temporary.path(), source, problem) && temporary.renameOver(target, problem)
           && readsAsWritten(target, source, problem);
}

CopyWrittenHook setCopyWrittenHook(CopyWrittenHook hook)
{
    CopyWrittenHook previous = std::move(copyWrittenHook());
    copyWrittenHook() = std::move(hook);
    return previous;
}

bool readableOnlyThroughACopy(const QString& path)
{
    return isUnopenableLog(path);
}

void removeUnfinishedCopies(const QString& folder)
{
    const QDir dir(folder);
    // Names first: nothing but this program's own temporary copies is
    // looked at, and only a plain file is opened.
    const QStringList names = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (!isTemporaryCopyName(name))
            continue;
        const QString path = dir.filePath(name);
        const QByteArray encoded = QFile::encodeName(path);
        struct stat info {};
        if (::lstat(encoded.constData(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        const int fd = ::open(encoded.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        // One held by a copy being made now stays; so does one that is no
        // longer the file looked at.
        if (namesFile(path, fd) && lockHeld(fd, F_RDLCK, false) && namesFile(path, fd)) {
            removeDatabaseCompanions(path);
            QFile::remove(path);
        }
        ::close(fd);
    }
}

namespace {

// The first column of the one row `sql` answers is "ok".
bool answersOk(sqlite3* db, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    const bool ok = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW
        && QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))) == QLatin1String("ok");
    sqlite3_finalize(statement);
    return ok;
}

} // namespace

bool isWholeDatabase(const QString& path)
{
    SqliteHandle db(path, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW);
    return db.get() && answersOk(db.get(), "PRAGMA quick_check(1)");
}

namespace {

// A failure of the system under the file (no room, no permission, a failed
// read, a lock held, no memory), not of its content.
bool isSystemRefusal(int code)
{
    switch (code & 0xff) {
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_NOMEM:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_PROTOCOL:
        return true;
    default:
        return false;
    }
}

DatabaseCheck failedCheck(int code, const QString& text, int systemError)
{
    if (!isSystemRefusal(code))
        return {DatabaseCheck::Damaged, {}, 0};
    return {DatabaseCheck::Refused, text, systemError};
}

DatabaseCheck failedCheck(sqlite3* db)
{
    return failedCheck(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)), sqlite3_system_errno(db));
}

} // namespace

DatabaseCheck checkDatabaseWithTables(const QString& path, const QStringList& tables, qint64 wholeUpTo)
{
    // SQLite takes an empty file for an empty database.
    if (QFileInfo(path).size() == 0)
        return {DatabaseCheck::Damaged, {}, 0};
    SqliteHandle db(path, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW);
    if (!db.get())
        return failedCheck(db.code(), db.error(), db.systemError());
    // Reading the list of tables reads the file, and its log when it has one.
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db.get(), "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE",
                           -1, &statement, nullptr)
        != SQLITE_OK)
        return failedCheck(db.get());
    DatabaseCheck check;
    for (const QString& table : tables) {
        const QByteArray name = table.toUtf8();
        sqlite3_reset(statement);
        sqlite3_bind_text(statement, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        const int step = sqlite3_step(statement);
        if (step != SQLITE_ROW) {
            check = step == SQLITE_DONE ? DatabaseCheck{DatabaseCheck::Damaged, {}, 0} : failedCheck(db.get());
            break;
        }
    }
    sqlite3_finalize(statement);
    if (check.state != DatabaseCheck::Whole || QFileInfo(path).size() > wholeUpTo)
        return check;
    if (sqlite3_prepare_v2(db.get(), "PRAGMA quick_check(1)", -1, &statement, nullptr) != SQLITE_OK)
        return failedCheck(db.get());
    if (sqlite3_step(statement) != SQLITE_ROW)
        check = failedCheck(db.get());
    else if (QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))) != QLatin1String("ok"))
        check = {DatabaseCheck::Damaged, {}, 0};
    sqlite3_finalize(statement);
    return check;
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
    for (const char* suffix : kCompanions)
        QFile::remove(path + QLatin1String(suffix));
}

} // namespace dao
