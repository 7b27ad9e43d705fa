#pragma once

#include <QHash>
#include <QString>

#include <sqlite3.h>

#include <memory>
#include <unordered_map>

namespace dao {

enum class OpenMode { ReadWrite, ReadOnly };

// One open SQLite handle with its prepared statements. Handles are kept per
// thread between requests, so that a request's open is cheap.
class Connection
{
public:
    Connection(sqlite3* db, QString path, OpenMode mode, quint64 fileIdentity);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* handle() const { return m_db; }
    const QString& path() const { return m_path; }
    OpenMode mode() const { return m_mode; }
    quint64 fileIdentity() const { return m_fileIdentity; }

    // A prepared statement for `sql`, reset and with its bindings cleared.
    sqlite3_stmt* prepare(const QString& sql);

private:
    sqlite3* m_db;
    QString m_path;
    OpenMode m_mode;
    quint64 m_fileIdentity;
    std::unordered_map<QString, sqlite3_stmt*> m_statements;
};

// The calling thread's connection to `path`, opened when needed. A file that
// was replaced since its handle was cached gets a fresh handle.
std::shared_ptr<Connection> connectionFor(const QString& path, OpenMode mode);

// Closes this thread's cached handles of `path` (all files when empty), so
// that the file can be copied or replaced.
void closeCachedHandles(const QString& path = QString());

} // namespace dao
