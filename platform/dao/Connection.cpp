#include "platform/dao/Connection.h"

#include "platform/dao/DaoError.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>

#include <sys/stat.h>

namespace dao {

namespace {

constexpr std::size_t kMaxCachedStatements = 128;

std::atomic<int> g_lockWaitMs{kDefaultLockWaitMs};
std::atomic<WaitHook> g_waitHook{nullptr};

struct WaitState
{
    bool told = false; // the hook was told that a wait began
    QElapsedTimer since;
};

WaitState& waitState()
{
    thread_local WaitState state;
    return state;
}

// SQLite's own busy time-out cannot tell anyone that it waits: this one
// shows the wait cursor and sleeps in short steps up to the limit.
int onBusy(void* limitMs, int attempt)
{
    WaitState& state = waitState();
    if (attempt == 0) {
        state.since.start();
        if (!state.told) {
            if (WaitHook hook = g_waitHook.load())
                hook(true);
            state.told = true;
        }
    }
    const qint64 limit = *static_cast<const int*>(limitMs);
    const qint64 left = limit - state.since.elapsed();
    if (left <= 0)
        return 0;
    const int step = std::min<int>(attempt < 10 ? 1 << attempt : 100, 100);
    sqlite3_sleep(int(std::min<qint64>(step, left)));
    return 1;
}

struct CacheKey
{
    QString path;
    OpenMode mode;
    bool operator==(const CacheKey&) const = default;
};

struct CacheKeyHash
{
    std::size_t operator()(const CacheKey& k) const { return qHash(k.path) ^ std::size_t(k.mode); }
};

using Cache = std::unordered_map<CacheKey, std::shared_ptr<Connection>, CacheKeyHash>;

Cache& threadCache()
{
    thread_local Cache cache;
    return cache;
}

// Device and inode: a restored or replaced file is another file.
bool fileIdentity(const QString& path, quint64* identity)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    *identity = (quint64(info.st_dev) << 40) ^ quint64(info.st_ino);
    return true;
}

void run(sqlite3* db, const char* sql)
{
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    endLockWait();
    if (rc != SQLITE_OK)
        throw engineError(db, rc);
}

std::shared_ptr<Connection> openConnection(const QString& path, OpenMode mode, quint64 identity)
{
    const int flags = (mode == OpenMode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOFOLLOW;
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const automation::Error error = engineError(db, rc);
        sqlite3_close(db);
        throw error;
    }
    // From here on the connection closes the handle on every path.
    auto connection = std::make_shared<Connection>(db, path, mode, identity);
    sqlite3_busy_handler(db, &onBusy, connection->lockWaitSlot());
    sqlite3_extended_result_codes(db, 1);
    // A schema's triggers, views and defaults never call functions with side
    // effects, whoever wrote the file.
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // Reading the schema here makes a damaged or foreign file fail at open.
    run(db, "SELECT count(*) FROM sqlite_master");
    if (mode == OpenMode::ReadWrite) {
        run(db, "PRAGMA journal_mode=WAL");
        run(db, "PRAGMA synchronous=NORMAL");
    }
    return connection;
}

} // namespace

Connection::Connection(sqlite3* db, QString path, OpenMode mode, quint64 fileIdentity)
    : m_db(db)
    , m_path(std::move(path))
    , m_mode(mode)
    , m_fileIdentity(fileIdentity)
    , m_lockWaitMs(g_lockWaitMs.load())
{
}

Connection::~Connection()
{
    for (auto& [sql, cached] : m_statements)
        sqlite3_finalize(cached.statement);
    sqlite3_close_v2(m_db);
}

const QString* Connection::remembered(const QString& key) const
{
    const auto found = m_remembered.constFind(key);
    return found == m_remembered.constEnd() ? nullptr : &found.value();
}

void Connection::remember(const QString& key, const QString& answer)
{
    if (m_mode == OpenMode::ReadOnly)
        m_remembered.insert(key, answer);
}

