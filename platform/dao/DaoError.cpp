#include "platform/dao/DaoError.h"

namespace dao {

namespace {
const QString kSource = QStringLiteral("DAO.Database");
} // namespace

automation::Error engineError(int number, const QString& description)
{
    return automation::Error(number, kSource, description);
}

automation::Error engineError(sqlite3* db, int code)
{
    const QString message = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
    const int primary = code & 0xff;
    if (message.startsWith(QLatin1String("no such table: "))) {
        const QString table = message.mid(15);
        return engineError(ErrorNumber::NoSuchTable,
                           QStringLiteral("Cannot find the input table or query '%1'.").arg(table));
    }
    if (message.startsWith(QLatin1String("no such column: ")))
        return engineError(ErrorNumber::NoSuchField,
                           QStringLiteral("Item not found in this collection (%1).").arg(message.mid(16)));
    switch (primary) {
    case SQLITE_CONSTRAINT:
        return engineError(ErrorNumber::DuplicateKey, QStringLiteral("The changes were not made: %1.").arg(message));
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return engineError(ErrorNumber::TableLocked, QStringLiteral("The database is in use by another user: %1.").arg(message));
    case SQLITE_READONLY:
        return engineError(ErrorNumber::CouldNotUpdate, QStringLiteral("Cannot update; database is read-only: %1.").arg(message));
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return engineError(ErrorNumber::NotADatabase, QStringLiteral("Unrecognized database format: %1.").arg(message));
    case SQLITE_CANTOPEN:
        return engineError(ErrorNumber::FileNotFound, QStringLiteral("Could not open the database file: %1.").arg(message));
    default:
        return engineError(ErrorNumber::EngineError, message);
    }
}

automation::Error fileNotFound(const QString& path)
{
    return engineError(ErrorNumber::FileNotFound, QStringLiteral("Could not find file '%1'.").arg(path));
}

automation::Error noCurrentRecord()
{
    return engineError(ErrorNumber::NoCurrentRecord, QStringLiteral("No current record."));
}

automation::Error noSuchField(const QString& name)
{
    return engineError(ErrorNumber::NoSuchField, QStringLiteral("Item not found in this collection (%1).").arg(name));
}

} // namespace dao
