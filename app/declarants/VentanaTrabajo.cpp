#include "declarants/VentanaTrabajo.h"

#include <QApplication>
#include <QMdiSubWindow>

namespace ulmora::declarantes {

void Descargar(QWidget* pantalla)
{
    if (!pantalla)
        return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(pantalla->parentWidget())) {
        sub->hide();
        sub->deleteLater();
        // Closing to the bare main window leaves the keyboard with it, not
        // with nothing; a screen opening in its place takes it from there.
        QWidget* foco = QApplication::focusWidget();
        if (!foco || sub->isAncestorOf(foco))
            sub->window()->setFocus(Qt::OtherFocusReason);
        return;
    }
    pantalla->hide();
    pantalla->deleteLater();
}

} // namespace ulmora::declarantes
