#pragma once

#include "platform/automation/Variant.h"
#include "platform/dao/Connection.h"
#include "platform/dao/Recordset.h"

#include <functional>

namespace dao {

struct ColumnInfo
{
    QString name;
    QString type;
    bool notNull = false;
    QString defaultValue;
};

// An open database of one request. Values always enter statements as bound
// parameters (`?` in the text), never spliced into it.
class Database
{
public:
    Database() = default;
    static Database open(const QString& path, OpenMode mode = OpenMode::ReadWrite);

    bool isOpen() const { return bool(m_connection); }
    const QString& path() const;
    void close() { m_connection.reset(); }

    void execute(const QString& sql, const automation::Arguments& params = {});
    Recordset openRecordset(const QString& sql, const automation::Arguments& params = {});
    // Steps through the rows without keeping them: for long lists read once.
    void forEachRow(const QString& sql, const automation::Arguments& params,
                    const std::function<void(const std::vector<automation::Variant>&)>& row);
    // How many rows a query gives, stepped through to its end without reading
    // them: for a caller that makes room for every row at once.
    int countRows(const QString& sql, const automation::Arguments& params = {});
    // The first column of the first row, or Empty when there is no row.
    automation::Variant scalar(const QString& sql, const automation::Arguments& params = {});

    // The text `compute` answers for `key`, asked once for the life of the
    // handle when the file is opened read-only (a catalogue nobody writes);
    // asked every time otherwise.
    template <class Compute>
    QString rememberedText(const QString& key, Compute&& compute)
    {
        if (!m_connection)
            throw automation::runtimeError(automation::ErrorNumber::ObjectVariableNotSet);
        if (const QString* known = m_connection->remembered(key))
            return *known;
        const QString answer = compute();
        m_connection->remember(key, answer);
        return answer;
    }

    qint64 lastInsertId() const;
    int changes() const;
    bool inTransaction() const;

    bool hasTable(const QString& table);
    QList<ColumnInfo> columns(const QString& table);

    sqlite3* handle() const;

private:
    std::unique_ptr<Statement> bound(const QString& sql, const automation::Arguments& params);

    std::shared_ptr<Connection> m_connection;
};

// A scope that rolls back unless commit() was called. Nested scopes become
// savepoints of the outer transaction.
class Transaction
{
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    // Its own hold on the connection: the request slot that opened it may be
    // closed and opened again by nested requests meanwhile.
    Database m_db;
    bool m_nested = false;
    bool m_done = false;
};

} // namespace dao
