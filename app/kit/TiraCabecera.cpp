#include "kit/TiraCabecera.h"

#include "platform/ui/ListView.h"

#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>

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
        label->installEventFilter(this);
    }
    m_etiquetas.push_back({label, columna, ordena});
    Colocar();
    return label;
}

void TiraCabecera::Colocar()
{
    const QHeaderView* cabecera = m_lista->header();
    const int origen = mapFromGlobal(m_lista->viewport()->mapToGlobal(QPoint(0, 0))).x();
    for (const Etiqueta& e : m_etiquetas) {
        const int izquierda = origen + cabecera->sectionViewportPosition(e.columna);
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
