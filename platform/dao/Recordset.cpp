/*
 * Walks rows already held in memory by an integer position that may rest one step outside them: -1
 * before the first, the row count after the last. Moves refuse to go further, and reads refuse
 * those two positions.
 */
#include "platform/dao/Recordset.h"

#include "platform/dao/DaoError.h"

namespace dao {

Recordset::Recordset(QStringList names, std::vector<std::vector<automation::Variant>> rows)
    : m_names(std::move(names))
    , m_rows(std::move(rows))
{
}

void Recordset::moveNext()
{
    if (eof())
        throw noCurrentRecord();
    ++m_position;
}

void Recordset::movePrevious()
{
    if (bof())
        throw noCurrentRecord();
    --m_position;
}

QString Recordset::fieldName(int index) const
{
    if (index < 0 || index >= m_names.size())
        throw noSuchField(QString::number(index));
    return m_names.at(index);
}

void Recordset::checkCurrent() const
{
    if (m_position < 0 || m_position >= int(m_rows.size()))
        throw noCurrentRecord();
}

const automation::Variant& Recordset::field(int index) const
{
    // The index is tested first, so an unknown field is reported as such even with no current row.
    if (index < 0 || index >= m_names.size())
        throw noSuchField(QString::number(index));
    checkCurrent();
    return m_rows[std::size_t(m_position)][std::size_t(index)];
}

const automation::Variant& Recordset::field(const QString& name) const
{
    for (int i = 0; i < m_names.size(); ++i) {
        // Ignores case; with duplicate names the leftmost column wins.
        if (m_names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return field(i);
    }
    throw noSuchField(name);
}

void Recordset::close()
{
    m_rows.clear();
    m_names.clear();
    m_position = 0;
}

} // namespace dao
