#pragma once

#include <QString>
#include <QStringList>

namespace drellwick {

// Copying and checking of SQLite database files for backup and restore.

// Closes every cached handle of the program and of the data library, so that
// a database file can be replaced: only when no other copy of the program
// has it open.
void closeAllDatabaseHandles();

// True when `path` is a readable, intact SQLite database holding every table
// of `requiredTables` (names compared without case) with the columns the data
// library needs of it, and no trigger or view. `problem` tells why not.
bool isUsableDatabase(const QString& path, const QStringList& requiredTables, QString* problem = nullptr);

} // namespace drellwick
