#pragma once

#include <QHash>
#include <QString>

#include <sqlite3.h>

#include <memory>
#include <unordered_map>

namespace dao {

enum class OpenMode { ReadWrite, ReadOnly };

// A prepared statement lent for one use. A cached statement goes back to the
// cache reset and unbound; a statement made because the cached one was busy
// (the same text run again inside its own row loop) is finalized.
class Statement
{
public:
    // `lent` is the cache entry's lent mark, or null for a statement of its own.
    Statement(sqlite3_stmt* statement, bool* lent);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* get() const { return m_statement; }

private:
    sqlite3_stmt* m_statement;
    bool* m_lent;
};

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
    // The lock wait of this handle, read by its busy handler.
    void* lockWaitSlot() { return &m_lockWaitMs; }
    quint64 fileIdentity() const { return m_fileIdentity; }

    // Answers kept for the life of this handle, by key: only for a file that
    // is opened read-only and that nobody changes while the program runs.
    const QString* remembered(const QString& key) const;
    void remember(const QString& key, const QString& answer);

    // How many runs hold a read snapshot on this handle (see ReadSnapshot.h).
    int snapshotDepth() const { return m_snapshotDepth; }
    void setSnapshotDepth(int depth) { m_snapshotDepth = depth; }

    // A prepared statement for `sql`, reset and with its bindings cleared.
    // While it is lent, the same text gets a statement of its own, and a full
    // cache never drops it.
    std::unique_ptr<Statement> prepare(const QString& sql);

private:
    struct Cached
    {
        sqlite3_stmt* statement = nullptr;
        bool lent = false;
    };
    sqlite3_stmt* compile(const QString& sql);

    sqlite3* m_db;
    QString m_path;
    OpenMode m_mode;
    quint64 m_fileIdentity;
    int m_lockWaitMs;
    int m_snapshotDepth = 0;
    std::unordered_map<QString, Cached> m_statements;
    QHash<QString, QString> m_remembered;
};

// The calling thread's connection to `path`, opened when needed; a cached
// handle is served without a look at the file.
std::shared_ptr<Connection> connectionFor(const QString& path, OpenMode mode);
// The calling thread's cached connection to `path`, or null when it has none
// open; never opens one.
std::shared_ptr<Connection> cachedConnection(const QString& path, OpenMode mode);

// Forgets this thread's cached handles of `path` when the file there is no
// longer the one they opened (replaced, or gone): for the callers that run
// where a file can have been replaced, such as the upgrade and a restore.
void dropIfReplaced(const QString& path);

// Closes this thread's cached handles of `path` (all files when empty), so
// that the file can be copied or replaced.
void closeCachedHandles(const QString& path = QString());

// How long a statement waits for a lock another process holds before it
// fails with "locked" (3211). It must outlast the longest single write of
// another copy of the program (a copied declaration, an upgrade step), so
// it is a minute. Applies to handles opened afterwards.
constexpr int kDefaultLockWaitMs = 60000;
void setLockWait(int milliseconds);
int lockWait();

// Told when a statement starts waiting for a lock (true) and when the wait
// is over (false): the program shows its wait cursor meanwhile.
using WaitHook = void (*)(bool waiting);
void setWaitHook(WaitHook hook);
// Ends a wait the hook was told about; called when a statement is done.
void endLockWait();

} // namespace dao
