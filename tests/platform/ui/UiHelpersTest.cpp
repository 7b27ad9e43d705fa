#include "platform/ui/ImageList.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Twips.h"

#include "support/LecturaLista.h"
#include "support/ShellkitApp.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(Twips, FifteenPerPixelRounded)
{
    static_assert(ui::twipsToPixels(1890) == 126);
    static_assert(ui::twipsToPixels(1055) == 70);
    static_assert(ui::twipsToPixels(7) == 0);
    static_assert(ui::twipsToPixels(8) == 1);
    static_assert(ui::pixelsToTwips(10) == 150);
}

TEST(ImageLists, HoldTheNumberedPicturesAtTheirSizes)
{
    shellkitApp();
    EXPECT_EQ(ui::smallImages().count(), 12);
    EXPECT_EQ(ui::largeImages().count(), 6);
    EXPECT_EQ(ui::smallImages().image(12).size(), QSize(16, 16));
    EXPECT_EQ(ui::largeImages().image(2).size(), QSize(32, 32));
    EXPECT_TRUE(ui::largeImages().image(7).isNull());
    EXPECT_TRUE(ui::smallImages().image(0).isNull());
    // Something is drawn: the centre of the information sign is not transparent.
    EXPECT_NE(qAlpha(ui::largeImages().image(2).toImage().pixel(16, 16)), 0);
}

TEST(ListView, ItemsCarryKeysAndCountFromOne)
{
    shellkitApp();
    ui::ListView list;
    list.addItem(QStringLiteral("c01"), QStringLiteral("ALAVA"));
    list.addItem(QStringLiteral("c02"), QStringLiteral("ALBACETE"));
    EXPECT_EQ(list.itemCount(), 2);
    EXPECT_EQ(ui::ListView::key(list.item(2)), QStringLiteral("c02"));
    EXPECT_EQ(list.item(3), nullptr);
    EXPECT_EQ(list.selectedItem(), nullptr);
    list.selectItem(list.item(1));
    EXPECT_EQ(list.selectedItem()->text(0), QStringLiteral("ALAVA"));
}

// A list of people read by a screen reader: each row by its NIF and name,
// whichever way it got them, never by its hidden key or its icon cell.
TEST(ListView, RowsAreReadByTheirNamingColumns)
{
    shellkitApp();
    ui::ListView list;
    list.setColumnCount(4);
    list.setHeaderLabels({QString(), QString(), QStringLiteral("NIF"), QStringLiteral("Nombre")});
    list.setColumnHidden(0, true);
    list.setFocusColumn(2);
    list.setRowNameColumns({2, 3});
    list.addTopLevelItem(new QTreeWidgetItem(QStringList{"1", "1", "12345678Z", "UNO"}));
    list.addTopLevelItems({new QTreeWidgetItem(QStringList{"2", "2", "B1", "DOS"}),
                           new QTreeWidgetItem(QStringList{"3", "3", "C1", ""})});
    list.topLevelItem(1)->setText(3, QStringLiteral("DOS BIS"));
    list.show();
    QApplication::processEvents();

    QAccessibleInterface* accesible = QAccessible::queryAccessibleInterface(&list);
    ASSERT_NE(accesible, nullptr);
    const struct
    {
        int fila;
        const char* nombre;
    } casos[] = {{1, "12345678Z UNO"}, {2, "B1 DOS BIS"}, {3, "C1"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        list.selectItem(list.item(c.fila));
        EXPECT_EQ(list.currentIndex().column(), 2);
        QAccessibleInterface* celda = accesible->focusChild();
        ASSERT_NE(celda, nullptr);
        EXPECT_EQ(celda->text(QAccessible::Name).toStdString(), c.nombre);
        QAccessibleTableCellInterface* enTabla = celda->tableCellInterface();
        ASSERT_NE(enTabla, nullptr);
        const auto cabeceras = enTabla->columnHeaderCells();
        ASSERT_EQ(cabeceras.size(), 1);
        EXPECT_EQ(cabeceras.front()->text(QAccessible::Name).toStdString(), "NIF");
        SoltarInterfaces(cabeceras);
    }
    // A click on another cell of a row reads the row too.
    const QRect nombre = list.visualRect(list.model()->index(0, 3));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, nombre.center());
    EXPECT_EQ(list.currentIndex().row(), 0);
    EXPECT_EQ(list.currentIndex().column(), 2);
}

// Rows added together are named before they go in: the list hears of their
// insert and of nothing else, however many they are; a row whose texts
// change later is named again.
TEST(ListView, RowsAddedTogetherAreNamedBeforeTheyGoIn)
{
    shellkitApp();
    ui::ListView list;
    list.setColumnCount(4);
    list.setColumnHidden(0, true);
    list.setFocusColumn(2);
    list.setRowNameColumns({2, 3});
    int cambios = 0;
    QObject::connect(list.model(), &QAbstractItemModel::dataChanged, &list, [&cambios] { ++cambios; });
    list.addRows({new QTreeWidgetItem(QStringList{"1", "1", "12345678Z", "UNO"}),
                  new QTreeWidgetItem(QStringList{"2", "2", "B1", ""})});
    EXPECT_EQ(cambios, 0);
    EXPECT_EQ(list.itemCount(), 2);
    const auto nombre = [&list](int fila) {
        return list.item(fila)->data(2, Qt::AccessibleTextRole).toString().toStdString();
    };
    EXPECT_EQ(nombre(1), "12345678Z UNO");
    EXPECT_EQ(nombre(2), "B1");
    list.item(2)->setText(3, QStringLiteral("DOS"));
    EXPECT_EQ(nombre(2), "B1 DOS");
}

} // namespace
