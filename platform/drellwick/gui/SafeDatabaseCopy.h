#pragma once

#include <QString>
#include <QStringList>

namespace drellwick {

// Copying and checking of SQLite database files for backup and restore.

// Closes every cached handle of the program and of the data library, so that
// a database file can be copied whole or replaced.
void closeAllDatabaseHandles();

// True when `path` is a readable, intact SQLite database holding every table
// of `requiredTables` (names compared without case) with the columns the data
// library needs of it, and no trigger or view. `problem` tells why not.
bool isUsableDatabase(const QString& path, const QStringList& requiredTables, QString* problem = nullptr);

// Copies the database `source` (its committed content, write-ahead log
// included) to `target` through a temporary file beside `target` that is
// renamed over it only when complete: `target` is either the old file or the
// whole copy, never half of one.
bool copyDatabase(const QString& source, const QString& target, QString* problem = nullptr);

// Removes the write-ahead log and shared-memory files of `path`, which must
// not outlive the database file they belong to.
void removeDatabaseCompanions(const QString& path);

} // namespace drellwick
