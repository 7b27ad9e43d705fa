/*
 * Serves a row's texts, icon, alignment and accessible name from its own members, and leaves
 * everything else to QTreeWidgetItem. data() and setData() must agree on which cells are held
 * here, or a value would be written in one place and read from another.
 */
#include "platform/ui/TextRow.h"

namespace ui {

TextRow::TextRow(QStringList texts, QIcon icon, int iconColumn, int rightAlignedColumn)
    : QTreeWidgetItem(Type)
    , m_texts(std::move(texts))
    , m_icon(std::move(icon))
    , m_iconColumn(iconColumn)
    , m_rightAlignedColumn(rightAlignedColumn)
{
}

QVariant TextRow::data(int column, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (column >= 0 && column < m_texts.size())
            return m_texts.at(column);
        break;
    case Qt::DecorationRole:
        if (column == m_iconColumn)
            return m_icon;
        break;
    case Qt::TextAlignmentRole:
        if (column == m_rightAlignedColumn)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        break;
    case Qt::AccessibleTextRole:
        if (column == m_accessibleColumn)
            return m_accessibleName;
        break;
    default:
        break;
    }
    return QTreeWidgetItem::data(column, role);
}

void TextRow::setData(int column, int role, const QVariant& value)
{
    const bool text = (role == Qt::DisplayRole || role == Qt::EditRole) && column >= 0 && column < m_texts.size();
    // The first column given a name becomes the named one; names for other columns go to the base
    // class.
    const bool name = role == Qt::AccessibleTextRole && (m_accessibleColumn < 0 || column == m_accessibleColumn);
    if (!text && !name) {
        QTreeWidgetItem::setData(column, role, value);
        return;
    }
    QString& held = text ? m_texts[column] : m_accessibleName;
    const QString given = value.toString();
    // An empty first name equals the empty member, so the column is compared too; otherwise that
    // column would not be recorded.
    if (held == given && (text || column == m_accessibleColumn))
        return;
    if (name)
        m_accessibleColumn = column;
    held = given;
    // The base class is bypassed here, so the view has to be told of the change.
    emitDataChanged();
}

} // namespace ui