sqlite3_stmt* Connection::compile(const QString& sql)
{
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    const int rc = sqlite3_prepare_v3(m_db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT,
                                      &statement, nullptr);
    if (rc != SQLITE_OK)
        throw engineError(m_db, rc);
    return statement;
}

std::unique_ptr<Statement> Connection::prepare(const QString& sql)
{
    auto found = m_statements.find(sql);
    if (found != m_statements.end()) {
        if (found->second.lent)
            return std::make_unique<Statement>(compile(sql), nullptr);
        sqlite3_reset(found->second.statement);
        sqlite3_clear_bindings(found->second.statement);
        found->second.lent = true;
        return std::make_unique<Statement>(found->second.statement, &found->second.lent);
    }
    if (m_statements.size() >= kMaxCachedStatements) {
        // Only statements nobody is stepping may go.
        for (auto it = m_statements.begin(); it != m_statements.end();) {
            if (it->second.lent) {
                ++it;
                continue;
            }
            sqlite3_finalize(it->second.statement);
            it = m_statements.erase(it);
        }
        if (m_statements.size() >= kMaxCachedStatements)
            return std::make_unique<Statement>(compile(sql), nullptr);
    }
    // Map nodes do not move, so the entry's mark stays valid while it is lent.
    const auto entry = m_statements.emplace(sql, Cached{compile(sql), true}).first;
    return std::make_unique<Statement>(entry->second.statement, &entry->second.lent);
}

Statement::Statement(sqlite3_stmt* statement, bool* lent)
    : m_statement(statement)
    , m_lent(lent)
{
}

Statement::~Statement()
{
    endLockWait();
    if (!m_lent) {
        sqlite3_finalize(m_statement);
        return;
    }
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
    *m_lent = false;
}

std::shared_ptr<Connection> connectionFor(const QString& path, OpenMode mode)
{
    if (path.isEmpty())
        throw fileNotFound(path);
    // A cached handle is served without asking the file system: a request
    // must not cost a file status call. Whoever replaces a file closes the
    // handles first or asks dropIfReplaced.
    const QString key = QFileInfo(path).absoluteFilePath();
    Cache& cache = threadCache();
    auto found = cache.find({key, mode});
    if (found != cache.end())
        return found->second;
    quint64 identity = 0;
    if (!fileIdentity(path, &identity))
        throw fileNotFound(path);
    auto connection = openConnection(path, mode, identity);
    cache[{key, mode}] = connection;
    return connection;
}

std::shared_ptr<Connection> cachedConnection(const QString& path, OpenMode mode)
{
    if (path.isEmpty())
        return nullptr;
    Cache& cache = threadCache();
    const auto found = cache.find({QFileInfo(path).absoluteFilePath(), mode});
    return found == cache.end() ? nullptr : found->second;
}

void dropIfReplaced(const QString& path)
{
    if (path.isEmpty())
        return;
    const QString key = QFileInfo(path).absoluteFilePath();
    quint64 identity = 0;
    const bool exists = fileIdentity(path, &identity);
    Cache& cache = threadCache();
    for (OpenMode mode : {OpenMode::ReadWrite, OpenMode::ReadOnly}) {
        auto found = cache.find({key, mode});
        if (found != cache.end() && (!exists || found->second->fileIdentity() != identity))
            cache.erase(found);
    }
}

void closeCachedHandles(const QString& path)
{
    Cache& cache = threadCache();
    if (path.isEmpty()) {
        cache.clear();
        return;
    }
    const QString key = QFileInfo(path).absoluteFilePath();
    cache.erase({key, OpenMode::ReadWrite});
    cache.erase({key, OpenMode::ReadOnly});
}

void setLockWait(int milliseconds)
{
    g_lockWaitMs = std::max(0, milliseconds);
}

int lockWait()
{
    return g_lockWaitMs;
}

void setWaitHook(WaitHook hook)
{
    g_waitHook = hook;
}

void endLockWait()
{
    WaitState& state = waitState();
    if (!state.told)
        return;
    state.told = false;
    if (WaitHook hook = g_waitHook.load())
        hook(false);
}

} // namespace dao
