#pragma once

#include <QAccessible>
#include <QStringList>
#include <QTreeView>

// What a screen reader gets from a list through the accessibility tree.

// Heading cells are made anew for each caller, who must let them go: an
// interface is deleted through the registry, once registered.
inline void SoltarInterfaces(const QList<QAccessibleInterface*>& interfaces)
{
    for (QAccessibleInterface* i : interfaces)
        QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(i));
}

// The name of the cell read as the current row: the focused one.
inline QString NombreFilaActual(QTreeView* lista)
{
    QAccessibleInterface* accesible = QAccessible::queryAccessibleInterface(lista);
    QAccessibleInterface* celda = accesible ? accesible->focusChild() : nullptr;
    return celda ? celda->text(QAccessible::Name) : QStringLiteral("(no focused cell)");
}

// The name each shown column is read by, left to right.
inline QStringList NombresColumnas(QTreeView* lista)
{
    QStringList nombres;
    QAccessibleInterface* accesible = QAccessible::queryAccessibleInterface(lista);
    QAccessibleTableInterface* tabla = accesible ? accesible->tableInterface() : nullptr;
    if (!tabla)
        return {QStringLiteral("(no table)")};
    for (int c = 0; c < tabla->columnCount(); ++c) {
        if (lista->isColumnHidden(c))
            continue;
        QAccessibleInterface* celda = tabla->cellAt(0, c);
        QAccessibleTableCellInterface* enTabla = celda ? celda->tableCellInterface() : nullptr;
        const auto cabeceras = enTabla ? enTabla->columnHeaderCells() : QList<QAccessibleInterface*>();
        nombres << (cabeceras.size() == 1 ? cabeceras.front()->text(QAccessible::Name) : QStringLiteral("(none)"));
        SoltarInterfaces(cabeceras);
    }
    return nombres;
}
