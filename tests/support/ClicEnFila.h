#pragma once

#include "platform/ui/ListView.h"

#include <QCoreApplication>
#include <QTest>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

// Clicks the centre of the list row whose name column reads `nombre`, as a
// user picks a row with the mouse.
inline void ClicEnFila(ui::ListView* lista, const QString& nombre)
{
    for (int i = 1; i <= lista->itemCount(); ++i) {
        QTreeWidgetItem* fila = lista->item(i);
        if (fila->text(3) != nombre)
            continue;
        lista->scrollToItem(fila);
        const QPoint punto = lista->visualItemRect(fila).center();
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, punto);
        QCoreApplication::processEvents();
        return;
    }
    ADD_FAILURE() << "no row " << qPrintable(nombre);
}
