/*
 * Extends QTreeWidget with keys, 1-based access and a spoken name for each row. The model's
 * signals lead to nameRows() and nameItem(), so rows inserted or changed by other means are named
 * too, while m_naming stops the naming from answering its own changes. currentChanged() then keeps
 * the current cell on a visible column, preferably the one holding that name.
 */
#include "platform/ui/ListView.h"

#include "platform/ui/TextRow.h"

#include <QHeaderView>
#include <QScopedValueRollback>

#include <algorithm>

namespace ui {

namespace {
constexpr int keyRole = Qt::UserRole + 1;
}

ListView::ListView(QWidget* parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setColumnCount(1);
    connect(model(), &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent, int first, int last) {
        // Only top-level rows are named; for children the row numbers would count under another
        // parent.
        if (!parent.isValid())
            nameRows(first, last);
    });
    connect(model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                if (!topLeft.parent().isValid())
                    nameRows(topLeft.row(), bottomRight.row());
            });
}

QTreeWidgetItem* ListView::addItem(const QString& key, const QString& text)
{
    auto* item = new QTreeWidgetItem(this, QStringList{text});
    // The key sits in column 0 under a role of its own, so it is not shown and does not mix with
    // the text.
    item->setData(0, keyRole, key);
    return item;
}

void ListView::addRows(const QList<QTreeWidgetItem*>& items)
{
    for (QTreeWidgetItem* item : items)
        nameItem(item);
    // Named already: the insert need not be looked over again.
    const QScopedValueRollback<bool> naming(m_naming, true);
    addTopLevelItems(items);
}

QTreeWidgetItem* ListView::item(int index) const
{
    if (index < 1 || index > topLevelItemCount())
        return nullptr;
    return topLevelItem(index - 1);
}

QTreeWidgetItem* ListView::findRow(int column, const QString& text) const
{
    for (int i = 0, n = topLevelItemCount(); i < n; ++i) {
        QTreeWidgetItem* row = topLevelItem(i);
        // The type value is what makes the static_cast valid: only rows built as TextRow carry it.
        const bool found = row->type() == TextRow::Type ? static_cast<const TextRow*>(row)->textAt(column) == text
                                                        : row->text(column) == text;
        if (found)
            return row;
    }
    return nullptr;
}

QString ListView::key(const QTreeWidgetItem* item)
{
    return item ? item->data(0, keyRole).toString() : QString();
}

QTreeWidgetItem* ListView::selectedItem() const
{
    const auto selected = selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void ListView::selectItem(QTreeWidgetItem* item)
{
    // Null leaves the current row and the selection as they were.
    if (!item)
        return;
    setCurrentItem(item);
    item->setSelected(true);
}

void ListView::setSingleColumn(const QString& key, const QString& heading, int widthPixels)
{
    setColumnCount(1);
    setHeaderLabels({heading});
    headerItem()->setData(0, keyRole, key);
    setColumnWidth(0, widthPixels);
}

void ListView::setRowNameColumns(QList<int> columns)
{
    m_rowNameColumns = std::move(columns);
    // Names the rows already present, which needs the focus column set beforehand: without one
    // nameRows() returns at once. An empty list gives the range 0 to -1, and nothing is done.
    nameRows(0, topLevelItemCount() - 1);
}

void ListView::nameRows(int first, int last)
{
    if (m_naming || m_focusColumn < 0 || m_rowNameColumns.isEmpty())
        return;
    // Naming a cell changes the model's data again.
    const QScopedValueRollback<bool> naming(m_naming, true);
    for (int row = std::max(first, 0); row <= last && row < topLevelItemCount(); ++row)
        nameItem(topLevelItem(row));
}

void ListView::nameItem(QTreeWidgetItem* item) const
{
    if (m_focusColumn < 0 || m_rowNameColumns.isEmpty())
        return;
    QString name;
    for (int column : std::as_const(m_rowNameColumns)) {
        // Blank texts are skipped, so no stray spaces arise: "12", "" and " Ana " give "12 Ana".
        const QString text = item->text(column).trimmed();
        if (text.isEmpty())
            continue;
        if (!name.isEmpty())
            name += QLatin1Char(' ');
        name += text;
    }
    // Unchanged names are not set again: a set tells the model, which looks
    // for the item's row.
    if (item->data(m_focusColumn, Qt::AccessibleTextRole).toString() != name)
        item->setData(m_focusColumn, Qt::AccessibleTextRole, name);
}

void ListView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTreeWidget::currentChanged(current, previous);
    if (!current.isValid())
        return;
    // Rows are chosen whole: a click on any cell of a row, too, leaves the
    // current cell on the focus column, the one a screen reader reads.
    int column = m_focusColumn >= 0 && !isColumnHidden(m_focusColumn) ? m_focusColumn : -1;
    // With no usable focus column, a current cell that is already visible stays where it is.
    if (column < 0 && !isColumnHidden(current.column()))
        return;
    // Reached with column still -1 only when the current cell is hidden; takes the first visible
    // column, or none if all are hidden.
    for (int c = 0; column < 0 && c < columnCount(); ++c) {
        if (!isColumnHidden(c))
            column = c;
    }
    // setCurrentIndex() enters this method again; the second time the column already matches,
    // which ends the recursion.
    if (column >= 0 && column != current.column())
        setCurrentIndex(current.siblingAtColumn(column));
}

} // namespace ui
