#include "declarants/VentanaTrabajo.h"

#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPushButton>

namespace ulmora::declarantes {

void Descargar(QWidget* pantalla)
{
    if (!pantalla)
        return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(pantalla->parentWidget())) {
        sub->hide();
        sub->deleteLater();
        return;
    }
    pantalla->hide();
    pantalla->deleteLater();
}

bool EnterPulsaBoton(QObject* objeto, QEvent* evento)
{
    if (auto* b = qobject_cast<QPushButton*>(objeto); b && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            b->click();
            return true;
        }
    }
    return false;
}

} // namespace ulmora::declarantes
