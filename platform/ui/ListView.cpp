#include "platform/ui/ListView.h"

#include <QHeaderView>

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
}

QTreeWidgetItem* ListView::addItem(const QString& key, const QString& text)
{
    auto* item = new QTreeWidgetItem(this, QStringList{text});
    item->setData(0, keyRole, key);
    return item;
}

QTreeWidgetItem* ListView::item(int index) const
{
    if (index < 1 || index > topLevelItemCount())
        return nullptr;
    return topLevelItem(index - 1);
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

void ListView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTreeWidget::currentChanged(current, previous);
    if (!current.isValid() || !isColumnHidden(current.column()))
        return;
    int column = m_focusColumn;
    for (int c = 0; column < 0 && c < columnCount(); ++c) {
        if (!isColumnHidden(c))
            column = c;
    }
    if (column >= 0 && !isColumnHidden(column))
        setCurrentIndex(current.siblingAtColumn(column));
}

} // namespace ui
