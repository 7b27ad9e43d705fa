#include "platform/dao/Database.h"

#include "platform/dao/DaoError.h"

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace dao {

using automation::Variant;
using automation::VarType;

namespace {

void bindValue(sqlite3* db, sqlite3_stmt* statement, int index, const Variant& value)
{
    int rc = SQLITE_OK;
    switch (value.type()) {
    case VarType::Empty:
    case VarType::Null:
        rc = sqlite3_bind_null(statement, index);
        break;
    case VarType::Boolean:
        rc = sqlite3_bind_int(statement, index, value.toBool() ? -1 : 0);
        break;
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long:
        rc = sqlite3_bind_int64(statement, index, value.toLong());
        break;
    case VarType::Double:
    case VarType::Date: {
        const double d = value.toDouble();
        // Whole numbers (amounts in hundredths among them) are stored exactly.
        if (d == std::trunc(d) && std::fabs(d) < 9.0e15)
            rc = sqlite3_bind_int64(statement, index, sqlite3_int64(d));
        else
            rc = sqlite3_bind_double(statement, index, d);
        break;
    }
    case VarType::String: {
        const QByteArray utf8 = value.toString().toUtf8();
        rc = sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        break;
    }
    case VarType::Array:
        throw automation::runtimeError(automation::ErrorNumber::TypeMismatch);
    }
    if (rc != SQLITE_OK)
        throw engineError(db, rc);
}

Variant columnValue(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: {
        const sqlite3_int64 v = sqlite3_column_int64(statement, column);
        if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
            return Variant(std::int32_t(v));
        return Variant(double(v));
    }
    case SQLITE_FLOAT:
        return Variant(sqlite3_column_double(statement, column));
    case SQLITE_NULL:
        return Variant::null();
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return Variant(QString::fromUtf8(text, sqlite3_column_bytes(statement, column)));
    }
    }
}

} // namespace

Database Database::open(const QString& path, OpenMode mode)
{
    Database db;
    db.m_connection = connectionFor(path, mode);
    return db;
}

const QString& Database::path() const
{
    static const QString none;
    return m_connection ? m_connection->path() : none;
}

sqlite3* Database::handle() const
{
    if (!m_connection)
        throw automation::runtimeError(automation::ErrorNumber::ObjectVariableNotSet);
    return m_connection->handle();
}

std::unique_ptr<Statement> Database::bound(const QString& sql, const automation::Arguments& params)
{
    if (!m_connection)
        throw automation::runtimeError(automation::ErrorNumber::ObjectVariableNotSet);
    std::unique_ptr<Statement> lease = m_connection->prepare(sql);
    sqlite3_stmt* statement = lease->get();
    const int expected = sqlite3_bind_parameter_count(statement);
    if (expected != params.size()) {
        throw engineError(ErrorNumber::EngineError,
                          QStringLiteral("Expected %1 parameters, %2 given.").arg(expected).arg(params.size()));
    }
    for (int i = 0; i < params.size(); ++i)
        bindValue(handle(), statement, i + 1, params[i]);
    return lease;
}

void Database::execute(const QString& sql, const automation::Arguments& params)
{
    const std::unique_ptr<Statement> lease = bound(sql, params);
    sqlite3_stmt* statement = lease->get();
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        throw engineError(handle(), rc);
}

