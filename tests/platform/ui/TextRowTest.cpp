#include "platform/ui/ImageList.h"
#include "platform/ui/ListView.h"
#include "platform/ui/TextRow.h"

#include "support/ShellkitApp.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <gtest/gtest.h>

#include <string>

namespace {

// Rows keyed 1 to 3 (the key hidden in column 0), the icon in column 1, NIF
// and name, and the amount aligned right in column 4; read by NIF and name.
struct Lista
{
    Lista()
    {
        list.setColumnCount(5);
        list.setColumnHidden(0, true);
        list.setFocusColumn(2);
        list.setRowNameColumns({2, 3});
        const QIcon icono(ui::smallImages().image(10));
        list.addRows({new ui::TextRow({"1", "1", "12345678Z", "UNO", "1,00"}, icono, 1, 4),
                      new ui::TextRow({"2", "2", "B1", "DOS", "20,00"}, icono, 1, 4),
                      new ui::TextRow({"3", "3", "C1", "", "3,00"}, icono, 1, 4)});
    }

    // Column `columna`, row by row.
    std::string Columna(int columna) const
    {
        QStringList r;
        for (int i = 1; i <= list.itemCount(); ++i)
            r << list.item(i)->text(columna);
        return r.join(u',').toStdString();
    }

    const bool aplicacion = (shellkitApp(), true); // before the list
    ui::ListView list;
};

} // namespace

// A row holding its texts together reads as any row: each column's text, the
// icon in its column only, the amount aligned right, a name for a screen
// reader; other values are kept as any row keeps them.
TEST(TextRow, ReadsAsAnyRowOfTheList)
{
    Lista l;
    QTreeWidgetItem* fila = l.list.item(2);
    EXPECT_EQ(l.Columna(3), "UNO,DOS,");
    EXPECT_EQ(fila->text(4), QStringLiteral("20,00"));
    EXPECT_EQ(fila->text(5), QString()) << "no column beyond the texts";
    EXPECT_FALSE(fila->icon(1).isNull());
    EXPECT_TRUE(fila->icon(2).isNull());
    EXPECT_EQ(fila->textAlignment(4), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(fila->textAlignment(3), 0);
    EXPECT_EQ(fila->data(2, Qt::AccessibleTextRole).toString(), QStringLiteral("B1 DOS"));
    EXPECT_EQ(l.list.item(3)->data(2, Qt::AccessibleTextRole).toString(), QStringLiteral("C1"));
    EXPECT_FALSE(fila->data(3, Qt::AccessibleTextRole).isValid());
    l.list.addTopLevelItem(new QTreeWidgetItem(QStringList{"4", "4", "D1", "CUATRO"}));
    EXPECT_EQ(l.list.findRow(3, QStringLiteral("DOS")), fila);
    EXPECT_EQ(l.list.findRow(3, QString()), l.list.item(3));
    EXPECT_EQ(l.list.findRow(3, QStringLiteral("CUATRO")), l.list.item(4)) << "a row of the toolkit's own too";
    EXPECT_EQ(l.list.findRow(3, QStringLiteral("CINCO")), nullptr);
    fila->setData(0, Qt::UserRole, 7);
    EXPECT_EQ(fila->data(0, Qt::UserRole).toInt(), 7);
    EXPECT_EQ(fila->text(0), QStringLiteral("2"));
}

// A text changed is told to the list, and so is the row's name that follows
// it; a text set to what it holds tells nothing. A sort orders the rows by
// their texts.
TEST(TextRow, ChangesAreToldAndSortsFollowTheTexts)
{
    Lista l;
    int cambios = 0;
    QObject::connect(l.list.model(), &QAbstractItemModel::dataChanged, &l.list, [&cambios] { ++cambios; });
    QTreeWidgetItem* fila = l.list.item(2);
    fila->setText(3, QStringLiteral("DOS"));
    EXPECT_EQ(cambios, 0);
    fila->setText(3, QStringLiteral("ANA"));
    EXPECT_EQ(cambios, 2) << "the text, then the name";
    EXPECT_EQ(fila->text(3), QStringLiteral("ANA"));
    EXPECT_EQ(fila->data(2, Qt::AccessibleTextRole).toString(), QStringLiteral("B1 ANA"));

    l.list.sortItems(3, Qt::AscendingOrder);
    EXPECT_EQ(l.Columna(3), ",ANA,UNO");
    l.list.sortItems(4, Qt::DescendingOrder);
    EXPECT_EQ(l.Columna(0), "3,2,1") << "by text, as the list sorts any row";
}
