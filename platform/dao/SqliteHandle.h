#pragma once

#include "platform/dao/Connection.h"

#include <QFile>
#include <QString>

#include <sqlite3.h>

namespace dao {

// An sqlite3 handle of its own, beside the cached connections, closed on
// every path. It waits for another copy of the program's short writes as the
// cached connections do.
class SqliteHandle
{
public:
    SqliteHandle(const QString& path, int flags)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, flags, nullptr) != SQLITE_OK) {
            m_error = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("out of memory");
            m_code = m_db ? sqlite3_extended_errcode(m_db) : SQLITE_NOMEM;
            m_systemError = m_db ? sqlite3_system_errno(m_db) : 0;
            sqlite3_close(m_db);
            m_db = nullptr;
            return;
        }
        sqlite3_busy_timeout(m_db, lockWait());
    }
    ~SqliteHandle() { sqlite3_close(m_db); }
    SqliteHandle(const SqliteHandle&) = delete;
    SqliteHandle& operator=(const SqliteHandle&) = delete;

    sqlite3* get() const { return m_db; }
    const QString& error() const { return m_error; }
    // Why the open failed: SQLite's result, and the system's error number
    // under it (0 when there was none).
    int code() const { return m_code; }
    int systemError() const { return m_systemError; }

private:
    sqlite3* m_db = nullptr;
    QString m_error;
    int m_code = SQLITE_OK;
    int m_systemError = 0;
};

} // namespace dao
