/*
 * Lays one label over each column given to Anadir, and sorts the list or moves a single row of it.
 * The hidden header still holds the column positions and widths, which Colocar copies to the
 * labels. A click changes no order by itself: the sort column must be set before Ordenar or
 * Recolocar is called, and Recolocar counts on the other rows being in that order already.
 */
#include "kit/TiraCabecera.h"

#include "platform/ui/ListView.h"

#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QTreeWidgetItem>

namespace ulmora {

TiraCabecera::TiraCabecera(ui::ListView* lista, QWidget* parent) : QWidget(parent), m_lista(lista)
{
    m_lista->setHeaderHidden(true);
    setFixedHeight(fontMetrics().height() + 8);
}

QLabel* TiraCabecera::Anadir(const QString& nombre, int columna, bool ordena)
{
    auto* label = new QLabel(this);
    label->setObjectName(nombre);
    label->setFrameShape(QFrame::Box);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (ordena) {
        label->setCursor(Qt::PointingHandCursor);
        // A plain label has no click signal, so the strip watches its events in eventFilter.
        label->installEventFilter(this);
    }
    m_etiquetas.push_back({label, columna, ordena});
    Colocar();
    return label;
}

void TiraCabecera::Colocar()
{
    const QHeaderView* cabecera = m_lista->header();
    // The left edge of the list's contents in the strip's own coordinates, passed through global
    // ones because the two widgets need not share a parent.
    const int origen = mapFromGlobal(m_lista->viewport()->mapToGlobal(QPoint(0, 0))).x();
    for (const Etiqueta& e : m_etiquetas) {
        const int izquierda = origen + cabecera->sectionViewportPosition(e.columna);
        // One pixel more than the column, so that neighbouring frames share a line: with origin 2,
        // a section at 100 and 80 wide covers pixels 102 to 182, and the next label starts at 182.
        e.label->setGeometry(izquierda, 0, cabecera->sectionSize(e.columna) + 1, height());
    }
}

void TiraCabecera::Ordenar()
{
    if (m_columnaOrden < 0) {
        m_lista->setSortingEnabled(false);
        return;
    }
    m_lista->sortItems(m_columnaOrden, Qt::AscendingOrder);
    if (auto* elegido = m_lista->selectedItem())
        m_lista->scrollToItem(elegido);
}

void TiraCabecera::Recolocar(QTreeWidgetItem* fila)
{
    const int desde = m_lista->indexOfTopLevelItem(fila);
    if (m_columnaOrden < 0 || desde < 0)
        return;
    // The order the list's sort gives: the rows' own comparison (both rows in
    // the list, so that it reads the sort column), ties by key.
    const auto antes = [fila](const QTreeWidgetItem* otra) {
        if (*otra < *fila)
            return true;
        // Neither row is less, so the keys decide, compared as numbers: 9 goes before 10.
        return !(*fila < *otra) && otra->text(0).toLongLong() < fila->text(0).toLongLong();
    };
    // The rows before `fila` in that order are the first ones, `fila` left out.
    int bajo = 0;
    int alto = m_lista->topLevelItemCount() - 1;
    while (bajo < alto) {
        const int medio = bajo + (alto - bajo) / 2;
        // Skips `fila` itself: with `desde` 2, place 1 is row 1 but place 2 is row 3.
        const int indice = medio < desde ? medio : medio + 1;
        if (antes(m_lista->topLevelItem(indice)))
            bajo = medio + 1;
        else
            alto = medio;
    }
    if (bajo == desde)
        return;
    // `bajo` was counted without `fila`, so it needs no correction once the row is taken out.
    m_lista->takeTopLevelItem(desde);
    m_lista->insertTopLevelItem(bajo, fila);
}

bool TiraCabecera::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
        for (const Etiqueta& e : m_etiquetas) {
            if (e.label == objeto && e.ordena) {
                emit pulsada(e.columna);
                return true;
            }
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void TiraCabecera::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    Colocar();
}

} // namespace ulmora
