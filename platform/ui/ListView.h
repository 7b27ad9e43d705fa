#pragma once

#include <QTreeWidget>

namespace ui {

// A report-style list whose items carry a key beside their text; item
// indexes are 1-based, as the screens count them.
class ListView : public QTreeWidget
{
    Q_OBJECT
public:
    explicit ListView(QWidget* parent = nullptr);

    QTreeWidgetItem* addItem(const QString& key, const QString& text);
    // Adds `items` at the end, each named (setRowNameColumns) before it goes
    // in: the view finds an item's row by a search, which an item named once
    // in the list would cost for every row.
    void addRows(const QList<QTreeWidgetItem*>& items);
    int itemCount() const { return topLevelItemCount(); }
    // 1-based; nullptr outside 1..itemCount().
    QTreeWidgetItem* item(int index) const;
    static QString key(const QTreeWidgetItem* item);
    // The first row whose `column` reads `text`, or nullptr; a long list of
    // TextRow rows is searched without converting each row's text.
    QTreeWidgetItem* findRow(int column, const QString& text) const;

    // The current (selected) item, or nullptr.
    QTreeWidgetItem* selectedItem() const;
    void selectItem(QTreeWidgetItem* item);

    // One column headed `heading`, `widthPixels` wide; the key is kept as the
    // header's data.
    void setSingleColumn(const QString& key, const QString& heading, int widthPixels);

    // The column the current cell moves to whenever it would stand on a
    // hidden column (a hidden key column): the view finds the row an arrow
    // key moves to by the current cell's place, and a hidden cell has none,
    // so the highlight would be left behind on another row than the current
    // one; a screen reader also reads this cell. A column set here keeps the
    // current cell whatever cell of a row is clicked: rows are chosen whole.
    // -1, the default, takes the first visible column for a hidden one.
    void setFocusColumn(int column) { m_focusColumn = column; }

    // A row is read by the texts of `columns` (a party by its NIF and name),
    // joined by a space: they name the row's cell of the focus column, the
    // one a screen reader reads as the row becomes current. Rows added or
    // changed later are named alike.
    void setRowNameColumns(QList<int> columns);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void nameRows(int first, int last);
    void nameItem(QTreeWidgetItem* item) const;

    int m_focusColumn = -1;
    QList<int> m_rowNameColumns;
    bool m_naming = false;
};

} // namespace ui
