#include "platform/ui/BusyCursor.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Twips.h"

#include "support/ShellkitApp.h"

#include <QApplication>
#include <QImage>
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

TEST(BusyCursor, OneNormalEndsAnyNumberOfBusy)
{
    shellkitApp();
    ui::setBusyCursor(true);
    ui::setBusyCursor(true);
    EXPECT_TRUE(ui::isBusyCursor());
    ui::setBusyCursor(false);
    EXPECT_FALSE(ui::isBusyCursor());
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

} // namespace
