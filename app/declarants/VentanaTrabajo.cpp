#include "declarants/VentanaTrabajo.h"

#include "shell/MDI347.h"

#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

namespace ulmora::declarantes {

void MostrarEnArea(QWidget* pantalla)
{
    pantalla->setAttribute(Qt::WA_DeleteOnClose);
    if (MDI347* principal = MDI347::actual()) {
        QMdiSubWindow* sub = principal->area()->addSubWindow(
            pantalla, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowTitle(pantalla->windowTitle());
        sub->adjustSize();
        // One working screen at a time: it takes the top left corner.
        sub->move(0, 0);
        sub->show();
        principal->area()->setActiveSubWindow(sub);
        principal->activateWindow();
    } else {
        pantalla->show();
        pantalla->activateWindow();
    }
}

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
