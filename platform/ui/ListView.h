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
};

} // namespace ui
