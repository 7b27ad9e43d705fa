/*
 * Places shapes and check boxes in one window and checks which widget is found at a point. A shape
 * gives way to a check box inside or beneath it, yet lies above an earlier shape.
 */
#include "platform/ui/Shape.h"

#include "support/Esperar.h"
#include "support/ShellkitApp.h"

#include <QCheckBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Clicks reach a check box whether it sits inside a shape or beside one that
// was laid over it afterwards.
TEST(Shape, NeverTakesTheInputOfTheControlsAroundOrInsideIt)
{
    shellkitApp();
    struct Caso
    {
        const char* name;
        bool dentro; // the box inside the shape, else a neighbour under it
    };
    for (const Caso c : {Caso{"inside", true}, Caso{"neighbour laid before", false}}) {
        SCOPED_TRACE(c.name);
        // Owns the widgets created below through their parents, so they are deleted with it at the
        // end of each pass.
        QWidget ventana;
        ventana.resize(200, 100);
        QCheckBox* caja = nullptr;
        ui::Shape* forma = nullptr;
        if (c.dentro) {
            forma = new ui::Shape(&ventana);
            forma->setGeometry(0, 0, 200, 100);
            caja = new QCheckBox(QStringLiteral("x"), forma);
        } else {
            caja = new QCheckBox(QStringLiteral("x"), &ventana);
            forma = new ui::Shape(&ventana);
            forma->setGeometry(0, 0, 200, 100);
            forma->setBackColor(Qt::white);
        }
        caja->setGeometry(20, 20, 100, 24);
        ventana.show();
        ASSERT_TRUE(EsperarExpuesta(&ventana));
        // Lands at (28, 32) in the window, a point the shape covers in both cases. The click below
        // is sent straight to the box, so childAt is the check that the shape does not get in the
        // way.
        const QPoint enVentana = caja->mapTo(&ventana, QPoint(8, 12));
        EXPECT_EQ(ventana.childAt(enVentana), caja);
        QTest::mouseClick(caja, Qt::LeftButton, {}, QPoint(8, 12));
        EXPECT_TRUE(caja->isChecked());
    }
}

TEST(Shape, ALaterShapeStaysAboveTheEarlierOne)
{
    shellkitApp();
    QWidget ventana;
    auto* marco = new ui::Shape(&ventana);
    marco->setGeometry(0, 0, 100, 100);
    auto* barra = new ui::Shape(&ventana);
    barra->setGeometry(10, 10, 80, 20);
    barra->setBackColor(Qt::blue);
    // The point lies inside both shapes, so only the stacking order decides.
    EXPECT_EQ(ventana.childAt(20, 20), barra);
}

} // namespace
