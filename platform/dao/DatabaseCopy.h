#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace dao {

// Copies of whole databases, made through SQLite's backup interface by
// connections of their own: never by reading or writing the files beside
// SQLite, whose locks a closed descriptor of another kind would drop.

// Copies the database `source` (its committed content, write-ahead log
// included, as every other connection sees it) to `target` through a
// temporary file beside `target` that is renamed over it only when complete
// and read back whole: `target` is either the old file or the whole copy,
// never half of one. The copy is in rollback-journal mode, one file that
// can be read also where nothing can be written beside it. The
// journal, log and shared memory of a file `target` replaces go before the
// copy takes its place, and the copy is then opened where it stands and
// checked: it must read whole, or as damaged as `source` itself; otherwise
// the copy fails, its problem beginning with copyNotAsWritten(). A file
// whose log holds its last changes is copied whole also from a folder the
// user cannot write. The temporary file has a name only this program gives
// (the first characters of `target`'s name, as many as leave room in the
// folder's longest name for ".ulmora-temporal-", six letters or digits and
// a journal's suffix) and is held by an advisory lock from its creation to
// its rename, so that no sweep of another running copy takes it for a
// leftover. What earlier copies ended midway left in the target's folder
// goes first (removeUnfinishedCopies). A `target` whose name leaves no room
// for its journal's suffix is refused: SQLite could not use the copy. A
// problem names `target`, never the temporary file.
bool copyDatabase(const QString& source, const QString& target, QString* problem = nullptr);

// Called with each copy once it is written and before it is read back:
// tests install one that changes the copy, as a disk that does not keep
// what it was given would. Answers the one installed before.
using CopyWrittenHook = std::function<void(const QString& copy)>;
CopyWrittenHook setCopyWrittenHook(CopyWrittenHook hook);

// True when `path` is a database in write-ahead mode that SQLite cannot
// open where it stands (its folder cannot be written, so no shared memory
// can be made beside it): it is read through a copy made by copyDatabase.
bool readableOnlyThroughACopy(const QString& path);

// True when `path` names anything: a file, a folder, a link (also one to
// nothing), so that a copy under that name would replace something.
bool nameTaken(const QString& path);

// The text a problem of copyDatabase begins with when the copy, in place, did
// not read as it was written: another program keeps the file open, or left
// its journal or log beside it meanwhile.
QString copyNotAsWritten();

// Writes the content of the database `source` into the existing database
// `target`, in place, as one write: every connection open on `target` sees
// the new content as it sees any other change, and none of them is closed.
// Fails, changing nothing, when `target` cannot be written as a database
// (damaged, or of another page size while in write-ahead mode).
bool copyInto(const QString& source, const QString& target, QString* problem = nullptr);

// True when `path` is a database file SQLite reads whole: not a link, not
// another kind of file, no page missing or damaged. Reads every page: for
// checks after a failure, not on every open.
bool isWholeDatabase(const QString& path);

// What a look at a database file found.
struct DatabaseCheck
{
    enum State {
        Whole,   // a database SQLite reads, holding its tables
        Damaged, // empty, another kind of file, a table missing, a page damaged
        // The system would not let it be opened or read (a full disk, a
        // permission, a failed read, a lock): the file may well be whole.
        Refused,
    };
    State state = Whole;
    // For Refused: SQLite's text of the failure, and the system's error
    // number under it (0 when none was given).
    QString failure;
    int systemError = 0;
};

// Whether `path` is a database file SQLite reads (not a link, not empty)
// that holds every table of `tables` (names compared without case), none of
// its pages damaged, or why not. Only the tables are looked for in a file
// larger than `wholeUpTo` bytes: reading every page of it would take
// seconds.
DatabaseCheck checkDatabaseWithTables(const QString& path, const QStringList& tables, qint64 wholeUpTo);

// Removes the temporary files that copies ended midway (the program killed
// while writing one) left in `folder`, with their journal or log: plain
// files of the name only copyDatabase gives, whatever their content, that no
// copy being made holds. Any other file stays unopened, whatever its name or
// content.
void removeUnfinishedCopies(const QString& folder);

// Removes the rollback journal, write-ahead log and shared-memory files of
// `path`, which must not outlive the database file they belong to. Only for
// a file that no connection has open.
void removeDatabaseCompanions(const QString& path);

} // namespace dao
