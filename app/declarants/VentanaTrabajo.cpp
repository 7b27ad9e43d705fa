#include "declarants/VentanaTrabajo.h"

#include "shell/MDI347.h"

#include <QMdiArea>
#include <QMdiSubWindow>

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

} // namespace ulmora::declarantes
