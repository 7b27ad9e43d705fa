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

private:
    sqlite3* m_db = nullptr;
    QString m_error;
};

} // namespace dao
