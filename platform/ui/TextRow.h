#pragma once

#include <QIcon>
#include <QStringList>
#include <QTreeWidgetItem>

namespace ui {

// A list row that keeps its texts (one per column, from column 0), its one
// icon, the column aligned right and its accessible name in the row itself.
// A row of the toolkit's own keeps a list of values per column and grows it
// as each value is set, which for a list of many thousand rows costs more
// time and memory than the texts. Read and changed as any row is (text,
// setText, data, setData); other roles are kept as the toolkit keeps them.
class TextRow : public QTreeWidgetItem
{
public:
    static constexpr int Type = QTreeWidgetItem::UserType + 1;

    TextRow(QStringList texts, QIcon icon, int iconColumn, int rightAlignedColumn);

    // The text of `column`, without the conversions data() goes through;
    // empty past the last column.
    QString textAt(int column) const { return column >= 0 && column < m_texts.size() ? m_texts.at(column) : QString(); }

    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant& value) override;

private:
    QStringList m_texts;
    QIcon m_icon;
    QString m_accessibleName;
    int m_iconColumn;
    int m_rightAlignedColumn;
    int m_accessibleColumn = -1; // the column named, -1 while none is
};

} // namespace ui
