// A database file of Tablas/ opened for one test, with a small query helper.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

class SqliteFile {
public:
    using Row = std::vector<std::string>;

    explicit SqliteFile(const std::filesystem::path& path, bool readOnly = true)
    {
        const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
        if (sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr) != SQLITE_OK) {
            const std::string message = m_db ? sqlite3_errmsg(m_db) : "out of memory";
            sqlite3_close(m_db);
            throw std::runtime_error(path.string() + ": " + message);
        }
    }
    ~SqliteFile() { sqlite3_close(m_db); }
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    // Runs one statement with text parameters; every value comes back as text,
    // NULL as "<null>" so that it cannot pass for an empty text.
    std::vector<Row> query(const std::string& sql, const std::vector<std::string>& params = {}) const
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(sql + ": " + sqlite3_errmsg(m_db));
        for (std::size_t i = 0; i < params.size(); ++i)
            sqlite3_bind_text(statement, int(i + 1), params[i].c_str(), -1, SQLITE_TRANSIENT);
        std::vector<Row> rows;
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            Row row;
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                const auto* text = sqlite3_column_text(statement, c);
                row.emplace_back(text ? reinterpret_cast<const char*>(text) : "<null>");
            }
            rows.push_back(std::move(row));
        }
        const std::string error = sqlite3_errmsg(m_db);
        sqlite3_finalize(statement);
        if (rc != SQLITE_DONE)
            throw std::runtime_error(sql + ": " + error);
        return rows;
    }

    // The first value of the first row, or "<none>" when there is no row.
    std::string value(const std::string& sql, const std::vector<std::string>& params = {}) const
    {
        const auto rows = query(sql, params);
        return rows.empty() || rows[0].empty() ? "<none>" : rows[0][0];
    }

    std::vector<std::string> columnNames(const std::string& table) const
    {
        std::vector<std::string> names;
        for (const auto& row : query("SELECT name FROM pragma_table_info(?)", {table}))
            names.push_back(row[0]);
        return names;
    }

private:
    sqlite3* m_db = nullptr;
};

inline std::filesystem::path tablasFile(const char* name)
{
    return std::filesystem::path(ULMORA_BUILD_DIR) / "Tablas" / name;
}
