// Another program killed in the middle of its work on a database file, and
// what it leaves beside the file for whoever opens it next.
#pragma once

#include <QString>

enum class RestoDelEscritor {
    // A write-ahead log holding its last change, committed but not yet
    // written into the file (the file in write-ahead mode).
    Log,
    // A rollback journal to be played back into the file: the change was
    // half written when the program died.
    Diario,
};

// Another program opens the database `ruta`, runs `sql` on it and is killed:
// after `sql` is committed to the log (Log), or in the middle of its
// transaction, part of it already in the file (Diario). The test's own
// handles on the file must be closed. Fails the test when nothing was left.
void MatarEscritor(const QString& ruta, RestoDelEscritor resto, const char* sql);
