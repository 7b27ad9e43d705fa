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
    int itemCount() const { return topLevelItemCount(); }
    // 1-based; nullptr outside 1..itemCount().
    QTreeWidgetItem* item(int index) const;
    static QString key(const QTreeWidgetItem* item);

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
    // one; a screen reader also reads this cell. -1, the default, takes the
    // first visible column.
    void setFocusColumn(int column) { m_focusColumn = column; }

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    int m_focusColumn = -1;
};

} // namespace ui
