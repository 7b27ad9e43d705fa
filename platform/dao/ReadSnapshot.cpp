#include "platform/dao/ReadSnapshot.h"

#include "platform/dao/Connection.h"
#include "platform/dao/DaoError.h"

namespace dao {

namespace {

void run(sqlite3* db, const char* sql)
{
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    endLockWait();
    if (rc != SQLITE_OK)
        throw engineError(db, rc);
}

// Back to a handle that reads and writes as any request's.
void release(sqlite3* db) noexcept
{
    if (sqlite3_get_autocommit(db) == 0 && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA query_only = 0", nullptr, nullptr, nullptr);
    endLockWait();
}

} // namespace

void beginReadSnapshot(const QString& path)
{
    const std::shared_ptr<Connection> connection = connectionFor(path, OpenMode::ReadWrite);
    if (connection->snapshotDepth() > 0) {
        connection->setSnapshotDepth(connection->snapshotDepth() + 1);
        return;
    }
    sqlite3* db = connection->handle();
    // A write under way would be read as part of the moment, and then either
    // committed by the snapshot's end or lost with it.
    if (sqlite3_get_autocommit(db) == 0)
        throw engineError(ErrorNumber::EngineError, QStringLiteral("A read snapshot cannot begin inside a transaction."));
    try {
        run(db, "PRAGMA query_only = 1");
        run(db, "BEGIN");
        // The moment is fixed by the first read, not by BEGIN.
        run(db, "SELECT count(*) FROM sqlite_master");
    } catch (...) {
        release(db);
        throw;
    }
    connection->setSnapshotDepth(1);
}

void endReadSnapshot(const QString& path) noexcept
{
    const std::shared_ptr<Connection> connection = cachedConnection(path, OpenMode::ReadWrite);
    if (!connection || connection->snapshotDepth() == 0)
        return;
    connection->setSnapshotDepth(connection->snapshotDepth() - 1);
    if (connection->snapshotDepth() == 0)
        release(connection->handle());
}

bool inReadSnapshot(const QString& path)
{
    const std::shared_ptr<Connection> connection = cachedConnection(path, OpenMode::ReadWrite);
    return connection && connection->snapshotDepth() > 0;
}

} // namespace dao
