#include "platform/dao/Connection.h"

#include "platform/dao/DaoError.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace dao {

namespace {

constexpr std::size_t kMaxCachedStatements = 128;
constexpr int kBusyTimeoutMs = 5000;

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
    try {
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        sqlite3_extended_result_codes(db, 1);
        // Reading the schema here makes a damaged or foreign file fail at open.
        run(db, "SELECT count(*) FROM sqlite_master");
        if (mode == OpenMode::ReadWrite) {
            run(db, "PRAGMA journal_mode=WAL");
            run(db, "PRAGMA synchronous=NORMAL");
        }
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    return std::make_shared<Connection>(db, path, mode, identity);
}

} // namespace

Connection::Connection(sqlite3* db, QString path, OpenMode mode, quint64 fileIdentity)
    : m_db(db)
    , m_path(std::move(path))
    , m_mode(mode)
    , m_fileIdentity(fileIdentity)
{
}

Connection::~Connection()
{
    for (auto& [sql, statement] : m_statements)
        sqlite3_finalize(statement);
    sqlite3_close_v2(m_db);
}

sqlite3_stmt* Connection::prepare(const QString& sql)
{
    auto found = m_statements.find(sql);
    if (found != m_statements.end()) {
        sqlite3_reset(found->second);
        sqlite3_clear_bindings(found->second);
        return found->second;
    }
    if (m_statements.size() >= kMaxCachedStatements) {
        for (auto& [text, statement] : m_statements)
            sqlite3_finalize(statement);
        m_statements.clear();
    }
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    const int rc = sqlite3_prepare_v3(m_db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT,
                                      &statement, nullptr);
    if (rc != SQLITE_OK)
        throw engineError(m_db, rc);
    m_statements.emplace(sql, statement);
    return statement;
}

std::shared_ptr<Connection> connectionFor(const QString& path, OpenMode mode)
{
    quint64 identity = 0;
    if (path.isEmpty() || !fileIdentity(path, &identity))
        throw fileNotFound(path);

    const QString key = QFileInfo(path).absoluteFilePath();
    Cache& cache = threadCache();
    auto found = cache.find({key, mode});
    if (found != cache.end()) {
        if (found->second->fileIdentity() == identity)
            return found->second;
        cache.erase(found);
    }
    auto connection = openConnection(path, mode, identity);
    cache[{key, mode}] = connection;
    return connection;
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

} // namespace dao
