#pragma once

#include "platform/ui/ListView.h"

#include <QStringList>
#include <QTreeWidgetItem>

#include <string>

// Which rows of a list are still the rows they were: a test marks every row,
// acts, then reads the rows back, a row made since the marks followed by "*".

inline constexpr int kMarcaFila = Qt::UserRole + 50;

inline void MarcarFilas(ui::ListView* lista)
{
    for (int i = 1; i <= lista->itemCount(); ++i)
        lista->item(i)->setData(0, kMarcaFila, true);
}

// The texts of `columna`, row by row, joined by commas.
inline std::string FilasMarcadas(ui::ListView* lista, int columna = 3)
{
    QStringList r;
    for (int i = 1; i <= lista->itemCount(); ++i) {
        const QTreeWidgetItem* fila = lista->item(i);
        r << fila->text(columna) + (fila->data(0, kMarcaFila).toBool() ? QString() : QStringLiteral("*"));
    }
    return r.join(u',').toStdString();
}

// The text of `columna` of the one row both highlighted and current.
inline std::string FilaResaltada(ui::ListView* lista, int columna = 3)
{
    const auto elegidas = lista->selectedItems();
    if (elegidas.size() != 1 || lista->currentItem() != elegidas.front())
        return "no single row";
    return elegidas.front()->text(columna).toStdString();
}
