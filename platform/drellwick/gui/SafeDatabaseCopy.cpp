/*
 * Tests whether a file can serve as a database, going from the cheapest test to the dearest:
 * readable file, SQLite header, integrity, absence of triggers and views, then tables and their
 * columns. The first test that fails ends the check and leaves its reason in the caller's string.
 * The column requirements belong to the data library, whose functions are looked up by symbol name
 * at run time; closing its handles works the same way.
 */
#include "platform/drellwick/gui/SafeDatabaseCopy.h"

#include "platform/automation/CreateObject.h"
#include "platform/dao/Connection.h"
#include "platform/dao/SqliteHandle.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <sqlite3.h>

namespace drellwick {

namespace {

// The result is false in every case, so a failing test can give its reason and return in one
// statement; a null `problem` drops the text.
bool setProblem(QString* problem, const QString& text)
{
    if (problem)
        *problem = text;
    return false;
}

// The names in the first column of `sql`'s rows.
QStringList names(sqlite3* db, const char* sql, const QString& argument = QString())
{
    QStringList result;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
        return result;
    // A null argument means the query has no parameter; an empty string that is not null is still
    // bound.
    if (!argument.isNull()) {
        const QByteArray utf8 = argument.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes: `utf8` is destroyed at the end of this
        // block, before the first step reads them.
        sqlite3_bind_text(statement, 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    while (sqlite3_step(statement) == SQLITE_ROW)
        result << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    return result;
}

// What the data library says a table of its working database must hold.
QStringList missingColumns(const QString& table, const QStringList& columns)
{
    using Ask = void (*)(const QString&, const QStringList&, QStringList&);
    QStringList missing;
    // Without this symbol the list stays empty, and the table's presence alone decides.
    if (auto ask = reinterpret_cast<Ask>(automation::tesmarnSymbol("tesmarn_columnas_que_faltan")))
        ask(table, columns, missing);
    return missing;
}

bool hasSqliteHeader(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The explicit length keeps the zero byte that ends the 16-byte header; a shorter file yields
    // fewer bytes and compares unequal.
    return file.read(16) == QByteArray("SQLite format 3\0", 16);
}

} // namespace

void closeAllDatabaseHandles()
{
    dao::closeCachedHandles();
    using CloseFunction = void (*)();
    if (auto close = reinterpret_cast<CloseFunction>(automation::tesmarnSymbol("tesmarn_close_databases")))
        close();
}

bool isUsableDatabase(const QString& path, const QStringList& requiredTables, QString* problem)
{
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable())
        return setProblem(problem, QStringLiteral("not a readable file"));
    // The header first: SQLite would take an empty file for an empty database.
    if (!hasSqliteHeader(path))
        return setProblem(problem, QStringLiteral("not an SQLite database"));

    dao::SqliteHandle db(path, SQLITE_OPEN_READONLY);
    if (!db.get())
        return setProblem(problem, db.error());

    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db.get(), "PRAGMA quick_check", -1, &statement, nullptr) != SQLITE_OK)
        return setProblem(problem, QString::fromUtf8(sqlite3_errmsg(db.get())));
    // An intact database gives the single row "ok", any other first row describes damage. The text
    // is compared before finalizing, which frees it.
    const bool intact = sqlite3_step(statement) == SQLITE_ROW
                        && QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))) == "ok";
    sqlite3_finalize(statement);
    if (!intact)
        return setProblem(problem, QStringLiteral("damaged database"));

    // A trigger or a view would act on every later write or read: a backup
    // of this program never holds one.
    const QStringList code =
        names(db.get(), "SELECT type || ' ' || name FROM sqlite_master WHERE type IN ('trigger', 'view')");
    if (!code.isEmpty())
        return setProblem(problem, QStringLiteral("the file holds %1").arg(code.join(QStringLiteral(", "))));

    // Both sides are lowered, as SQLite ignores ASCII case in table names: a required "Datos"
    // matches a stored "DATOS".
    QSet<QString> tables;
    for (const QString& name : names(db.get(), "SELECT name FROM sqlite_master WHERE type = 'table'"))
        tables.insert(name.toLower());
    for (const QString& table : requiredTables) {
        if (!tables.contains(table.toLower()))
            return setProblem(problem, QStringLiteral("missing table ") + table);
        const QStringList missing =
            missingColumns(table, names(db.get(), "SELECT name FROM pragma_table_info(?)", table));
        if (!missing.isEmpty()) {
            return setProblem(problem,
                              QStringLiteral("table %1 lacks %2").arg(table, missing.join(QStringLiteral(", "))));
        }
    }
    return true;
}

} // namespace drellwick
