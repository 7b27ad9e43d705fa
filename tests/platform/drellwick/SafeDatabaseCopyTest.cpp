/*
 * Decides whether a database file may be restored by altering a copy of the built one and asking
 * isUsableDatabase about it. Each row makes one change through SQLite directly, closes the
 * connection, and then compares the answer with the row's verdict.
 */
#include "platform/drellwick/gui/SafeDatabaseCopy.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

const QStringList kTablasDeTrabajo{QStringLiteral("TDeclarante"),    QStringLiteral("TPresentador"),
                                   QStringLiteral("TDeclaraciones"), QStringLiteral("tOperadores"),
                                   QStringLiteral("TArrendamientos"), QStringLiteral("tGeneral")};

struct RestoreCase
{
    const char* name;
    // May be empty: SQLite runs an empty text successfully and leaves the copy unchanged.
    const char* change; // run on a fresh working database
    bool usable;
};

// A trigger that empties every party stored, or a view, would change what
// later reads and writes do; a missing column would break them.
const RestoreCase kCases[] = {
    {"fresh working database", "", true},
    {"trigger", "CREATE TRIGGER vaciar AFTER INSERT ON tOperadores BEGIN DELETE FROM tOperadores; END", false},
    {"view", "CREATE VIEW v AS SELECT * FROM TDeclarante", false},
    {"column of every release missing", "ALTER TABLE TDeclarante DROP COLUMN nombred", false},
    {"older release: the upgrade adds the lease province", "ALTER TABLE TArrendamientos DROP COLUMN provi", true},
    {"step done but one of its columns missing", "ALTER TABLE tOperadores DROP COLUMN impopet3", false},
    {"settings column missing", "ALTER TABLE tGeneral DROP COLUMN ActOnline", false},
};

} // namespace

TEST(SafeDatabaseCopy, RestoreAcceptsOnlyAWorkingDatabaseThisReleaseCanUse)
{
    for (const RestoreCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new folder for each row, so that one row's change does not reach the next.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("copia.mdb"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(ULMORA_BUILD_DIR "/Tablas/347Mod.mdb"), path));
        // The copy takes over the permissions of its source; without write permission the change
        // could not be stored.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, c.change, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        // Freed after the expectation has used the text; freeing a null pointer does nothing.
        sqlite3_free(error);
        sqlite3_close(db);

        // Receives the reason for a refusal, shown when the verdict is not the expected one.
        QString problem;
        EXPECT_EQ(drellwick::isUsableDatabase(path, kTablasDeTrabajo, &problem), c.usable)
            << problem.toStdString();
    }
}