void Database::forEachRow(const QString& sql, const automation::Arguments& params,
                          const std::function<void(const std::vector<Variant>&)>& row)
{
    const std::unique_ptr<Statement> lease = bound(sql, params);
    sqlite3_stmt* statement = lease->get();
    const int columns = sqlite3_column_count(statement);
    std::vector<Variant> values;
    values.resize(std::size_t(columns));
    // A text column that holds what it held in the row before (a blank flag,
    // a key, a town) keeps its value: only a changed text is decoded anew.
    // Only a value decoded from a text is kept so: a blob's, a number's or a
    // NULL's held value is never taken for the next row's text.
    std::vector<std::string> lastText(static_cast<std::size_t>(columns));
    std::vector<char> fromText(static_cast<std::size_t>(columns), 0);
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            Variant& value = values[std::size_t(c)];
            char& keptText = fromText[std::size_t(c)];
            if (sqlite3_column_type(statement, c) == SQLITE_TEXT) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
                const std::string_view bytes(text, std::size_t(sqlite3_column_bytes(statement, c)));
                std::string& last = lastText[std::size_t(c)];
                if (keptText && last == bytes)
                    continue;
                last.assign(bytes);
                value = Variant(QString::fromUtf8(bytes.data(), qsizetype(bytes.size())));
                keptText = 1;
            } else {
                keptText = 0;
                value = columnValue(statement, c);
            }
        }
        row(values);
    }
    if (rc != SQLITE_DONE)
        throw engineError(handle(), rc);
}

int Database::countRows(const QString& sql, const automation::Arguments& params)
{
    const std::unique_ptr<Statement> lease = bound(sql, params);
    sqlite3_stmt* statement = lease->get();
    int rows = 0;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
        ++rows;
    if (rc != SQLITE_DONE)
        throw engineError(handle(), rc);
    return rows;
}

Recordset Database::openRecordset(const QString& sql, const automation::Arguments& params)
{
    const std::unique_ptr<Statement> lease = bound(sql, params);
    sqlite3_stmt* statement = lease->get();
    const int columns = sqlite3_column_count(statement);
    QStringList names;
    for (int c = 0; c < columns; ++c)
        names << QString::fromUtf8(sqlite3_column_name(statement, c));
    std::vector<std::vector<Variant>> rows;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        std::vector<Variant> values;
        values.reserve(std::size_t(columns));
        for (int c = 0; c < columns; ++c)
            values.push_back(columnValue(statement, c));
        rows.push_back(std::move(values));
    }
    if (rc != SQLITE_DONE)
        throw engineError(handle(), rc);
    return Recordset(std::move(names), std::move(rows));
}

Variant Database::scalar(const QString& sql, const automation::Arguments& params)
{
    const std::unique_ptr<Statement> lease = bound(sql, params);
    sqlite3_stmt* statement = lease->get();
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW)
        return columnValue(statement, 0);
    if (rc != SQLITE_DONE)
        throw engineError(handle(), rc);
    return Variant();
}

qint64 Database::lastInsertId() const
{
    return sqlite3_last_insert_rowid(handle());
}

int Database::changes() const
{
    return sqlite3_changes(handle());
}

bool Database::inTransaction() const
{
    return sqlite3_get_autocommit(handle()) == 0;
}

bool Database::hasTable(const QString& table)
{
    const Variant found = scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                                 {table});
    return found.toLong() > 0;
}

QList<ColumnInfo> Database::columns(const QString& table)
{
    QList<ColumnInfo> result;
    forEachRow(QStringLiteral("SELECT name, type, \"notnull\", dflt_value FROM pragma_table_info(?)"), {table},
               [&](const std::vector<Variant>& row) {
                   ColumnInfo info;
                   info.name = row[0].toString();
                   info.type = row[1].toString();
                   info.notNull = row[2].toLong() != 0;
                   info.defaultValue = row[3].isNull() ? QString() : row[3].toString();
                   result.append(info);
               });
    return result;
}

Transaction::Transaction(Database& db)
    : m_db(db)
    , m_nested(db.inTransaction())
{
    db.execute(m_nested ? QStringLiteral("SAVEPOINT nested") : QStringLiteral("BEGIN IMMEDIATE"));
}

Transaction::~Transaction()
{
    if (m_done)
        return;
    const char* undo = m_nested ? "ROLLBACK TO nested; RELEASE nested" : "ROLLBACK";
    sqlite3_exec(m_db.handle(), undo, nullptr, nullptr, nullptr);
}

void Transaction::commit()
{
    m_db.execute(m_nested ? QStringLiteral("RELEASE nested") : QStringLiteral("COMMIT"));
    m_done = true;
}

} // namespace dao
