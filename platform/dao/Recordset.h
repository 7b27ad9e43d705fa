#pragma once

#include "platform/automation/Variant.h"

#include <QStringList>

#include <vector>

namespace dao {

// The rows of a query, read whole when it is opened: the record count is
// known at once and the position moves freely both ways, as callers that
// count rows first and then walk them need.
class Recordset
{
public:
    Recordset() = default;
    Recordset(QStringList names, std::vector<std::vector<automation::Variant>> rows);

    bool eof() const { return m_position >= int(m_rows.size()); }
    bool bof() const { return m_position < 0 || m_rows.empty(); }
    int recordCount() const { return int(m_rows.size()); }

    void moveFirst() { m_position = 0; }
    void moveLast() { m_position = m_rows.empty() ? 0 : int(m_rows.size()) - 1; }
    void moveNext();
    void movePrevious();

    int fieldCount() const { return int(m_names.size()); }
    QString fieldName(int index) const;
    // The current row's value; 3021 when there is no current row, 3265 for
    // an unknown field.
    const automation::Variant& field(int index) const;
    const automation::Variant& field(const QString& name) const;

    void close();

private:
    void checkCurrent() const;

    QStringList m_names;
    std::vector<std::vector<automation::Variant>> m_rows;
    int m_position = 0;
};

} // namespace dao
